// A small program of the suite for tests of program start and end: reads
// keys and shows their codes, optionally runs itself as a child between.
//
//   script_keys COUNT [CHILD_COUNT]   read COUNT keys; with CHILD_COUNT, run
//                                     script_keys CHILD_COUNT, show "child N"
//                                     and read one key more
//   script_keys signal                end by a signal
//   script_keys end-parent            send SIGTERM to the parent, then wait
//                                     for the parent to end this program
//
// Ends with the code of the last key read (0 when none).
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shared/console/program.h"
#include "shared/console/screen.h"

int main(int argc, char** argv) {
  program_start(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "signal") == 0) std::raise(SIGKILL);
  if (argc > 1 && std::strcmp(argv[1], "end-parent") == 0) {
    kill(getppid(), SIGTERM);
    for (;;) pause();  // the parent passes its signal on to this program
  }
  int count = argc > 1 ? std::atoi(argv[1]) : 0;
  int last = 0;
  for (int i = 0; i < count; ++i) {
    last = read_key();
    console_printf("%d ", last);
  }
  if (argc > 2) {
    std::string self = find_suite_program("script_keys");
    int code = run_suite_program(self, {self, argv[2]});
    console_printf("child %d ", code);
    last = read_key();
    console_printf("%d ", last);
  }
  program_exit(last);
}
