// The GEDCOM date conversion (see import_dates.h). Long dates are read with
// the suite's date reader and written again as day, month abbreviation and
// year; dates that already fit stay as they are.
#include "gedcom/import_dates.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "gedcom/import_kinfolio.h"
#include "gedcom/import_reader.h"
#include "shared/data/dates.h"

namespace {

const char* const kMonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

unsigned number_in(const std::string& text, size_t from, size_t count) {
  unsigned value = 0;
  for (size_t i = from; i < from + count && i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) break;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool all_digits(const std::string& text, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// "[prefix][day ][MON][ ][year]" from the parts that are in range.
std::string date_from_parts(const char* prefix, unsigned day, unsigned month, unsigned year) {
  std::string out = prefix;
  char number[16];
  if (day >= 1 && day <= 31 && month >= 1 && month <= 12) {
    std::snprintf(number, sizeof number, "%u ", day);
    out += number;
  }
  if (month >= 1 && month <= 12) {
    out += kMonthNames[month - 1];
    if (year != 0) out += ' ';
  }
  if (year != 0) {
    std::snprintf(number, sizeof number, "%u", year);
    out += number;
  }
  return out;
}

// Dates written as "D" + digits by some programs; returns true when the
// value is final.
bool convert_d_form(std::string& v) {
  v.erase(0, 1);
  if (v.size() >= 13 && v.compare(9, 4, "0000") == 0) {
    char number[16];
    if (v.size() == 13) {
      v.resize(9);
      return true;
    }
    switch (v[13]) {
      case 'A': std::snprintf(number, sizeof number, "ABT %u", number_in(v, 5, 4)); v = number; return true;
      case 'F': std::snprintf(number, sizeof number, "AFT %u", number_in(v, 5, 4)); v = number; return true;
      case 'B': std::snprintf(number, sizeof number, "BEF %u", number_in(v, 0, 4)); v = number; return true;
      default: return false;
    }
  }
  size_t slash = v.find('/');
  if (slash != std::string::npos) v.erase(0, slash + 1);
  return false;
}

// Puts `v` into the value buffer (at most 255 characters).
void put_value(char* value, const std::string& v) {
  const size_t length = std::min<size_t>(v.size(), GEDCOM_VALUE_SIZE - 1);
  std::memcpy(value, v.data(), length);
  value[length] = '\0';
}

}  // namespace

void convert_gedcom_date_text(char* value) {
  // A date our own export carried as typed is the field as it stands.
  if (kinfolio_typed_date(value)) return;
  std::string v = value;
  if (v.size() >= 1 && v[0] == 'D' && (v.size() < 2 || v[1] != 'E')) {
    if (convert_d_form(v)) {
      put_value(value, v);
      return;
    }
  }
  // Numeric dates "YYYYMMDD", with A, F or B after them for about, after, before.
  if ((v.size() >= 8 && all_digits(v, 8)) || (v.size() < 8 && all_digits(v, v.size()))) {
    const char* prefix = "";
    if (v.size() > 8) {
      if (v[8] == 'A') prefix = "ABT ";
      if (v[8] == 'F') prefix = "AFT ";
      if (v[8] == 'B') prefix = "BEF ";
    }
    v = date_from_parts(prefix, number_in(v, 6, 2), number_in(v, 4, 2), number_in(v, 0, 4));
  }
  char work[24];
  squeeze_copy(work, v.c_str(), sizeof work);
  if (std::strlen(work) <= 11) {
    if (v != value) put_value(value, v);
    return;
  }
  const Date date = read_date(work);
  const char* prefix = "";
  if (!(date.day >= 1 && date.day <= 31 && date.month >= 1 && date.month <= 12)) {
    if (std::toupper(static_cast<unsigned char>(work[0])) == 'A' &&
        std::toupper(static_cast<unsigned char>(work[1])) == 'B' &&
        std::toupper(static_cast<unsigned char>(work[2])) == 'T') {
      prefix = "ABT ";
    }
  }
  put_value(value, date_from_parts(prefix, date.day, date.month, date.year));
}

void convert_gedcom_date() { convert_gedcom_date_text(gedcom_line.value); }
