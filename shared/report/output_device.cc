// The report output: one stream, chosen by print_destination, that every
// report writes to. The screen is the console (nullptr here: reports then go
// into the screen array); "NUL" discards; the printer names LPT1 to LPT3 and
// PRN mean the system printer and always open, as a printer port did: the
// report is collected in a spool file in the working directory and handed to
// the print spooler (lpr) when the destination is closed; with no spooler, or
// when it fails, the spool file stays and an alert names it. Any other name
// is a file. Page ends pad the page on paper and pause on the screen, and the
// keyboard is polled between records so the user can pause or stop.
#include "shared/report/output_device.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shared/console/console_layer.h"
#include "shared/console/line_editor.h"
#include "shared/console/program.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/host_files.h"
#include "shared/data/temp_files.h"

DosFile* report_out = nullptr;
int lines_on_page = 0;
int page_number = 0;
namespace {
int quit_printing_setting = 0;  // what quit_printing shows
}  // namespace
const int& quit_printing = quit_printing_setting;

namespace {

constexpr int PAGE_LINES = 58;
constexpr int FORM_FEED = 12;

std::string spool_file;            // the printer's spool file while it is open
const char* printout_help = nullptr;  // F1 at a page pause shows it
long spool_set_up_bytes = 0;       // of it, the printer set-up sequence
bool exit_handler_set = false;     // close_output_device runs at exit once set

constexpr const char* kSpooler = "lpr";
constexpr int kMostSpoolFiles = 999;  // PRINT001.PRN to PRINT999.PRN

bool is_printer_name(const char* name) {
  for (const char* printer : {"LPT1", "LPT2", "LPT3", "PRN"}) {
    if (strcasecmp(name, printer) == 0) return true;
  }
  return false;
}

// Starts the spooler with the spool file as its standard input (an argument
// list, no shell) and waits for it. True when it took the printout.
bool run_spooler(const std::string& program, const std::string& input) {
  // Both descriptors are closed on exec; the spooler gets its copies by dup2.
  const int input_fd = host_open_read(dos_host_path(input.c_str()).c_str());
  if (input_fd < 0) return false;
  // The spooler's own messages must not scribble over the screen.
  const int discard_fd = host_open_discard();
  if (discard_fd < 0) {
    host_close(input_fd);
    return false;
  }
  int started = -1;
  pid_t child = 0;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) == 0) {
    posix_spawn_file_actions_adddup2(&actions, input_fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, discard_fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, discard_fd, STDERR_FILENO);
    char* const args[] = {const_cast<char*>(kSpooler), nullptr};
    started = posix_spawn(&child, program.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
  }
  host_close(input_fd);
  host_close(discard_fd);
  if (started != 0) return false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Opens the printer's spool file: the first free name from PRINT001.PRN on
// in the working directory, where it stays when no spooler takes it.
// nullptr when none can be made (the directory cannot be written).
DosFile* open_printer(const char* mode) {
  for (int n = 1; n <= kMostSpoolFiles; ++n) {
    char name[16];
    snprintf(name, sizeof name, "PRINT%03d.PRN", n);
    if (dos_exists(name)) continue;
    // Registered: a program ended by a signal leaves no half printout.
    DosFile* file = open_temporary_file(name, mode);
    if (file != nullptr) spool_file = name;
    return file;
  }
  return nullptr;
}

// Hands the closed spool file to the spooler; when there is none or it
// fails, the file stays and the user is told its name.
void print_spool_file() {
  if (dos_file_length(spool_file.c_str()) <= spool_set_up_bytes) {
    // Nothing was printed (the editor opens the printer in case it prints):
    // no sheet, no file, nothing to say.
    dos_remove(spool_file.c_str());
    return;
  }
  const std::string spooler = find_on_path(kSpooler);
  if (!spooler.empty() && run_spooler(spooler, spool_file)) {
    dos_remove(spool_file.c_str());
    return;
  }
  forget_temporary_file(spool_file.c_str());  // the printout is the user's now
  const char* why = spooler.empty() ? "NO PRINT SPOOLER (LPR) FOUND" : "THE PRINT SPOOLER (LPR) FAILED";
  if (program_ending()) {
    // The screen is gone: say it where the user will still see it.
    fprintf(stderr, "%s: the printout is kept in %s\n", why, spool_file.c_str());
    return;
  }
  alert_box(why, "THE PRINTOUT IS KEPT IN THE FILE", spool_file.c_str(), "PRESS ENTER TO CONTINUE ", 1);
}

void close_at_exit() { close_output_device(); }

void fall_back_to_screen() {
  clear_screen();
  report_out = nullptr;
  snprintf(printer_type, sizeof printer_type, "%s", "0");
}

}  // namespace

bool report_to_console() { return report_out == nullptr; }

int open_output_device() {
  if (report_out != nullptr) close_output_device();
  if (strcmp(print_destination, "CON") == 0 || strcmp(print_destination, "SCREEN") == 0) {
    report_out = nullptr;
    snprintf(printer_type, sizeof printer_type, "%s", "0");  // no set-up codes on the screen
    return 1;
  }
  const char* mode = strcmp(printer_adds_newlines, "N") == 0 ? "w" : "wb";
  DosFile* file;
  if (is_printer_name(print_destination)) {
    // A printer port always opened: only an unwritable directory stops it.
    file = open_printer(mode);
    if (file == nullptr) complain_cannot_open(print_destination);
  } else if (strcasecmp(print_destination, "NUL") == 0) {
    file = dos_open("/dev/null", mode);
    if (file == nullptr) complain_cannot_open(print_destination);
  } else {
    // Any other name, TWOSIDE.TMP included, is a file that keeps the report.
    file = open_or_complain(print_destination, mode);
  }
  if (file == nullptr) {
    fall_back_to_screen();
    return 0;
  }
  report_out = file;
  if (!exit_handler_set) {
    // A report still open when the program ends reaches its file or printer.
    atexit(close_at_exit);
    exit_handler_set = true;
  }
  if (strcmp(printer_type, "1") == 0) {
    dos_write(report_out, "\x1bt\x01", 3);
  } else if (strcmp(printer_type, "2") == 0) {
    dos_write(report_out, "\x1b(10U", 5);
  }
  if (!spool_file.empty()) {
    spool_set_up_bytes = dos_tell(report_out);
  }
  return 1;
}

void close_output_device() {
  if (report_out == nullptr) return;
  dos_close(report_out);
  report_out = nullptr;
  if (!spool_file.empty()) {
    print_spool_file();
    spool_file.clear();
  }
}

void report_write(const char* text) {
  if (report_out != nullptr) {
    dos_puts(text, report_out);
    return;
  }
  // The console as a text stream: a line feed starts a new line at column 1.
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') console_putc('\r');
    console_putc(static_cast<unsigned char>(*p));
  }
}

void report_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  char small[256];
  const int length = vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (length < 0) {
    va_end(again);
    return;
  }
  if (static_cast<size_t>(length) < sizeof small) {
    va_end(again);
    report_write(small);
    return;
  }
  std::vector<char> big(static_cast<size_t>(length) + 1);
  vsnprintf(big.data(), big.size(), format, again);
  va_end(again);
  report_write(big.data());
}

void print_centred(const char* text) {
  const int length = static_cast<int>(strlen(text));
  if (length < SCREEN_COLUMNS) report_printf("%*s", (SCREEN_COLUMNS - length) / 2, "");
  report_write(text);
}

int check_quit() {
  const int key = poll_key();
  if (key == 0) return 0;
  if (key == KEY_CODE_CTRL_S) {
    read_key();  // the printout pauses until the next key
    return KEY_CODE_CTRL_S;
  }
  if (key == KEY_CODE_ESC) {
    char answer[2] = "N";
    const bool caller_upper = set_upper_case_input(true);
    prompt_box("", "QUIT PRINTING?", "", answer, 2);
    set_upper_case_input(caller_upper);
    return strcmp(answer, "Y") == 0 ? KEY_CODE_ESC : 0;
  }
  return key;
}

int end_page() {
  int result = 0;
  if (check_quit() == KEY_CODE_ESC) request_quit_printing();
  if (lines_on_page != 0) {
    if (report_out == nullptr) {
      goto_xy(1, 24);
      result = pause_printout();
      clear_screen();
    } else {
      while (lines_on_page < PAGE_LINES) {
        report_write("\n");
        ++lines_on_page;
      }
      if (page_number != 0) {
        char footer[16];
        snprintf(footer, sizeof footer, "-%u-", static_cast<unsigned>(page_number));
        print_centred(footer);
        report_write("\n");
      }
      dos_putc(FORM_FEED, report_out);
      dos_flush(report_out);
    }
    lines_on_page = 0;
    if (page_number != 0) ++page_number;
  }
  if (report_out != nullptr) dos_flush(report_out);
  return result;
}

void reset_print_state() {
  page_number = 1;
  lines_on_page = 0;
  quit_printing_setting = 0;
}

void request_quit_printing() { quit_printing_setting = 1; }
void clear_quit_printing() { quit_printing_setting = 0; }

int pause_printout() {
  int key = pause_for_enter();
  while (key == KEY_CODE_F1 && printout_help != nullptr) {
    show_help(printout_help);
    goto_xy(1, 24);
    key = pause_for_enter();
  }
  if (key == KEY_CODE_ESC) request_quit_printing();
  return key;
}

void set_printout_help(const char* file_name) { printout_help = file_name; }

void reset_report_layer() {
  reset_console_layer();
  printout_help = nullptr;
  if (report_out != nullptr) dos_close(report_out);
  report_out = nullptr;
  if (!spool_file.empty()) dos_remove(spool_file.c_str());
  spool_file.clear();
  spool_set_up_bytes = 0;
  reset_print_state();
  page_number = 0;
}
