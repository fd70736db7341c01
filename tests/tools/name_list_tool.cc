// name_list_tool [FIND]: opens the name list window of the current tree (as
// KNFADDR's address book editor does) for end-to-end tests and benchmarks.
// After the window closes, row 1 reads "SELECTED <number>"; the exit code is
// 0, or 254 when a key script ran out.
#include <cstdio>

#include "shared/names/name_list_window.h"
#include "shared/console/program.h"
#include "shared/console/screen.h"
#include "shared/data/configuration.h"

int main(int argc, char** argv) {
  program_start(argc, argv);
  load_configuration();
  clear_screen();
  unsigned selected = name_list_window(argc > 1 ? argv[1] : "");
  goto_xy(1, 1);
  set_text_attribute(0x07);
  console_printf("SELECTED %u", selected);
  program_exit(0);
}
