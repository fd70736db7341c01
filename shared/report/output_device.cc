// The report output: one stream, chosen by print_destination, that every
// report writes to. The screen is the console (nullptr here: reports then go
// into the screen array); "NUL" discards; the printer names LPT1 to LPT3 and
// PRN mean the system printer, whose report is collected in a spool file and
// handed to the print spooler when the destination is closed; any other name
// is a file. Page ends pad the page on paper and pause on the screen, and the
// keyboard is polled between records so the user can pause or stop.
#include "shared/report/output_device.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"

DosFile* report_out = nullptr;
int lines_on_page = 0;
int page_number = 0;
// quit_printing is defined with the pause that sets it (the console windows).

namespace {

constexpr int PAGE_LINES = 58;
constexpr int FORM_FEED = 12;

std::string spool_file;            // the printer's spool file while it is open
std::string spooler_program;       // the spooler that will print it
bool exit_handler_set = false;     // close_output_device runs at exit once set

bool is_printer_name(const char* name) {
  for (const char* printer : {"LPT1", "LPT2", "LPT3", "PRN"}) {
    if (strcasecmp(name, printer) == 0) return true;
  }
  return false;
}

// The print spooler found along PATH, or "". Empty PATH entries (the working
// directory) are skipped: it holds user data and must not plant a program.
std::string find_spooler() {
  const char* path = getenv("PATH");
  if (path == nullptr) return "";
  std::string entries = path;
  size_t start = 0;
  while (start <= entries.size()) {
    size_t end = entries.find(':', start);
    if (end == std::string::npos) end = entries.size();
    const std::string directory = entries.substr(start, end - start);
    start = end + 1;
    if (directory.empty() || directory[0] != '/') continue;
    const std::string candidate = directory + "/lpr";
    struct stat info;
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return "";
}

// Starts the spooler with the spool file as its input (an argument list, no
// shell) and waits for it. Returns its exit status, or -1.
int run_spooler(const std::string& program, const std::string& input) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int quiet = open("/dev/null", O_WRONLY);
    if (in < 0 || quiet < 0) _exit(127);
    // The spooler's own messages must not scribble over the screen.
    dup2(in, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    char* const args[] = {const_cast<char*>("lpr"), nullptr};
    execv(program.c_str(), args);
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Opens a spool file for the system printer; nullptr when there is no
// spooler or no spool file can be made.
DosFile* open_printer(const char* mode) {
  const std::string spooler = find_spooler();
  if (spooler.empty()) return nullptr;
  const char* tmp = getenv("TMPDIR");
  std::string name = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") +
                     "/kinfolio-print-XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) return nullptr;
  close(fd);
  name = buffer.data();
  DosFile* file = dos_open(name.c_str(), mode);
  if (file == nullptr) {
    unlink(name.c_str());
    return nullptr;
  }
  spool_file = name;
  spooler_program = spooler;
  return file;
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
  return 1;
}

void close_output_device() {
  if (report_out == nullptr) return;
  dos_close(report_out);
  report_out = nullptr;
  if (!spool_file.empty()) {
    run_spooler(spooler_program, spool_file);
    unlink(spool_file.c_str());
    spool_file.clear();
    spooler_program.clear();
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
    const bool caller_upper = upper_case_input;
    upper_case_input = true;
    prompt_box("", "QUIT PRINTING?", "", answer, 2);
    upper_case_input = caller_upper;
    return strcmp(answer, "Y") == 0 ? KEY_CODE_ESC : 0;
  }
  return key;
}

int end_page() {
  int result = 0;
  if (check_quit() == KEY_CODE_ESC) quit_printing = 1;
  if (lines_on_page != 0) {
    if (report_out == nullptr) {
      goto_xy(1, 24);
      result = pause_for_enter();  // ESC here also sets quit_printing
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
  quit_printing = 0;
}
