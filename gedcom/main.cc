// knfged: the GEDCOM program of the suite. It has no menu: one mode word
// names the one job it does before it ends.
//
// The export jobs are not part of this build yet; their mode words are
// recognised and return at once without touching any file, so the program
// ends with 0 (export phase 1 never reports its follow-up code).
#include <cstring>

#include "gedcom/import_gedcom.h"
#include "shared/console/program.h"
#include "shared/console/screen.h"
#include "shared/data/configuration.h"

namespace {

// Export phase 1: not built yet; reports failure, so no follow-up is asked.
bool export_prepare() { return false; }
// Export phase 2: not built yet.
void export_write() {}

// Runs the job the mode word names; returns the exit code (101 only when
// export phase 1 finished and its temporary files are ready).
int run_mode(int argc, char** argv) {
  if (argc != 2) return 0;
  const char* word = argv[1];
  if (std::strcmp(word, "EXPORT1") == 0) {
    export_write();
  } else if (std::strcmp(word, "EXPORT") == 0) {
    if (export_prepare()) return 101;
  } else if (std::strcmp(word, "IMPORT") == 0) {
    import_gedcom();
    clear_screen();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  program_start(argc, argv);
  load_configuration();
  program_exit(run_mode(argc, argv));
}
