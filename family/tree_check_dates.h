// The dates of the tree check: every day a date of the tree can stand for.
//
// A date is the suite's free text (12 JAN 1900, JAN 12 1900, 4/22/1871,
// 1900, JAN 1900, ABT 1850, c1842, BEF 1900). Its day, month and year are
// what the suite's date reader finds; the tree check adds what the reader
// leaves aside: a leading word that qualifies the date (about, before,
// after), a year with "?" digits, and whether the text is one the reader
// reads as it was meant. A finding rests on a date only when it holds for
// every day of the date's span, so a wider span never gives a false finding.
#pragma once

// A day as year * 10000 + month * 100 + day: numbers in date order, and the
// whole years between two days are floor((later - earlier) / 10000).
using CheckDay = long;
constexpr CheckDay CHECK_OPEN_START = 0;         // BEF: no earliest day
constexpr CheckDay CHECK_OPEN_END = 99999999;    // AFT: no latest day

enum class CheckedDateKind {
  kEmpty,       // nothing but blanks
  kSpan,        // read: first..last
  kUnreadable,  // no year, words the suite does not know, a year of one or
                // two digits, or a text the date reader reads otherwise
  kImpossible,  // a month above 12, a day the month does not have
};

struct CheckedDate {
  CheckedDateKind kind = CheckedDateKind::kEmpty;
  CheckDay first = CHECK_OPEN_START;  // the earliest day it can stand for
  CheckDay last = CHECK_OPEN_END;     // the latest
};

// The span of a date text as the tree's date format reads it.
CheckedDate tree_check_date(const char* text);
// Whole years from `from` to `to` (negative when `to` comes first).
long tree_check_years(CheckDay from, CheckDay to);
// The same day `months` months later, or the month's last day when it is
// shorter (31 MAR and 10 months: 31 JAN).
CheckDay tree_check_months_after(CheckDay day, int months);
