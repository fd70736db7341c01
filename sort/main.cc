// KNFSORT: sorts the lines of a text file in place.
//
//   knfsort FILE [INTERVAL]
//
// Exit code 0 when the file holds its sorted lines; 255 when no file is
// named (nothing is shown), when the disk has no room for the sort, and
// after every error, which is shown in the alert box and leaves the file as
// it was. With exactly two arguments a progress indicator is shown beside
// the cursor; an interval that is not a positive number leaves it off.
// KNFSORT_BUFFER=BYTES in the environment sets a larger sort buffer for big
// files.
#include <cstdlib>
#include <string>

#include "shared/console/command_help.h"
#include "shared/console/program.h"
#include "shared/console/windows.h"
#include "shared/data/disk_guard.h"
#include "shared/data/tree_change.h"
#include "sort/progress.h"
#include "sort/sort_job.h"

namespace {

constexpr int kExitFailure = 255;
constexpr const char* kContinue = "Type ENTER to continue...";

const ProgramHelp kHelp = {
    "knfsort", "knfsort FILE [INTERVAL]",
    "Sorts the lines of the text file FILE in place, in byte order, through run\n"
    "files in the working directory when they do not fit the sort buffer. With\n"
    "INTERVAL a progress indicator turns every INTERVAL lines. Exit code 0, or\n"
    "255 after an error (shown on the screen; the file is left as it was).\n"
    "KNFSORT_BUFFER=BYTES sets a larger sort buffer. A file named --help is\n"
    "sorted as ./--help.\n",
};

}  // namespace

int main(int argc, char** argv) {
  answer_help_or_version(argc, argv, kHelp);
  if (argc < 2) {
    // No file named: nothing is shown, so no terminal is needed; a scripted
    // run still starts the console to leave its screen file.
    if (std::getenv("KINFOLIO_KEYS") == nullptr) return kExitFailure;
    program_start(argc, argv);
    program_exit(kExitFailure);
  }
  program_start(argc, argv);
  const char* file_name = argv[1];
  if (argc == 3) start_progress(argv[2]);

  if (check_disk_space(file_name) != 0) {
    alert_box("NO ROOM ON DISK TO SORT", file_name, "", kContinue, 1);
    program_exit(kExitFailure);
  }

  SortJob job;
  job.file_name = file_name;
  job.buffer_size = sort_buffer_size_from_environment();
  int sorted;
  {
    // A tree's data file sorted in place is a change of that tree.
    TreeChange change(std::string("SORT ") + file_name);
    sorted = sort_file(job);
  }
  if (sorted != 0) {
    const char* message = job.error_message != nullptr ? job.error_message : "";
    alert_box("SORT ERROR:", message, job.error_detail.c_str(), kContinue, 1);
    program_exit(kExitFailure);
  }
  program_exit(0);
}
