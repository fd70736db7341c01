// A person's name and a date in the forms the GEDCOM file wants.
//
// Names in the tree are written given names first, surname last, with an
// optional suffix after a comma ("John Henry SMITH, Jr."); GEDCOM marks the
// surname with slashes instead. Only the blank separates words here: bytes
// above 127 are letters of the PC character set ("ANDRÉ" is one word).
//
// Dates are free text; the date reader takes day, month and year out of them
// and the writer puts them back in GEDCOM's order with English month
// abbreviations, so "JAN 5 1853" and "5/1/1853" both become "5 JAN 1853".
#include "gedcom/export_lines.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "shared/data/dates.h"

namespace {

constexpr const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr int kTitleLength = GEDCOM_TITLE_SIZE - 1;
// The date reader's limit for the text it is given.
constexpr int kDateTextSize = 24;

}  // namespace

void put_gedcom_line(std::string& out, const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (n < 0) n = 0;
  if (n >= static_cast<int>(sizeof line)) n = sizeof line - 1;
  out.append(line, static_cast<size_t>(n));
  out.push_back('\n');
}

void put_text_line(std::string& out, const char* head, const char* text, const char* tail) {
  out.append(head);
  out.append(text);
  out.append(tail);
  out.push_back('\n');
}

void write_gedcom_name(std::string& out, const char* tag, const char* name, char* title) {
  const long length = static_cast<long>(std::strlen(name));
  // The blank before the surname: the last blank, or the one before the word
  // that ends with a comma when the last blank follows that comma.
  long blank = length - 1;
  while (blank >= 0 && name[blank] != ' ') --blank;
  if (blank > 0 && name[blank - 1] == ',') {
    --blank;
    while (blank >= 0 && name[blank] != ' ') --blank;
  }
  out.append(tag);
  out.push_back(' ');
  if (blank > 0) out.append(name, static_cast<size_t>(blank));
  out.push_back('/');
  long i = blank + 1;
  while (i < length && name[i] != ' ' && name[i] != ',') out.push_back(name[i++]);
  out.append("/\n");
  if (title == nullptr) return;
  title[0] = '\0';
  if (i < length && name[i] == ',') {
    ++i;
    while (i < length && name[i] == ' ') ++i;
    std::snprintf(title, GEDCOM_TITLE_SIZE, "%.*s", kTitleLength, name + i);
  }
}

void write_gedcom_date(std::string& out, int level, const char* date) {
  char text[kDateTextSize];
  std::snprintf(text, sizeof text, "%s", date);
  const Date read = read_date(text);  // also drops the leading blanks the "c" test must not see
  char line[64];
  int n = std::snprintf(line, sizeof line, "%d DATE ", level);
  if (read.day != 0) n += std::snprintf(line + n, sizeof line - n, "%u ", static_cast<unsigned>(read.day));
  if (read.month >= 1 && read.month <= 12) {
    n += std::snprintf(line + n, sizeof line - n, "%s ", kMonths[read.month - 1]);
  }
  if (text[0] == 'c' || text[0] == 'C') n += std::snprintf(line + n, sizeof line - n, "Abt. ");
  if (read.year != 0) std::snprintf(line + n, sizeof line - n, "%u", static_cast<unsigned>(read.year));
  out.append(line);
  out.push_back('\n');
}
