// Console messages of the data layer, through a writer the console installs.
//
// The data layer must not know the screen, yet the disk-space guard has to
// tell the user why it refused. The console sets its writer at start-up;
// before that (and in tools without a screen) messages go to standard error.
#include "shared/data/console_output.h"

#include <cstdio>

namespace {

ConsoleWriter installed_writer = nullptr;  // nullptr: write to standard error

}  // namespace

void set_console_writer(ConsoleWriter writer) { installed_writer = writer; }

void console_output(const char* text) {
  if (installed_writer != nullptr) {
    installed_writer(text);
  } else {
    std::fputs(text, stderr);
    std::fflush(stderr);
  }
}
