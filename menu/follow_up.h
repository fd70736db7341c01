// What kinfolio does with the exit code of a program it started: return to
// its menu, sort temporary files and start the second phase of a job, or say
// run one of its own jobs.
#pragma once

#include <string>
#include <vector>

struct FollowUp {
  enum Kind {
    kBackToMenu,  // 0, 1, 255: nothing more to do
    kStart,       // sort `sort_files` in order, then start `program` with `word`
    kOwnJob,      // 111, 112: kinfolio runs the job `job_name` itself
    kUnexpected,  // any other code: the program failed
  };
  Kind kind = kBackToMenu;
  std::vector<const char*> sort_files;  // in the current directory
  const char* program = nullptr;        // file name of the program ("knfged")
  const char* word = nullptr;           // its mode word ("EXPORT1")
  const char* job_name = nullptr;       // for kOwnJob
  const char* back_to = nullptr;        // kStart: the program whose menu follows when `program` is done
};

FollowUp follow_up_for(int exit_code);

// The name a program is started under (argv[0]): its upper-case DOS name.
std::string program_title(const char* program);

// Starts `program` with an optional mode word (nullptr for none) and carries
// out every follow-up its exit codes ask for. Returns 0 when the menu is to be
// shown again, or the code kinfolio must end with (254: the key script is used
// up). Failures are shown in an alert box.
int run_job(const char* program, const char* word);
