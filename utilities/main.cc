// knfutil: the miscellaneous-utilities program of the suite.
#include "shared/console/command_help.h"
#include "shared/console/program.h"
#include "utilities/shell.h"

namespace {

// Name, usage line and description given to the help and version answer.
const ProgramHelp kHelp = {
    "knfutil", "knfutil [BRANCH]",
    "The utilities program of the KINFOLIO suite: tree maintenance, the data\n"
    "search and the hand-over of GEDCOM import and export, on the tree that\n"
    "KINFO.DAT in the working directory names. BRANCH finishes a branch split\n"
    "(the second phase that kinfolio starts), then shows the menu. Exit codes:\n"
    "0, and 102, 105, 106, 111, 112 (a follow-up job for kinfolio).\n",
};

}  // namespace

int main(int argc, char** argv) {
  // Called before program_start, so a help or version request is handled ahead of the program's
  // start-up.
  answer_help_or_version(argc, argv, kHelp);
  program_start(argc, argv);
  // The result of the utilities shell is passed straight to program_exit as the program's result.
  program_exit(run_utilities(argc, argv));
}
