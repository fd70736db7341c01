// The progress indicator: when it is on, which lines draw it, and how.
#include "sort/progress.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/console/screen.h"

namespace {

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_screen();
    stop_progress();
  }
  void TearDown() override { stop_progress(); }

  // Row `row` from column `from`, `count` cells, as digits: '1' for
  // character 2, '0' for character 1, '.' for anything else.
  static std::string digits(int from, int row, int count) {
    std::string out;
    for (int c = from; c < from + count; ++c) {
      unsigned char ch = screen_cells[row - 1][c - 1].ch;
      out += ch == 2 ? '1' : ch == 1 ? '0' : '.';
    }
    return out;
  }
};

TEST_F(ProgressTest, IntervalMustBeAPositiveNumber) {
  const struct {
    const char* text;
    bool on;
  } cases[] = {{"5", true},  {"1", true},   {"0", false},  {"", false},         {"-5", false},
               {"5x", false}, {"x5", false}, {" 5", false}, {"99999999999", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(start_progress(c.text), c.on ? 0 : -1);
    EXPECT_EQ(progress_on, c.on);
  }
}

TEST_F(ProgressTest, LinesOfAMultipleOfTheIntervalDrawTheCount) {
  ASSERT_EQ(start_progress("5"), 0);
  goto_xy(20, 5);
  progress_line_read(10);  // line 1: drawn
  EXPECT_EQ(digits(11, 5, 18), ".0000000000000001.");
  progress_line_read(7);  // line 2: not drawn, but counted
  EXPECT_EQ(digits(11, 5, 18), ".0000000000000001.");
  progress_line_read(0);  // the end of the input: line 3
  EXPECT_EQ(digits(12, 5, 16), "0000000000000011");
  EXPECT_EQ(where_x(), 20);
  EXPECT_EQ(where_y(), 5);
}

TEST_F(ProgressTest, OffDrawsNothingAndCutsAtTheScreenEdge) {
  goto_xy(3, 2);
  progress_line_read(10);
  EXPECT_EQ(digits(1, 2, 20), std::string(20, '.'));
  ASSERT_EQ(start_progress("1"), 0);
  progress_line_read(4);  // from column -5: the first six digits fall off the screen
  EXPECT_EQ(digits(1, 2, 11), "0000000001.");
}

}  // namespace
