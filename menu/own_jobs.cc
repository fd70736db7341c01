// kinfolio's own jobs, one row per follow-up code. The configuration is
// loaded afresh first: the program that asked for the job may have changed
// the current tree.
#include "menu/own_jobs.h"

#include "menu/birth_date_update.h"
#include "menu/redundant_entries.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/tree_lock.h"

namespace {

struct OwnJob {
  int code;
  void (*run)();
};

constexpr OwnJob kOwnJobs[] = {
    {111, update_birth_dates},
    {112, remove_redundant_entries},
};

}  // namespace

int run_own_job(int code) {
  for (const OwnJob& job : kOwnJobs) {
    if (job.code != code) continue;
    load_configuration();
    follow_current_tree();  // kinfolio's lock goes with the current tree
    job.run();
    return 0;
  }
  return -1;
}

bool ask_yes_in_prompt_box(const char* question, char preset) {
  char answer[2] = {preset, '\0'};
  const bool caller_upper = set_upper_case_input(true);
  const int key = prompt_box("", question, "", answer, sizeof answer);
  set_upper_case_input(caller_upper);
  return key != KEY_CODE_ESC && answer[0] == 'Y';
}

void own_job_finished(const char* line1, const char* line2) {
  alert_box(line1, line2, "", "PRESS ENTER TO CONTINUE ", 1);
}
