// The date reader: day, month and year out of a date typed as free text.
//
// Two shapes are told apart by the first letter. A date with a month name
// (12 JAN 1900, JAN 12 1900) takes the day from its start or after the month,
// the month from the name, and the year from the last run of digits; "?"
// stands for "0" there. An all-numeric date (12/25/1900) is read from the
// right: year, then day, then month, and day and month are exchanged when the
// tree writes dates day-month-year. Whatever cannot be read stays 0.
#include "shared/data/dates.h"

#include <cctype>
#include <cstring>
#include <string>

#include "shared/data/configuration.h"
#include "shared/data/number_reader.h"

namespace {

const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// A decimal number the usual way (number_reader.h).
int number_at(const char* p) { return static_cast<int>(read_number(p)); }

// The value of the digits text[from, to).
int digits_value(const char* text, size_t from, size_t to) {
  return static_cast<int>(read_digits(text + from, to - from));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

void read_named_month_date(const std::string& work, size_t letter, Date* date) {
  if (letter == 0) {
    date->day = work.size() > 4 ? number_at(work.c_str() + 4) : 0;
  } else {
    date->day = number_at(work.c_str());
  }
  date->month = 0;
  for (int m = 0; m < 12; ++m) {
    if (work.compare(letter, 3, kMonths[m]) == 0) date->month = m + 1;
  }
  if (date->month == 0) date->day = 0;  // ABT, BEF, ...: only the year counts

  // The year follows the last blank or punctuation mark; without one, it is
  // read from the second character.
  size_t j = work.size() - 1;
  while (j > 0 && static_cast<unsigned char>(work[j]) >= '0') --j;
  if (static_cast<unsigned char>(work[j]) < '0') {
    date->year = number_at(work.c_str() + j + 1);
  } else {
    date->year = number_at(work.c_str() + 1);
  }
  if (date->day > 31 || date->day < 0) date->day = 0;
}

void read_numeric_date(const char* text, Date* date) {
  size_t end = std::strlen(text);
  if (end == 0 || !is_digit(text[end - 1])) return;
  size_t p = end;
  while (p > 0 && is_digit(text[p - 1])) --p;
  date->year = digits_value(text, p, end);
  if (p == 0) return;

  end = --p;  // one separator
  while (p > 0 && is_digit(text[p - 1])) --p;
  if (p == end) return;
  date->day = digits_value(text, p, end);
  if (p > 0) {
    end = --p;
    while (p > 0 && is_digit(text[p - 1])) --p;
    if (p < end) date->month = digits_value(text, p, end);
  }
  if (std::strcmp(usa_date_format, "N") == 0) std::swap(date->day, date->month);
  if (date->day > 31) date->day = 0;
  if (date->month > 12) date->month = 0;
}

}  // namespace

Date read_date(char* text) {
  Date date;
  if (std::strpbrk(text, "0123456789") == nullptr) return date;

  size_t skip = 0;
  while (text[skip] != '\0' &&
         (static_cast<unsigned char>(text[skip]) <= 32 || static_cast<unsigned char>(text[skip]) > 127)) {
    ++skip;
  }
  if (skip > 0) std::memmove(text, text + skip, std::strlen(text + skip) + 1);

  std::string work(text);
  for (char& c : work) {
    if (c == '?') c = '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  size_t letter = 0;
  while (letter < work.size() && !(work[letter] >= 'A' && work[letter] <= 'Z')) ++letter;
  if (letter < work.size()) {
    read_named_month_date(work, letter, &date);
  } else {
    read_numeric_date(text, &date);
  }
  return date;
}
