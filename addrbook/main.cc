// knfaddr: the address-book program of the suite.
#include "addrbook/shell.h"
#include "shared/console/command_help.h"
#include "shared/console/program.h"

namespace {

// Given to answer_help_or_version before program_start sees argv; the usage line shows the
// optional LABELS or ADDRESS word of the second phases.
const ProgramHelp kHelp = {
    "knfaddr", "knfaddr [LABELS|ADDRESS]",
    "The address book program of the KINFOLIO suite: the address book editor,\n"
    "address labels, the printed address book, the name list with its subgroup\n"
    "flags, and the data search, on the tree that KINFO.DAT in the working\n"
    "directory names. LABELS and ADDRESS print the labels or the address book\n"
    "from ADDRBOOK.TMP (the second phase that kinfolio starts), then show the\n"
    "menu. Exit codes: 0, 1 (data changed), 103 and 104 (a printout to sort).\n",
};

}  // namespace

int main(int argc, char** argv) {
  answer_help_or_version(argc, argv, kHelp);
  program_start(argc, argv);
  // Whatever run_address_book returns goes straight to program_exit as the exit status.
  program_exit(run_address_book(argc, argv));
}
