// hold_tree BASE [TITLE]: opens the tree BASE as a program of the suite
// does (taking its lock, as TITLE, KINFOLIO by default) and keeps it until
// its standard input ends; for the tests of a second program on a tree.
// Writes "HELD", "IN USE" or "NO LOCK" and a line end on standard output
// once the tree is open.
#include <unistd.h>

#include <cstdio>

#include "shared/data/tree_lock.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  set_program_title(argc > 2 ? argv[2] : "KINFOLIO");
  TreeAccess access = open_tree(argv[1]);
  std::printf("%s\n", access == TreeAccess::kHeld    ? "HELD"
                      : access == TreeAccess::kInUse ? "IN USE"
                                                     : "NO LOCK");
  std::fflush(stdout);
  char byte;
  while (read(STDIN_FILENO, &byte, 1) > 0) {
  }
  close_tree();
  return 0;
}
