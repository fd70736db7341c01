// The follow-up codes of the suite's programs and the jobs they start.
//
// A first phase leaves a temporary file in the current directory and ends
// with a follow-up code; this file sorts that file with knfsort and starts
// the second phase with its mode word. The second phase shows its program's
// menu again, so it can end with another follow-up code: the loop goes on
// until a code sends the user back to the main menu.
//
// Programs are found beside kinfolio's own executable or on PATH (never in
// the working directory, which holds user data) and started with argument
// lists, never through a shell.
#include "menu/follow_up.h"

#include <cctype>
#include <cstdio>

#include "menu/own_jobs.h"
#include "shared/console/program.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/dos_file.h"
#include "shared/data/temp_files.h"

namespace {

constexpr const char* kSortProgram = "knfsort";
constexpr const char* kPressEnter = "PRESS ENTER TO CONTINUE ";
// What run_program returns when the program file is not found.
constexpr int kProgramMissing = -2;

struct CodeRow {
  int code;
  FollowUp::Kind kind;
  const char* sort1;
  const char* sort2;
  const char* program;
  const char* word;
  const char* job_name;
  const char* back_to = nullptr;  // whose menu the user comes back to afterwards
};

// One row per exit code the suite's programs end with.
constexpr CodeRow kCodes[] = {
    {0, FollowUp::kBackToMenu, nullptr, nullptr, nullptr, nullptr, nullptr},
    {1, FollowUp::kBackToMenu, nullptr, nullptr, nullptr, nullptr, nullptr},
    {101, FollowUp::kStart, "NAMFILE.TMP", "GRP.TMP", "knfged", "EXPORT1", nullptr},
    {102, FollowUp::kStart, "NAME.TMP", nullptr, "knfutil", "BRANCH", nullptr},
    {103, FollowUp::kStart, "ADDRBOOK.TMP", nullptr, "knfaddr", "LABELS", nullptr},
    {104, FollowUp::kStart, "ADDRBOOK.TMP", nullptr, "knfaddr", "ADDRESS", nullptr},
    // The import was chosen in the utilities menu; its end leads back there.
    {105, FollowUp::kStart, nullptr, nullptr, "knfged", "IMPORT", nullptr, "knfutil"},
    {106, FollowUp::kStart, nullptr, nullptr, "knfged", "EXPORT", nullptr},
    {111, FollowUp::kOwnJob, nullptr, nullptr, nullptr, nullptr, "UPDATE BIRTH DATES"},
    {112, FollowUp::kOwnJob, nullptr, nullptr, nullptr, nullptr, "REDUNDANT ENTRIES"},
    {255, FollowUp::kBackToMenu, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Every file a first phase hands to its second: the job's files while
// kinfolio runs it, removed with the others when a signal ends kinfolio
// half-way. Registered before the first phase starts, since a signal may
// come between its end and the start of the next step.
const std::vector<const char*> kHandOverFiles = {
    // GEDCOM export
    "NUMBERS.TMP", "GRP.TMP", "GRP1.TMP", "BIO.TMP", "REF.TMP", "GENCK.TMP", "ADR.TMP", "GEDCOM.TMP",
    "NAMFILE.TMP",
    // split (besides BIO, REF and ADR)
    "NAME.TMP", "NAME1.TMP", "NAMES.TMP", "GEN.TMP",
    // labels and the address book printout
    "ADDRBOOK.TMP"};

void alert(const char* line1, const char* line2) { alert_box(line1, line2, "", kPressEnter, 1); }

// Starts one program and waits; its exit code, -1 when it could not be
// started or did not end normally, kProgramMissing when it was not found.
int run_program(const char* program, const char* argument) {
  std::string path = find_suite_program(program);
  if (path.empty()) return kProgramMissing;
  std::vector<std::string> args{program_title(program)};
  if (argument != nullptr) args.emplace_back(argument);
  return run_suite_program(path, args);
}

// Says why a program gave no usable result.
void report_failure(const char* program, int code) {
  std::string title = program_title(program);
  if (code == kProgramMissing) {
    alert("CANNOT FIND PROGRAM:", title.c_str());
  } else if (code < 0) {
    alert("PROGRAM DID NOT END NORMALLY:", title.c_str());
  } else {
    char line[48];
    std::snprintf(line, sizeof line, "%s ENDED WITH CODE %d", title.c_str(), code);
    alert("PROGRAM FAILED:", line);
  }
}

bool script_used_up(int code) { return code == EXIT_SCRIPT_EXHAUSTED && scripted_mode(); }

// The temporary files handed from one phase to the next belong to the job
// while it runs: a signal that ends kinfolio removes them (the program
// running at that moment cleans up its own). Forgotten, not removed, when
// the job is over: the second phase removes them itself.
class JobFiles {
 public:
  ~JobFiles() {
    for (const char* file : files_) forget_temporary_file(file);
  }
  void add(const std::vector<const char*>& files) {
    for (const char* file : files) {
      register_temporary_file(file);
      files_.push_back(file);
    }
  }

 private:
  std::vector<const char*> files_;
};

}  // namespace

FollowUp follow_up_for(int exit_code) {
  FollowUp result;
  result.kind = FollowUp::kUnexpected;
  for (const CodeRow& row : kCodes) {
    if (row.code != exit_code) continue;
    result.kind = row.kind;
    if (row.sort1 != nullptr) result.sort_files.push_back(row.sort1);
    if (row.sort2 != nullptr) result.sort_files.push_back(row.sort2);
    result.program = row.program;
    result.word = row.word;
    result.job_name = row.job_name;
    result.back_to = row.back_to;
    break;
  }
  return result;
}

std::string program_title(const char* program) {
  std::string title(program);
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return title;
}

int run_job(const char* program, const char* word) {
  JobFiles job_files;
  job_files.add(kHandOverFiles);
  int code = run_program(program, word);
  const char* back_to = nullptr;  // the menu to show again when the program started last is done
  for (;;) {
    if (script_used_up(code)) return EXIT_SCRIPT_EXHAUSTED;
    FollowUp next = follow_up_for(code);
    switch (next.kind) {
      case FollowUp::kBackToMenu:
        if (back_to == nullptr) return 0;
        program = back_to;
        back_to = nullptr;
        code = run_program(program, nullptr);
        continue;
      case FollowUp::kOwnJob:
        run_own_job(code);
        return 0;
      case FollowUp::kUnexpected:
        report_failure(program, code);
        return 0;
      case FollowUp::kStart:
        break;
    }
    // The sort and the second phase start on a clear screen, not over this
    // menu: the second phase asks its questions at the cursor.
    clear_screen();
    job_files.add(next.sort_files);
    for (const char* file : next.sort_files) {
      // A first phase that was cancelled wrote no file: there is nothing to
      // sort, and the second phase reports the missing file itself.
      if (!dos_exists(file)) continue;
      int sorted = run_program(kSortProgram, file);
      if (script_used_up(sorted)) return EXIT_SCRIPT_EXHAUSTED;
      // 255: knfsort has shown its own error; a second phase on an unsorted
      // file would print in the wrong order, so the job stops here.
      if (sorted == 255) return 0;
      if (sorted != 0) {
        report_failure(kSortProgram, sorted);
        return 0;
      }
    }
    program = next.program;
    back_to = next.back_to;
    code = run_program(program, next.word);
  }
}
