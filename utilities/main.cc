// knfutil: the miscellaneous-utilities program of the suite.
#include "shared/console/program.h"
#include "utilities/shell.h"

int main(int argc, char** argv) {
  program_start(argc, argv);
  program_exit(run_utilities(argc, argv));
}
