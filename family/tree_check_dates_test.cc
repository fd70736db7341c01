// The dates of the tree check: the span each form of date stands for, the
// texts the suite cannot read (or would read otherwise than meant), the
// days no month has, and the arithmetic of ages and months.
#include "family/tree_check_dates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "shared/data/configuration.h"

namespace {

constexpr CheckedDateKind kEmpty = CheckedDateKind::kEmpty;
constexpr CheckedDateKind kSpan = CheckedDateKind::kSpan;
constexpr CheckedDateKind kUnreadable = CheckedDateKind::kUnreadable;
constexpr CheckedDateKind kImpossible = CheckedDateKind::kImpossible;

struct DateCase {
  const char* text;
  const char* order;  // usa_date_format: "Y" month-day-year, "N" day-month-year
  CheckedDateKind kind;
  CheckDay first;
  CheckDay last;
};

const DateCase kDates[] = {
    {"", "Y", kEmpty, CHECK_OPEN_START, CHECK_OPEN_END},
    {"   ", "Y", kEmpty, CHECK_OPEN_START, CHECK_OPEN_END},
    // A day, in every form the suite writes.
    {"12 JAN 1900", "Y", kSpan, 19000112, 19000112},
    {"JAN 12 1900", "Y", kSpan, 19000112, 19000112},
    {"JAN 12, 1900", "Y", kSpan, 19000112, 19000112},
    {"12 january 1900", "Y", kSpan, 19000112, 19000112},
    {"12 SEPT 1900", "Y", kSpan, 19000912, 19000912},
    {" 4/22/1871 ", "Y", kSpan, 18710422, 18710422},
    {"22/4/1871", "N", kSpan, 18710422, 18710422},
    {"22-4-1871", "N", kSpan, 18710422, 18710422},
    {"29 FEB 1904", "Y", kSpan, 19040229, 19040229},
    {"29 FEB 2000", "Y", kSpan, 20000229, 20000229},
    // A month, a year.
    {"JAN 1900", "Y", kSpan, 19000101, 19000131},
    {"FEB 1900", "Y", kSpan, 19000201, 19000228},
    {"FEB 1904", "Y", kSpan, 19040201, 19040229},
    {"?? JAN 1900", "Y", kSpan, 19000101, 19000131},
    {"1900", "Y", kSpan, 19000101, 19001231},
    {"5/1900", "N", kSpan, 19000501, 19000531},
    {"5/1900", "Y", kSpan, 19000101, 19001231},   // read as a day without a month
    {"?/?/1900", "Y", kSpan, 19000101, 19001231},
    {"5/?/1900", "Y", kSpan, 19000101, 19001231},  // the reader stops at the "?"
    {"12 / 25 / 1900", "Y", kSpan, 19000101, 19001231},  // the reader finds the year only
    // "?" digits of a year: up to the last year they allow.
    {"JAN 19??", "Y", kSpan, 19000101, 19990131},
    {"29 FEB 19??", "Y", kSpan, 19000228, 19990301},
    // About: five years either side; before and after: open on one side.
    {"ABT 1850", "Y", kSpan, 18450101, 18551231},
    {"c1842", "Y", kSpan, 18370101, 18471231},
    {"C. 1842", "Y", kSpan, 18370101, 18471231},
    {"circa JAN 1900", "Y", kSpan, 18950101, 19050131},
    {"ABT 12 JAN 1900", "Y", kSpan, 18950112, 19050112},
    {"ABT 29 FEB 1904", "Y", kSpan, 18990228, 19090301},
    {"EST 1900", "Y", kSpan, 18950101, 19051231},
    {"BEF 1900", "Y", kSpan, CHECK_OPEN_START, 18991231},
    {"BEF 12 JAN 1900", "Y", kSpan, CHECK_OPEN_START, 19000111},
    {"BEFORE 1 MAR 1904", "Y", kSpan, CHECK_OPEN_START, 19040229},
    {"AFT 1900", "Y", kSpan, 19010101, CHECK_OPEN_END},
    {"AFT JAN 1900", "Y", kSpan, 19000201, CHECK_OPEN_END},
    {"AFTER 31 DEC 1899", "Y", kSpan, 19000101, CHECK_OPEN_END},
    // Not read, or read otherwise than meant.
    {"ABT", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},
    {"UNKNOWN", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},
    {"12JAN1900", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},    // the reader finds the year 2
    {"JAN12 1900", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},   // and the day 2 here
    {"1900-12-25", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},   // and the year 25 here
    {"19??", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},
    {"12 JAN 85", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},
    {"3/4/85", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},
    {"JAN 12", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},       // the year 12
    {"12 JAN", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},
    {"BET 1850", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},
    {"1850-1860", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},
    {"1900.", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},
    {"(1900)", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},
    {"12 JUNK 1900", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},
    {"ABT C1850", "Y", kUnreadable, CHECK_OPEN_START, CHECK_OPEN_END},
    // A month above 12, a day the month does not have.
    {"31 FEB 1990", "Y", kImpossible, CHECK_OPEN_START, CHECK_OPEN_END},
    {"29 FEB 1900", "Y", kImpossible, CHECK_OPEN_START, CHECK_OPEN_END},
    {"31 APR 1900", "Y", kImpossible, CHECK_OPEN_START, CHECK_OPEN_END},
    {"32 JAN 1900", "Y", kImpossible, CHECK_OPEN_START, CHECK_OPEN_END},
    {"JAN 32 1900", "Y", kImpossible, CHECK_OPEN_START, CHECK_OPEN_END},
    {"13/25/1990", "Y", kImpossible, CHECK_OPEN_START, CHECK_OPEN_END},
    {"4/22/1871", "N", kImpossible, CHECK_OPEN_START, CHECK_OPEN_END},
    {"ABT 30 FEB 1900", "Y", kImpossible, CHECK_OPEN_START, CHECK_OPEN_END},
    {"29 FEB 19?1", "Y", kImpossible, CHECK_OPEN_START, CHECK_OPEN_END},  // no such year is a leap year
};

TEST(TreeCheckDates, EachFormStandsForItsSpan) {
  for (const DateCase& c : kDates) {
    std::snprintf(usa_date_format, sizeof usa_date_format, "%s", c.order);
    const CheckedDate date = tree_check_date(c.text);
    EXPECT_EQ(date.kind, c.kind) << c.text << " " << c.order;
    if (c.kind != kSpan) continue;
    EXPECT_EQ(date.first, c.first) << c.text << " " << c.order;
    EXPECT_EQ(date.last, c.last) << c.text << " " << c.order;
  }
}

// Texts made of the pieces dates are made of, and of others: whatever a
// date holds, a span never ends before it starts, and every day in it is a
// day of the calendar.
TEST(TreeCheckDates, AnyTextGivesASpanInOrderOrNone) {
  const char* const pieces[] = {"12", "1900", "19??", "?", "0", "31", "29", "13", "JAN", "FEB", "SEPT",
                                "ABT", "c", "BEF", "AFT", " ", "/", "-", ".", ",", "X", "\xe9", "|"};
  std::mt19937 random(27);
  auto is_day = [](CheckDay d) {
    const long m = d / 100 % 100;
    const long day = d % 100;
    return m >= 1 && m <= 12 && day >= 1 && day <= 31;
  };
  for (int i = 0; i < 20000; ++i) {
    std::snprintf(usa_date_format, sizeof usa_date_format, "%s", i % 2 == 0 ? "Y" : "N");
    std::string text;
    const int count = 1 + static_cast<int>(random() % 6);
    for (int k = 0; k < count; ++k) text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    const CheckedDate date = tree_check_date(text.c_str());
    if (date.kind != kSpan) continue;
    EXPECT_LE(date.first, date.last) << text;
    EXPECT_TRUE(date.first == CHECK_OPEN_START || is_day(date.first)) << text;
    EXPECT_TRUE(date.last == CHECK_OPEN_END || is_day(date.last)) << text;
  }
}

TEST(TreeCheckDates, WholeYearsAndMonthsLater) {
  EXPECT_EQ(tree_check_years(19000315, 19100314), 9);
  EXPECT_EQ(tree_check_years(19000315, 19100315), 10);
  EXPECT_EQ(tree_check_years(19040229, 19050228), 0);
  EXPECT_EQ(tree_check_years(19040229, 19050301), 1);
  EXPECT_EQ(tree_check_years(19100315, 19000314), -11);
  EXPECT_EQ(tree_check_years(19100315, 19100315), 0);
  EXPECT_EQ(tree_check_years(19100315, 19100314), -1);
  EXPECT_EQ(tree_check_months_after(19000115, 10), 19001115);
  EXPECT_EQ(tree_check_months_after(19000331, 10), 19010131);
  EXPECT_EQ(tree_check_months_after(19000430, 10), 19010228);
  EXPECT_EQ(tree_check_months_after(19030430, 10), 19040229);
  EXPECT_EQ(tree_check_months_after(19001231, 10), 19011031);
}

}  // namespace
