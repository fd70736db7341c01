// The dates of the tree check (tree_check_dates.h).
//
// A date is split into words and numbers ("?" counts as a digit; blanks,
// "/", "-", "." and "," separate). A first word that qualifies the date
// (ABT, C, BEF, AFT and their kin) is taken off, and the rest must have one
// of the shapes the suite writes: day month-name year, month-name day year,
// month-name year, or numbers in the tree's order (month-day-year, or
// day-month-year when the tree says so), year alone, or month and year.
// The suite's date reader then reads that rest, and what it reads must be
// what the shape says; a text that it would read otherwise (12JAN1900 gives
// the year 2 there) is unreadable, so that no finding rests on a misreading.
// Where the reader leaves a part out (a "?" it cannot read, a date with
// blanks around its slashes) the span simply covers more days.
//
// The span: a day, a whole month or a whole year, as far as the reader
// found them, up to the last year that the "?" digits allow; "about" widens
// it by five years either side, "before" ends it the day before and opens
// its start, "after" starts it the day after and opens its end.
#include "family/tree_check_dates.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "shared/data/configuration.h"
#include "shared/data/dates.h"

namespace {

enum class Qualifier { kNone, kAbout, kBefore, kAfter };

struct QualifierWord {
  const char* word;
  Qualifier qualifier;
};

// Words that may stand before a date; each may end with ".".
constexpr QualifierWord kQualifiers[] = {
    {"ABT", Qualifier::kAbout},    {"ABOUT", Qualifier::kAbout},  {"C", Qualifier::kAbout},
    {"CA", Qualifier::kAbout},     {"CIRCA", Qualifier::kAbout},  {"EST", Qualifier::kAbout},
    {"CAL", Qualifier::kAbout},    {"APPROX", Qualifier::kAbout}, {"BEF", Qualifier::kBefore},
    {"BEFORE", Qualifier::kBefore}, {"AFT", Qualifier::kAfter},   {"AFTER", Qualifier::kAfter},
};

// Month names in full: a word names a month when it begins one with at
// least three letters (JAN, JANU, JANUARY), or is SEPT.
const char* const kMonthNames[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                     "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr int kAboutYears = 5;
constexpr int kDateTextMost = 23;  // what the date reader takes

constexpr int kMostTokens = 8;  // more words and numbers than any date has

struct Token {
  bool word;
  size_t at;  // in the text
  std::string_view text;
};

struct Tokens {
  Token token[kMostTokens];
  int count = 0;
};

bool is_separator(char c) { return c == ' ' || c == '/' || c == '-' || c == '.' || c == ','; }
bool is_letter(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit_or_unknown(char c) { return (c >= '0' && c <= '9') || c == '?'; }

// Words and numbers of the upper-cased text; false at any other character
// or when there are too many.
bool tokenize(std::string_view text, Tokens* tokens) {
  for (size_t i = 0; i < text.size();) {
    if (is_separator(text[i])) {
      ++i;
      continue;
    }
    const bool word = is_letter(text[i]);
    if (!word && !is_digit_or_unknown(text[i])) return false;
    if (tokens->count == kMostTokens) return false;
    size_t end = i;
    while (end < text.size() && (word ? is_letter(text[end]) : is_digit_or_unknown(text[end]))) ++end;
    tokens->token[tokens->count++] = {word, i, text.substr(i, end - i)};
    i = end;
  }
  return true;
}

Qualifier qualifier_of(std::string_view word) {
  for (const QualifierWord& q : kQualifiers) {
    if (word == q.word) return q.qualifier;
  }
  return Qualifier::kNone;
}

// 1-12, or 0 when the word names no month.
int month_of(std::string_view word) {
  if (word.size() < 3) return 0;
  if (word == "SEPT") return 9;
  for (int m = 0; m < 12; ++m) {
    const char* name = kMonthNames[m];
    if (name[0] != word[0] || name[1] != word[1] || name[2] != word[2]) continue;
    return std::string_view(name).substr(0, word.size()) == word ? m + 1 : 0;
  }
  return 0;
}

bool all_digits(std::string_view text) { return text.find('?') == std::string_view::npos; }

// The value of a number token with each "?" as `unknown`.
int value_of(std::string_view text, char unknown) {
  int value = 0;
  for (char c : text) value = value * 10 + ((c == '?' ? unknown : c) - '0');
  return value;
}

bool leap(long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(long year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

CheckDay day_of(long year, int month, int day) { return (year * 100 + month) * 100 + day; }
long year_of(CheckDay d) { return d / 10000; }
int month_of_day(CheckDay d) { return static_cast<int>(d / 100 % 100); }
int day_of_month(CheckDay d) { return static_cast<int>(d % 100); }

// The day before and the day after.
CheckDay previous_day(CheckDay d) {
  long y = year_of(d);
  int m = month_of_day(d);
  int day = day_of_month(d) - 1;
  if (day == 0) {
    if (--m == 0) {
      m = 12;
      --y;
    }
    day = days_in_month(y, m);
  }
  return day_of(y, m, day);
}
CheckDay next_day(CheckDay d) {
  long y = year_of(d);
  int m = month_of_day(d);
  int day = day_of_month(d) + 1;
  if (day > days_in_month(y, m)) {
    day = 1;
    if (++m == 13) {
      m = 1;
      ++y;
    }
  }
  return day_of(y, m, day);
}

// True when a year that the pattern (digits and "?") allows has the day in
// that month.
bool day_exists(std::string_view year_pattern, int month, int day) {
  if (all_digits(year_pattern)) return day <= days_in_month(value_of(year_pattern, '0'), month);
  const int lowest = value_of(year_pattern, '0');
  const int highest = value_of(year_pattern, '9');
  for (int year = lowest; year <= highest; ++year) {
    const std::string digits = std::to_string(year);
    bool fits = digits.size() == year_pattern.size();
    for (size_t i = 0; fits && i < digits.size(); ++i) {
      fits = year_pattern[i] == '?' || year_pattern[i] == digits[i];
    }
    if (fits && day <= days_in_month(year, month)) return true;
  }
  return false;
}

// Which token is the day, the month and the year.
struct Shape {
  const Token* day = nullptr;
  const Token* month = nullptr;  // a word, or a number in a numeric date
  const Token* year = nullptr;
};

// The shape of the tokens after the qualifier; false when they have none
// of the shapes the suite writes.
bool shape_of(const Token* body, int count, Shape* s) {
  char letters[kMostTokens + 1];
  for (int i = 0; i < count; ++i) letters[i] = body[i].word ? 'W' : 'N';
  const std::string_view kinds(letters, static_cast<size_t>(count));
  if (kinds == "NWN") {
    *s = {&body[0], &body[1], &body[2]};
  } else if (kinds == "WNN") {
    *s = {&body[1], &body[0], &body[2]};
  } else if (kinds == "WN") {
    *s = {nullptr, &body[0], &body[1]};
  } else if (kinds == "N") {
    *s = {nullptr, nullptr, &body[0]};
  } else if (kinds == "NN") {
    // The date reader takes the first number of two as the day in
    // month-day-year trees: such a day counts for nothing.
    const bool day_first = std::strcmp(usa_date_format, "N") == 0;
    *s = {day_first ? nullptr : &body[0], day_first ? &body[0] : nullptr, &body[1]};
  } else if (kinds == "NNN") {
    const bool day_first = std::strcmp(usa_date_format, "N") == 0;
    *s = {&body[day_first ? 0 : 1], &body[day_first ? 1 : 0], &body[2]};
  } else {
    return false;
  }
  if (s->month != nullptr && s->month->word && month_of(s->month->text) == 0) return false;
  const std::string_view year = s->year->text;
  // A year of three or four digits: 85 or 1?50 would be read as a year of
  // long ago. In a numeric date the reader stops at a "?".
  if (year.size() < 3 || year.size() > 4 || year[0] < '1' || year[0] > '9') return false;
  const bool numeric = s->month == nullptr || !s->month->word;
  if (numeric && !all_digits(year)) return false;
  if (s->day != nullptr && s->day->text.size() > 2) return false;
  if (s->month != nullptr && !s->month->word && s->month->text.size() > 2) return false;
  return true;
}

// A month above 12, or a day that month does not have in any year the
// date allows.
bool impossible(const Shape& s) {
  int month = 0;
  if (s.month != nullptr) {
    month = s.month->word ? month_of(s.month->text) : all_digits(s.month->text) ? value_of(s.month->text, '0') : 0;
  }
  if (month > 12) return true;
  if (s.day == nullptr || !all_digits(s.day->text)) return false;
  const int day = value_of(s.day->text, '0');
  if (day > 31) return true;
  return month >= 1 && day >= 1 && !day_exists(s.year->text, month, day);
}

}  // namespace

CheckedDate tree_check_date(const char* text) {
  CheckedDate date;
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') --length;
  if (length > kDateTextMost) {
    date.kind = CheckedDateKind::kUnreadable;  // longer than the date reader takes
    return date;
  }
  char upper[kDateTextMost + 1];
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    upper[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  const std::string_view trimmed(upper, length);
  if (trimmed.find_first_not_of(' ') == std::string_view::npos) return date;

  date.kind = CheckedDateKind::kUnreadable;
  Tokens tokens;
  if (!tokenize(trimmed, &tokens) || tokens.count == 0) return date;
  const Token* body = tokens.token;
  int count = tokens.count;
  Qualifier qualifier = Qualifier::kNone;
  if (body[0].word && month_of(body[0].text) == 0) {
    qualifier = qualifier_of(body[0].text);
    if (qualifier == Qualifier::kNone) return date;
    ++body;
    if (--count == 0) return date;
  }
  Shape shape;
  if (!shape_of(body, count, &shape)) return date;
  if (impossible(shape)) {
    date.kind = CheckedDateKind::kImpossible;
    return date;
  }

  // What the suite's date reader makes of the date without its qualifier.
  char rest[kDateTextMost + 1];
  const size_t from = body[0].at;
  std::memcpy(rest, text + from, length - from);
  rest[length - from] = '\0';
  const Date read = read_date(rest);
  const int year = value_of(shape.year->text, '0');
  if (read.year != year) return date;
  int month = 0;
  if (shape.month != nullptr && (shape.month->word || all_digits(shape.month->text))) {
    month = shape.month->word ? month_of(shape.month->text) : value_of(shape.month->text, '0');
  }
  if (read.month != 0 && read.month != month) return date;
  int day = 0;
  const bool day_known = shape.day != nullptr && all_digits(shape.day->text);
  if (day_known) day = value_of(shape.day->text, '0');
  if (read.day != 0 && day_known && read.day != day) return date;
  if (read.day != 0 && shape.day == nullptr) return date;

  // The span of what was read: a day, a month or a year, to the last year
  // the "?" digits allow.
  const long first_year = read.year;
  const long last_year = value_of(shape.year->text, '9');
  const int m = read.month;
  const int d = m != 0 && day_known ? read.day : 0;
  if (m == 0) {
    date.first = day_of(first_year, 1, 1);
    date.last = day_of(last_year, 12, 31);
  } else if (d == 0) {
    date.first = day_of(first_year, m, 1);
    date.last = day_of(last_year, m, days_in_month(last_year, m));
  } else {
    // 29 FEB of a "?" year: the span reaches the years that have it.
    date.first = day_of(first_year, m, std::min(d, days_in_month(first_year, m)));
    date.last = d <= days_in_month(last_year, m) ? day_of(last_year, m, d) : next_day(day_of(last_year, m, d - 1));
  }
  switch (qualifier) {
    case Qualifier::kAbout: {
      const long y0 = year_of(date.first) - kAboutYears;
      const int m0 = month_of_day(date.first);
      date.first = day_of(y0, m0, std::min(day_of_month(date.first), days_in_month(y0, m0)));
      const long y1 = year_of(date.last) + kAboutYears;
      const int m1 = month_of_day(date.last);
      const int d1 = day_of_month(date.last);
      date.last = d1 <= days_in_month(y1, m1) ? day_of(y1, m1, d1) : next_day(day_of(y1, m1, d1 - 1));
      break;
    }
    case Qualifier::kBefore:
      date.last = previous_day(date.first);
      date.first = CHECK_OPEN_START;
      break;
    case Qualifier::kAfter:
      date.first = next_day(date.last);
      date.last = CHECK_OPEN_END;
      break;
    case Qualifier::kNone:
      break;
  }
  date.kind = CheckedDateKind::kSpan;
  return date;
}

long tree_check_years(CheckDay from, CheckDay to) {
  const long difference = to - from;
  // Floor division: a day short of a birthday is a year less.
  return difference >= 0 ? difference / 10000 : -((-difference + 9999) / 10000);
}

CheckDay tree_check_months_after(CheckDay day, int months) {
  const long index = year_of(day) * 12 + (month_of_day(day) - 1) + months;
  const long y = index / 12;
  const int m = static_cast<int>(index % 12) + 1;
  return day_of(y, m, std::min(day_of_month(day), days_in_month(y, m)));
}
