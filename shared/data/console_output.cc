// Console messages of the data layer, through hooks the console installs.
//
// The data layer must not know the screen, yet the disk-space guard has to
// tell the user why it refused, and a rewrite that failed which file it could
// not open or write. The console sets its writer and its alert at start-up;
// before that (and in tools without a screen) both go to standard error.
#include "shared/data/console_output.h"

#include <cstdio>

namespace {

ConsoleWriter installed_writer = nullptr;  // nullptr: write to standard error
FileAlert installed_alert = nullptr;       // nullptr: write to standard error
ConsoleNotice installed_notice = nullptr;  // nullptr: write to standard error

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

void set_file_alert(FileAlert alert) { installed_alert = alert; }

void file_alert(const char* what, const char* file_name) {
  if (installed_alert != nullptr) {
    installed_alert(what, file_name);
  } else {
    std::fprintf(stderr, "%s %s\n", what, file_name);
    std::fflush(stderr);
  }
}

void set_console_notice(ConsoleNotice notice) { installed_notice = notice; }

void console_notice(const char* line1, const char* line2) {
  if (installed_notice != nullptr) {
    installed_notice(line1, line2);
  } else {
    std::fprintf(stderr, "%s %s\n", line1, line2);
    std::fflush(stderr);
  }
}
