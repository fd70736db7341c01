// The pages of the family reports (family_report_page.h).
#include "shared/report/family_report_page.h"

#include <cstdarg>
#include <cstdio>

#include "shared/console/screen.h"
#include "shared/data/configuration.h"
#include "shared/report/output_device.h"

namespace {

// Lines of a page, header included, as the other reports count them.
constexpr int kScreenPageLines = 20;
// Paper pages break here, while end_page pads each page to its own larger count, so some lines of
// every page stay free.
constexpr int kPaperPageLines = 54;
constexpr int kHeaderLines = 2;

// Set by family_report_begin and read by each page header.
std::string report_title;  // of the report being printed

void print_page_header() {
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::string line(FAMILY_REPORT_WIDTH, ' ');
  const std::string name = std::string(base_name).substr(0, 30);
  line.replace(0, name.size(), name);
  // Centred on the report width: a title of 19 characters starts at (79 - 19) / 2 = 30.
  const size_t title_at = (FAMILY_REPORT_WIDTH - report_title.size()) / 2;
  line.replace(title_at, report_title.size(), report_title);
  // A month numbered 1 to 12 gives index 0 to 11: 1 gives 12 % 12 = 0 and 12 gives 23 % 12 = 11.
  const std::string right = report_format("%02d %s %04d  PAGE %d", today_day(),
                                          kMonths[(today_month() + 11) % 12], today_year(),
                                          page_number);
  // The date and page number overwrite the right end of the line.
  line.replace(line.size() - right.size(), right.size(), right);
  family_report_line(line);
  family_report_line("");
}

}  // namespace

std::string report_format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // Longer results are cut to 511 characters.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

void family_report_begin(const char* title) {
  report_title = title;
  reset_print_state();  // pages numbered from 1
  if (report_to_console()) clear_screen();
}

bool family_report_room(int lines) {
  if (quit_printing) return false;
  if (check_quit() == KEY_CODE_ESC) request_quit_printing();
  if (quit_printing) return false;
  const int page_lines = report_to_console() ? kScreenPageLines : kPaperPageLines;
  // A page holding only its header is never ended, so a group taller than a page still starts on
  // it; on the screen, 15 lines plus 6 more is 21 > 20, so the page ends.
  if (lines_on_page > kHeaderLines && lines_on_page + lines > page_lines) {
    end_page();
    if (quit_printing) return false;
  }
  // The header's two lines go through family_report_line and so count toward lines_on_page.
  if (lines_on_page == 0) print_page_header();
  return true;
}

void family_report_line(const std::string& text) {
  // Trailing spaces are dropped, so a padded header line ends at its last character.
  std::string line = text.substr(0, FAMILY_REPORT_WIDTH);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  report_write((line + "\n").c_str());
  ++lines_on_page;
}

void family_report_end() {
  // A printout stopped on the screen needs no further pause; paper still
  // gets its last page ended.
  if (lines_on_page > 0 && !(quit_printing && report_to_console())) end_page();
}
