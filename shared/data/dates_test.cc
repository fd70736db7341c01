// The date reader on the forms users type.
#include "shared/data/dates.h"

#include <cstring>
#include <string>

#include "shared/data/test_scratch.h"

namespace {

using DatesTest = ScratchTest;

// In "12JAN1900" there is no blank before the year, so the year is read from the second character,
// "2JAN1900", giving 2. A trailing blank leaves no digits after it, giving year 0. "1900-12-25" is
// read from the right as year 25, day 12 and month 1900, which is over 12 and so becomes 0.
TEST_F(DatesTest, ReadsDayMonthYear) {
  struct Case {
    const char* text;
    const char* usa;  // usa_date_format
    int day, month, year;
  } cases[] = {
      {"12 JAN 1900", "Y", 12, 1, 1900},
      {"JAN 12 1900", "Y", 12, 1, 1900},
      {"JAN 12, 1900", "Y", 12, 1, 1900},
      {"12 JANUARY 1900", "Y", 12, 1, 1900},
      {"12 Jan 1900", "N", 12, 1, 1900},
      {"JAN 1900", "Y", 0, 1, 1900},
      {"ABT 1900", "Y", 0, 0, 1900},
      {"BEF 12 JAN 1900", "Y", 0, 0, 1900},
      {"12JAN1900", "Y", 12, 1, 2},
      {"12/25/1900", "Y", 25, 12, 1900},
      {"25/12/1900", "N", 25, 12, 1900},
      {"12/25/1900", "", 25, 12, 1900},
      {"5/1900", "Y", 5, 0, 1900},
      {"5/1900", "N", 0, 5, 1900},
      {"1900", "Y", 0, 0, 1900},
      {"?/?/1900", "Y", 0, 0, 1900},
      {"19??", "Y", 0, 0, 0},
      {"JAN 19??", "Y", 0, 1, 1900},
      {"1900-12-25", "Y", 12, 0, 25},
      {"ABT", "Y", 0, 0, 0},
      {"", "Y", 0, 0, 0},
      {"  12 JAN 1900", "Y", 12, 1, 1900},
      {"40 JAN 1900", "Y", 0, 1, 1900},
      {"12 JAN 00", "Y", 12, 1, 0},
      {"31/13/1900", "Y", 13, 0, 1900},
      {"13/31/1900", "N", 13, 0, 1900},
      {"c 1900", "Y", 0, 0, 1900},
      {"12 JAN 1900 ", "Y", 12, 1, 0},
  };
  for (const Case& c : cases) {
    // Only "N" exchanges day and month, so "" reads like "Y". For example, "5/1900" is day 5 with
    // "Y" and month 5 with "N".
    std::snprintf(usa_date_format, sizeof usa_date_format, "%s", c.usa);
    char text[32];
    std::snprintf(text, sizeof text, "%s", c.text);
    const Date date = read_date(text);
    EXPECT_EQ(date.day, c.day) << c.text << " usa=" << c.usa;
    EXPECT_EQ(date.month, c.month) << c.text << " usa=" << c.usa;
    EXPECT_EQ(date.year, c.year) << c.text << " usa=" << c.usa;
  }
}

// Only text holding a digit is trimmed in place. "  ABT" keeps its blanks, while the tab, the byte
// above 127 and the blank before "JAN 5" are removed.
TEST_F(DatesTest, TrimsTheCallersTextOnlyWhenItHoldsADigit) {
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      {"  12 JAN 1900", "12 JAN 1900"},
      {"\t\xB0 JAN 5", "JAN 5"},
      {"  ABT", "  ABT"},
      {"12 JAN 1900", "12 JAN 1900"},
      {"19??", "19??"},
  };
  for (const Case& c : cases) {
    char text[32];
    std::snprintf(text, sizeof text, "%s", c.before);
    read_date(text);
    EXPECT_STREQ(text, c.after);
  }
}

}  // namespace
