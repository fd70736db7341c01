// knfaddr: the address-book program of the suite.
#include "addrbook/shell.h"
#include "shared/console/program.h"

int main(int argc, char** argv) {
  program_start(argc, argv);
  program_exit(run_address_book(argc, argv));
}
