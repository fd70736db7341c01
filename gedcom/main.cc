// knfged: the GEDCOM program of the suite. It has no menu: one mode word
// names the one job it does before it ends.
//
// "EXPORT" asks for the tree and the GEDCOM file and writes the temporary
// files of the export; it ends with 101 so that the calling menu program
// sorts them and starts "EXPORT1", which writes the GEDCOM file. "IMPORT"
// builds a new tree from a GEDCOM file.
#include <cstring>

#include "gedcom/export_prepare.h"
#include "gedcom/export_write.h"
#include "gedcom/import_gedcom.h"
#include "shared/console/command_help.h"
#include "shared/console/program.h"
#include "shared/console/screen.h"
#include "shared/data/configuration.h"
#include "shared/data/tree_lock.h"

namespace {

// Runs the job the mode word names; returns the exit code (101 only when
// export phase 1 finished and its temporary files are ready).
int run_mode(int argc, char** argv) {
  if (argc != 2) return 0;
  const char* word = argv[1];
  if (std::strcmp(word, "EXPORT1") == 0) {
    ExportSummary summary;
    if (write_gedcom_export(&summary) == 0) show_export_summary(summary);
  } else if (std::strcmp(word, "EXPORT") == 0) {
    if (prepare_gedcom_export() == 0) return 101;
  } else if (std::strcmp(word, "IMPORT") == 0) {
    import_gedcom();
    clear_screen();
  }
  return 0;
}

const ProgramHelp kHelp = {
    "knfged", "knfged EXPORT|EXPORT1|IMPORT",
    "The GEDCOM program of the KINFOLIO suite: EXPORT prepares the export of the\n"
    "current tree (exit code 101 asks kinfolio to sort and start EXPORT1, which\n"
    "writes the GEDCOM file); IMPORT builds a new tree from a GEDCOM file.\n",
};

}  // namespace

int main(int argc, char** argv) {
  answer_help_or_version(argc, argv, kHelp);
  program_start(argc, argv);
  load_configuration();
  open_tree(base_name);
  program_exit(run_mode(argc, argv));
}
