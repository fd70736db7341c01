// Dates of the standard (see gedcom_dates.h): a strict test of the
// DATE_VALUE grammar, and the reading of a date as people type it.
//
// The reading splits the text into numbers (digits and "?"), words and
// signs, takes a leading qualifier (c, ca., circa, about, before, after,
// est., cal., between ... and, from ... to, <, >), reads one or two simple
// dates (day, month and year, in the orders people write them) and writes
// them in the standard's order. Whatever it cannot read for certain goes out
// whole as a date phrase, so no date is guessed and none is lost.
#include "gedcom/gedcom_dates.h"

#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

#include "shared/data/number_reader.h"

namespace {

using Words = std::vector<std::string_view>;

constexpr const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr const char* kMonthNames[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                         "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr const char* kHebrewMonths[13] = {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS",
                                           "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
constexpr const char* kFrenchMonths[13] = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
                                           "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};

enum class Calendar { kGregorian, kJulian, kHebrew, kFrench, kUnknown };

// ---- the grammar -------------------------------------------------------

// The words of a value between single blanks; empty when a blank leads,
// ends or doubles.
bool split_words(std::string_view value, Words* words) {
  words->clear();
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(' ', start);
    if (end == std::string_view::npos) end = value.size();
    if (end == start) return false;
    words->push_back(value.substr(start, end - start));
    start = end + 1;
  }
  return !words->empty();
}

bool all_digits(std::string_view w, size_t least, size_t most) {
  if (w.size() < least || w.size() > most) return false;
  for (char c : w) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

int number(std::string_view w) { return static_cast<int>(read_number(w)); }

bool is_day(std::string_view w) { return all_digits(w, 1, 2) && number(w) >= 1 && number(w) <= 31; }

bool is_year(std::string_view w, bool dual) {
  const size_t slash = w.find('/');
  if (slash == std::string_view::npos) return all_digits(w, 1, 4);
  return dual && all_digits(w.substr(0, slash), 1, 4) && all_digits(w.substr(slash + 1), 2, 2);
}

template <size_t N>
bool in_list(std::string_view w, const char* const (&list)[N]) {
  for (const char* name : list) {
    if (w == name) return true;
  }
  return false;
}

bool is_month(std::string_view w, Calendar calendar) {
  switch (calendar) {
    case Calendar::kGregorian:
    case Calendar::kJulian: return in_list(w, kMonths);
    case Calendar::kHebrew: return in_list(w, kHebrewMonths);
    case Calendar::kFrench: return in_list(w, kFrenchMonths);
    case Calendar::kUnknown: return true;
  }
  return false;
}

// [day month] year, or year B.C., in one calendar.
bool is_calendar_date(const Words& w, size_t from, size_t to, Calendar calendar) {
  const size_t n = to - from;
  const bool dual = calendar == Calendar::kGregorian;
  const bool bc_allowed = calendar == Calendar::kGregorian || calendar == Calendar::kJulian;
  if (n == 1) return is_year(w[from], dual);
  if (n == 2) {
    if (bc_allowed && w[from + 1] == "B.C.") return is_year(w[from], false);
    return is_month(w[from], calendar) && is_year(w[from + 1], dual);
  }
  if (n == 3) return is_day(w[from]) && is_month(w[from + 1], calendar) && is_year(w[from + 2], dual);
  return false;
}

// An optional calendar escape, then a date of that calendar.
bool is_date(const Words& w, size_t from, size_t to) {
  if (from >= to) return false;
  Calendar calendar = Calendar::kGregorian;
  const std::string_view first = w[from];
  if (first.substr(0, 2) == "@#") {
    if (first == "@#DGREGORIAN@") {
      calendar = Calendar::kGregorian;
    } else if (first == "@#DJULIAN@") {
      calendar = Calendar::kJulian;
    } else if (first == "@#DHEBREW@") {
      calendar = Calendar::kHebrew;
    } else if (first == "@#DROMAN@" || first == "@#DUNKNOWN@") {
      calendar = Calendar::kUnknown;
    } else if (first == "@#DFRENCH" && from + 1 < to && w[from + 1] == "R@") {
      calendar = Calendar::kFrench;
      ++from;
    } else {
      return false;
    }
    ++from;
  }
  return from < to && is_calendar_date(w, from, to, calendar);
}

size_t find_word(const Words& w, size_t from, std::string_view word) {
  for (size_t i = from; i < w.size(); ++i) {
    if (w[i] == word) return i;
  }
  return w.size();
}

// A phrase in parentheses: any text but a line end, with "@" doubled.
bool is_phrase(std::string_view v) {
  if (v.size() < 2 || v.front() != '(' || v.back() != ')') return false;
  for (size_t i = 0; i < v.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(v[i]);
    if (c < ' ' || c == 0x7F) return false;
    if (v[i] == '@') {
      if (i + 1 >= v.size() || v[i + 1] != '@') return false;
      ++i;
    }
  }
  return true;
}

// ---- reading typed dates -------------------------------------------------

struct Token {
  enum Kind { kNumber, kWord, kSign } kind;
  std::string text;
};

// Numbers (digits and "?"), words (letters; a dot after one is dropped) and
// single signs; false for a character no date holds.
bool tokenize(const std::string& upper, std::vector<Token>* tokens) {
  size_t i = 0;
  while (i < upper.size()) {
    const char c = upper[i];
    if (c == ' ') {
      ++i;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '?') {
      size_t j = i;
      while (j < upper.size() && (std::isdigit(static_cast<unsigned char>(upper[j])) || upper[j] == '?')) ++j;
      tokens->push_back({Token::kNumber, upper.substr(i, j - i)});
      i = j;
    } else if (c >= 'A' && c <= 'Z') {
      size_t j = i;
      while (j < upper.size() && upper[j] >= 'A' && upper[j] <= 'Z') ++j;
      tokens->push_back({Token::kWord, upper.substr(i, j - i)});
      i = j;
      if (i < upper.size() && upper[i] == '.') ++i;
    } else if (std::strchr("/-.,<>~&", c) != nullptr) {
      tokens->push_back({Token::kSign, std::string(1, c)});
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

int month_of(const std::string& word) {
  if (word.size() < 3) return 0;
  for (int m = 0; m < 12; ++m) {
    const std::string_view full = kMonthNames[m];
    if (full.substr(0, word.size()) == word) return m + 1;
  }
  if (word == "SEPT") return 9;
  return 0;
}

bool is_known(const std::string& number) { return number.find('?') == std::string::npos; }
bool is_unknown(const std::string& number) { return number.find_first_not_of('?') == std::string::npos; }

// A day, month and year read from a simple date; 0 for a part not there.
struct Parts {
  int day = 0;
  int month = 0;
  std::string year;  // digits, or "1741/42"
  bool bc = false;
};

std::string written(const Parts& p) {
  std::string out;
  if (p.day != 0) out += std::to_string(p.day) + " ";
  if (p.month != 0) out += std::string(kMonths[p.month - 1]) + " ";
  out += p.year;
  if (p.bc) out += " B.C.";
  return out;
}

// A year token, or a year and its dual "/42" (the second year's last two
// digits; one digit is read as the last digit).
bool take_year(const std::vector<Token>& t, size_t* i, size_t end, std::string* year) {
  if (*i >= end || t[*i].kind != Token::kNumber || !is_known(t[*i].text) || t[*i].text.size() > 4) return false;
  *year = t[*i].text;
  while (year->size() > 1 && (*year)[0] == '0') year->erase(0, 1);
  ++*i;
  if (*year == "0") return false;
  if (*i + 1 < end && t[*i].text == "/" && t[*i + 1].kind == Token::kNumber && is_known(t[*i + 1].text) &&
      year->size() >= 3 && t[*i + 1].text.size() <= 2) {
    std::string second = t[*i + 1].text;
    if (second.size() == 1) second = std::string(1, (*year)[year->size() - 2]) + second;
    *year += "/" + second;
    *i += 2;
  }
  return true;
}

bool valid(const Parts& p) {
  if (p.day != 0 && (p.day > 31 || p.month == 0)) return false;
  if (p.month > 12) return false;
  if (p.bc && (p.day != 0 || p.month != 0 || p.year.find('/') != std::string::npos)) return false;
  return !p.year.empty();
}

// Numbers alone: a year, month/year, or three numbers (year first when it
// has four digits, else in the tree's order).
bool read_numeric(const std::vector<Token>& t, size_t from, size_t end, bool day_first, Parts* p) {
  std::vector<std::string> numbers;
  for (size_t i = from; i < end; ++i) {
    if (t[i].kind == Token::kNumber) {
      numbers.push_back(t[i].text);
    } else if (t[i].kind != Token::kSign || std::strchr("/-.", t[i].text[0]) == nullptr) {
      return false;
    }
  }
  if (numbers.size() == 1 || (numbers.size() == 2 && t[from + 1].text == "/" && numbers[0].size() >= 3)) {
    size_t i = from;
    return take_year(t, &i, end, &p->year) && i == end;
  }
  auto value = [](const std::string& n) { return is_known(n) ? std::stoi(n) : 0; };
  if (numbers.size() == 2) {
    if (numbers[1].size() < 3 || !is_known(numbers[1])) return false;
    p->month = value(numbers[0]);
    if (p->month == 0 && !is_unknown(numbers[0])) return false;
    p->year = numbers[1];
    return true;
  }
  if (numbers.size() != 3) return false;
  std::string day = day_first ? numbers[0] : numbers[1];
  std::string month = day_first ? numbers[1] : numbers[0];
  std::string year = numbers[2];
  if (numbers[0].size() == 4) {
    year = numbers[0];
    month = numbers[1];
    day = numbers[2];
  }
  if (!is_known(year) || year.size() < 3) return false;
  p->year = year;
  p->month = value(month);
  p->day = p->month == 0 ? 0 : value(day);
  if (p->month == 0 && !is_unknown(month)) return false;
  if (p->day == 0 && !is_unknown(day) && !(is_known(day) && std::stoi(day) == 0)) return false;
  return true;
}

// One simple date from tokens [from, end).
bool read_simple(const std::vector<Token>& t, size_t from, size_t end, bool day_first, Parts* p) {
  *p = Parts{};
  // B.C. at the end: "44 BC", "44 B.C.", "44 BCE".
  if (end - from >= 2 && t[end - 1].kind == Token::kWord &&
      (t[end - 1].text == "BC" || t[end - 1].text == "BCE")) {
    p->bc = true;
    end -= 1;
  } else if (end - from >= 3 && t[end - 2].text == "B" && t[end - 1].text == "C") {
    p->bc = true;
    end -= 2;
  } else if (end - from >= 4 && t[end - 3].text == "B" && t[end - 2].text == "C" && t[end - 1].text == "E") {
    p->bc = true;
    end -= 3;
  }
  size_t month_at = end;
  for (size_t i = from; i < end; ++i) {
    if (t[i].kind != Token::kWord) continue;
    if (month_at != end || month_of(t[i].text) == 0) {
      // Ordinals after a day ("5th") and "of" pass; other words do not.
      const bool ordinal = (t[i].text == "ST" || t[i].text == "ND" || t[i].text == "RD" || t[i].text == "TH") &&
                           i > from && t[i - 1].kind == Token::kNumber;
      if (!ordinal && t[i].text != "OF") return false;
      continue;
    }
    month_at = i;
  }
  if (month_at == end) return read_numeric(t, from, end, day_first, p) && valid(*p);
  p->month = month_of(t[month_at].text);
  // The day stands before the month, or right after it with the year after it.
  std::vector<size_t> numbers;
  for (size_t i = from; i < end; ++i) {
    if (t[i].kind == Token::kNumber) numbers.push_back(i);
  }
  if (numbers.empty()) return false;
  size_t year_at = numbers.back();
  // A dual year's second part is not a number of its own.
  if (numbers.size() >= 2 && t[numbers.back() - 1].text == "/" && numbers[numbers.size() - 2] + 2 == numbers.back()) {
    numbers.pop_back();
    year_at = numbers.back();
  }
  if (numbers.size() > 2 || year_at < month_at) return false;
  size_t i = year_at;
  if (!take_year(t, &i, end, &p->year) || p->year.size() < 3) return false;
  for (; i < end; ++i) {
    if (t[i].kind != Token::kSign) return false;
  }
  if (numbers.size() == 2) {
    const std::string& day = t[numbers[0]].text;
    if (is_known(day)) {
      p->day = std::stoi(day);
    } else if (!is_unknown(day)) {
      p->day = 0;  // "1?": the day is not known
    }
  }
  return valid(*p);
}

std::string qualifier_of(const std::string& word) {
  static const struct { const char* word; const char* qualifier; } kWords[] = {
      {"C", "ABT"},       {"CA", "ABT"},          {"CIRCA", "ABT"},   {"ABT", "ABT"},
      {"ABOUT", "ABT"},   {"APPROX", "ABT"},      {"AROUND", "ABT"},  {"APPROXIMATELY", "ABT"},
      {"BEF", "BEF"},     {"BEFORE", "BEF"},      {"AFT", "AFT"},     {"AFTER", "AFT"},
      {"EST", "EST"},     {"ESTIMATED", "EST"},   {"CAL", "CAL"},     {"CALC", "CAL"},
      {"CALCULATED", "CAL"}, {"BET", "BET"},      {"BETWEEN", "BET"}, {"FROM", "FROM"},
      {"TO", "TO"},       {"<", "BEF"},           {">", "AFT"},       {"~", "ABT"},
  };
  for (const auto& w : kWords) {
    if (word == w.word) return w.qualifier;
  }
  return "";
}

bool is_joint(const Token& token, bool range) {
  if (token.kind == Token::kSign) return token.text == "-" || (range && token.text == "&");
  return range ? token.text == "AND" : token.text == "TO";
}

// Two dates joined by AND, TO, "-" or "&": "BET a AND b" or "FROM a TO b".
bool read_pair(const std::vector<Token>& t, size_t from, bool range, bool day_first, std::string* out) {
  for (size_t i = from + 1; i + 1 < t.size(); ++i) {
    if (!is_joint(t[i], range)) continue;
    Parts a;
    Parts b;
    if (read_simple(t, from, i, day_first, &a) && read_simple(t, i + 1, t.size(), day_first, &b)) {
      *out = std::string(range ? "BET " : "FROM ") + written(a) + (range ? " AND " : " TO ") + written(b);
      return true;
    }
  }
  return false;
}

bool interpret(const std::string& text, bool day_first, std::string* out) {
  std::string upper;
  for (char c : text) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  std::vector<Token> t;
  if (!tokenize(upper, &t) || t.empty()) return false;
  Parts p;
  if (read_simple(t, 0, t.size(), day_first, &p)) {
    *out = written(p);
    return true;
  }
  const std::string qualifier = qualifier_of(t[0].text);
  if (qualifier.empty()) {
    // "1850-1860" and "1850 to 1860" without a word before them.
    return read_pair(t, 0, true, day_first, out) || read_pair(t, 0, false, day_first, out);
  }
  size_t from = 1;
  if (from < t.size() && t[from].kind == Token::kSign && t[from].text == ".") ++from;
  if (qualifier == "BET" || qualifier == "FROM") {
    if (read_pair(t, from, qualifier == "BET", day_first, out)) return true;
    if (qualifier == "BET") return false;
  }
  if (from >= t.size() || !read_simple(t, from, t.size(), day_first, &p)) return false;
  *out = qualifier + " " + written(p);
  return true;
}

std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    const char d = (u < ' ' || u == 0x7F) ? ' ' : c;
    if (d == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(d);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

bool is_gedcom_date_value(const std::string& value) {
  if (is_phrase(value)) return true;
  if (value.rfind("INT ", 0) == 0) {
    const size_t open = value.find(" (");
    if (open == std::string::npos || !is_phrase(std::string_view(value).substr(open + 1))) return false;
    Words w;
    return split_words(std::string_view(value).substr(4, open - 4), &w) && is_date(w, 0, w.size());
  }
  Words w;
  if (!split_words(value, &w)) return false;
  const std::string_view first = w[0];
  if (first == "ABT" || first == "CAL" || first == "EST" || first == "BEF" || first == "AFT" || first == "TO") {
    return is_date(w, 1, w.size());
  }
  if (first == "BET") {
    const size_t and_at = find_word(w, 1, "AND");
    return is_date(w, 1, and_at) && is_date(w, and_at + 1, w.size());
  }
  if (first == "FROM") {
    const size_t to_at = find_word(w, 1, "TO");
    if (to_at == w.size()) return is_date(w, 1, w.size());
    return is_date(w, 1, to_at) && is_date(w, to_at + 1, w.size());
  }
  return is_date(w, 0, w.size());
}

std::string gedcom_date_value(const std::string& text, bool day_first) {
  const std::string s = squeezed(text);
  if (s.empty()) return "";
  if (is_gedcom_date_value(s)) return s;
  std::string out;
  if (interpret(s, day_first, &out) && is_gedcom_date_value(out)) return out;
  std::string phrase = "(";
  for (char c : s) {
    phrase.push_back(c);
    if (c == '@') phrase.push_back('@');
  }
  return phrase + ")";
}
