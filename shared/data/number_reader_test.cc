// The number reader: blanks, sign, digits, saturation.
#include "shared/data/number_reader.h"

#include <gtest/gtest.h>

namespace {

// Example: "  7x" gives 7 and stops at 3, after two blanks and one digit. "- 3" gives 0 and stops
// at 1, because the blank after the sign ends the reading.
TEST(NumberReader, ReadsAsAtolWithoutOverflow) {
  struct Case {
    const char* text;
    long value;
    size_t rest;  // where the reading stopped
  } cases[] = {
      {"12", 12, 2},      {"", 0, 0},         {"x", 0, 0},      {"  7x", 7, 3},
      {"\t-5", -5, 3},    {"+9 ", 9, 2},      {"00042", 42, 5}, {"- 3", 0, 1},
      {"123456789012", NUMBER_SATURATION, 12},
  };
  for (const Case& c : cases) {
    const char* rest = nullptr;
    EXPECT_EQ(read_number(c.text, &rest), c.value) << c.text;
    EXPECT_EQ(static_cast<size_t>(rest - c.text), c.rest) << c.text;
  }
  // A count of 4 reads only 1900 from the eight digits. A count past the end stops at the zero
  // byte, and a leading blank gives 0.
  EXPECT_EQ(read_digits("19001231", 4), 1900);
  EXPECT_EQ(read_digits("12", 5), 12);
  EXPECT_EQ(read_digits(" 1"), 0);
  EXPECT_TRUE(only_digits("0123"));
  EXPECT_FALSE(only_digits(""));
  EXPECT_FALSE(only_digits("12a"));
}

// Example: "  \n7" cut to length 2 reads only blanks, so it gives 0 with 2 used, and the 7 beyond
// the view is never read.
TEST(NumberReader, AViewIsReadToItsEndAndNoFurther) {
  struct Case {
    const char* buffer;  // the view is the first `length` characters
    size_t length;
    long value;
    size_t used;
  } cases[] = {
      {"12 3", 2, 12, 2},  {"12345", 3, 123, 3}, {"  \n7", 2, 0, 2}, {"-", 1, 0, 1},
      {"-42x", 4, -42, 3}, {" 1 DATE", 7, 1, 2}, {"", 0, 0, 0},
      {"123456789012", 12, NUMBER_SATURATION, 12},
  };
  for (const Case& c : cases) {
    size_t used = 99;
    EXPECT_EQ(read_number(std::string_view(c.buffer, c.length), &used), c.value) << c.buffer;
    EXPECT_EQ(used, c.used) << c.buffer;
  }
}

}  // namespace
