// Screen array: console output, images and their monochrome mapping, the
// module banner, today's date.
#include "shared/console/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "shared/console/line_editor.h"
#include "shared/console/program.h"
#include "shared/data/configuration.h"
#include "shared/data/console_output.h"

namespace {

// Each test starts from reset_screen in colour mode. TearDown puts monochrome back to N because it
// is global, so a test that sets Y would otherwise affect later tests.
class ScreenArrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_screen();
    std::strcpy(monochrome, "N");
    use_key_script("");
  }
  void TearDown() override { std::strcpy(monochrome, "N"); }

  // Row text without trailing blanks.
  static std::string row(int r) {
    // Leading blanks stay, which is how the line feed case checks that AB began at column 5.
    std::string text = screen_row_text(r);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // Reads the array directly with a 1-based column first and row second, the same order as
  // goto_xy.
  static unsigned char attr_at(int column, int row) { return screen_cells[row - 1][column - 1].attr; }
};

TEST_F(ScreenArrayTest, ConsoleOutputControlCharacters) {
  struct Case {
    const char* name;
    int column, row;
    const char* text;
    const char* expected_row;  // the cursor's starting row afterwards
    int end_column, end_row, bells;
  };
  // In the case one short of a stop, ABCDEFG ends at column 7. The tab writes one blank at column
  // 8 and stops at 9 ((9-1)%8 is 0), so X lands in 9 and the cursor ends at 10.
  const Case cases[] = {
      {"tab from column 1", 1, 3, "\tX", "        X", 10, 3, 0},
      {"tab from column 9 goes to 17", 1, 3, "ABCDEFGH\tX", "ABCDEFGH        X", 18, 3, 0},
      {"tab one short of a stop", 1, 3, "ABCDEFG\tX", "ABCDEFG X", 10, 3, 0},
      {"carriage return", 1, 3, "ABC\rX", "XBC", 2, 3, 0},
      {"backspace moves back, erases nothing", 1, 3, "ABC\b\bX", "AXC", 3, 3, 0},
      {"backspace at column 1 stays", 1, 3, "\bX", "X", 2, 3, 0},
      {"line feed starts the next row at column 1", 5, 3, "AB\nC", "    AB", 2, 4, 0},
      {"bell writes nothing", 1, 3, "A\aB", "AB", 3, 3, 1},
  };
  // reset_screen inside the loop also clears bell_count, so each case's bell count stands alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_screen();
    goto_xy(c.column, c.row);
    console_write(c.text);
    EXPECT_EQ(row(c.row), c.expected_row);
    EXPECT_EQ(where_x(), c.end_column);
    EXPECT_EQ(where_y(), c.end_row);
    EXPECT_EQ(bell_count, c.bells);
  }
}

// A lands in column 79 and B in column 80, which wraps the cursor to column 1 of row 3. C goes
// there and the cursor ends at column 2.
TEST_F(ScreenArrayTest, WrapsAfterColumn80AndTabWrapsToColumn1) {
  goto_xy(79, 2);
  console_write("ABC");
  EXPECT_EQ(screen_row_text(2).substr(78), "AB");
  EXPECT_EQ(row(3), "C");
  EXPECT_EQ(where_x(), 2);
  EXPECT_EQ(where_y(), 3);

  reset_screen();
  goto_xy(75, 2);
  set_text_attribute(0x1E);
  console_write("\tX");
  EXPECT_EQ(row(3), "X");
  EXPECT_EQ(attr_at(80, 2), 0x1E);  // the tab's blanks take the attribute
}

// Column 1 holds A to Y on rows 1-25. Z in column 80 of row 25 wraps and scrolls, so every letter
// moves up one row. Y lands on row 24 beside Z, and ! starts the blank new row.
TEST_F(ScreenArrayTest, ScrollsWholeScreenAtRow25) {
  for (int r = 1; r <= 25; ++r) put_cell(1, r, static_cast<unsigned char>('A' + r - 1), 0x1F);
  set_text_attribute(0x4E);
  goto_xy(80, 25);
  console_write("Z!");
  EXPECT_EQ(row(1), "B");  // row 1 ("A") scrolled away
  EXPECT_EQ(row(23), "X");
  EXPECT_EQ(screen_row_text(24).substr(0, 1), "Y");
  EXPECT_EQ(screen_row_text(24).substr(79), "Z");
  EXPECT_EQ(row(25), "!");
  EXPECT_EQ(attr_at(1, 25), 0x4E);
  EXPECT_EQ(attr_at(2, 25), 0x07);  // the new row is cleared in 0x07
  EXPECT_EQ(where_x(), 2);
  EXPECT_EQ(where_y(), 25);

  // A line feed on row 25 scrolls too, even from column 5, and leaves the cursor at column 1 of
  // row 25.
  reset_screen();
  put_cell(1, 1, 'A', 0x1F);
  goto_xy(5, 25);
  console_write("\n");
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(where_x(), 1);
  EXPECT_EQ(where_y(), 25);
}

// show_text sets the plain attribute before writing, so both A and B take it even though the
// fixture's attribute was 0x07.
TEST_F(ScreenArrayTest, ShowTextUsesPlainAttributeAndStartsLinesAtColumn1) {
  goto_xy(10, 4);
  show_text("A\nB");
  EXPECT_EQ(screen_cells[3][9].ch, 'A');
  EXPECT_EQ(row(5), "B");
  EXPECT_EQ(attr_at(10, 4), ATTR_PLAIN_COLOUR);
  EXPECT_EQ(attr_at(1, 5), ATTR_PLAIN_COLOUR);

  // The setting is read on every call, so switching it between calls takes effect at once.
  std::strcpy(monochrome, "Y");
  show_text("C");
  EXPECT_EQ(attr_at(2, 5), ATTR_PLAIN_MONO);
  EXPECT_EQ(text_attribute, ATTR_PLAIN_MONO);
}

TEST_F(ScreenArrayTest, ClearToEndOfLineKeepsCursor) {
  set_text_attribute(0x4F);
  goto_xy(1, 7);
  console_write("HELLO WORLD");
  goto_xy(6, 7);
  clear_to_end_of_line();
  EXPECT_EQ(row(7), "HELLO");
  EXPECT_EQ(attr_at(6, 7), 0x07);
  EXPECT_EQ(attr_at(80, 7), 0x07);
  EXPECT_EQ(attr_at(5, 7), 0x4F);
  EXPECT_EQ(where_x(), 6);
  EXPECT_EQ(where_y(), 7);
}

TEST_F(ScreenArrayTest, ClearScreenAndCursorHome) {
  set_text_attribute(0x4F);
  goto_xy(3, 3);
  console_write("X");
  clear_screen();
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(attr_at(4, 3), 0x07);
  EXPECT_EQ(text_attribute, 0x07);
  EXPECT_EQ(where_x(), 1);
  EXPECT_EQ(where_y(), 1);
  goto_xy(40, 20);
  cursor_home();
  EXPECT_EQ(where_x(), 1);
  EXPECT_EQ(where_y(), 1);
}

// In monochrome only the background and blink bits count: a background of 7 or 4 gives 0x70, any
// other gives 0x07, and bit 7 is kept. For 0xCE, blink is 0x80 and the background is 4, so the
// result is 0x70|0x80 = 0xF0.
TEST_F(ScreenArrayTest, MonochromeMapping) {
  struct Case {
    unsigned char colour, mono;
  };
  const Case cases[] = {
      {0xCE, 0xF0},  // blinking yellow on red: reverse video, still blinking
      {0x1F, 0x07},  // white on blue: normal video
      {0x47, 0x70}, {0x74, 0x70}, {0x70, 0x70}, {0x7F, 0x70},
      {0x0B, 0x07}, {0x07, 0x07}, {0x2E, 0x07}, {0x87, 0x87},
  };
  for (const Case& c : cases) {
    std::strcpy(monochrome, "Y");
    EXPECT_EQ(map_attribute(c.colour), c.mono) << std::hex << int(c.colour);
    std::strcpy(monochrome, "N");
    EXPECT_EQ(map_attribute(c.colour), c.colour);
  }
}

// A 2x2 image at columns 10-11 of rows 5-6, taken row by row. The first cell's 0xCE maps to 0xF0,
// which also becomes text_attribute.
TEST_F(ScreenArrayTest, PutImageMapsAndTakesFirstCellAttribute) {
  const unsigned char image[] = {'A', 0xCE, 'B', 0x1F, 'C', 0x47, 'D', 0x07};
  std::strcpy(monochrome, "Y");
  put_image(10, 5, 11, 6, image);
  EXPECT_EQ(screen_row_text(5).substr(9, 2), "AB");
  EXPECT_EQ(screen_row_text(6).substr(9, 2), "CD");
  EXPECT_EQ(attr_at(10, 5), 0xF0);
  EXPECT_EQ(attr_at(11, 5), 0x07);
  EXPECT_EQ(attr_at(10, 6), 0x70);
  EXPECT_EQ(text_attribute, 0xF0);

  std::strcpy(monochrome, "N");
  put_image(10, 5, 11, 6, image);
  EXPECT_EQ(attr_at(10, 5), 0xCE);
  EXPECT_EQ(text_attribute, 0xCE);
}

TEST_F(ScreenArrayTest, PutImageCutsAt2000Cells) {
  // 80 x 26 asked for: only the first 2000 cells are taken from the image.
  static unsigned char image[2 * 80 * 26];
  for (int i = 0; i < 80 * 26; ++i) {
    image[2 * i] = i < 2000 ? 'x' : 'Y';
    image[2 * i + 1] = 0x1F;
  }
  // The 2000 cells fill rows 1-25, so the 'Y' cells meant for row 26 are never read.
  put_image(1, 1, 80, 26, image);
  EXPECT_EQ(row(25), std::string(80, 'x'));
}

// Saving takes B and C from row 2 and the blanks of row 3. After clear_screen, restoring writes
// only that block, so column 1 stays blank in 0x07.
TEST_F(ScreenArrayTest, SaveAndRestoreImage) {
  goto_xy(1, 2);
  set_text_attribute(0x1E);
  console_write("ABCD");
  unsigned char saved[2 * 2 * 2];
  save_image(2, 2, 3, 3, saved);
  clear_screen();
  restore_image(2, 2, 3, 3, saved);
  EXPECT_EQ(row(2), " BC");
  EXPECT_EQ(attr_at(2, 2), 0x1E);
  EXPECT_EQ(attr_at(1, 2), 0x07);
}

// The print destination starts at column 64 minus its length, so its closing > always lands in
// column 65: LPT1 starts at 60 and REPORT.TXT at 54. The version label starts at (80-4-9)/2 = 33.
TEST_F(ScreenArrayTest, ModuleBannerPositions) {
  static unsigned char image[2 * 2000];
  for (int i = 0; i < 2000; ++i) {
    image[2 * i] = ' ';
    image[2 * i + 1] = 0x1F;
  }
  set_base_name("C:\\FAMILY\\JONES");
  std::strcpy(print_destination, "LPT1");
  edit_field(nullptr, -1);  // insert mode: the banner must switch it off
  show_module_banner(image);
  std::string r5 = screen_row_text(5);
  EXPECT_EQ(r5.substr(15, 17), "[C:\\FAMILY\\JONES]");
  EXPECT_EQ(r5.substr(59, 6), "<LPT1>");
  EXPECT_EQ(screen_row_text(4).substr(32, 14), " Version 10.1 ");
  EXPECT_EQ(attr_at(16, 5), 0x70);
  EXPECT_EQ(attr_at(65, 5), 0x70);
  EXPECT_EQ(attr_at(66, 5), 0x1F);
  EXPECT_EQ(attr_at(33, 4), 0x70);
  // The banner's final edit_field call with 0 is what leaves insert mode off here.
  EXPECT_FALSE(insert_mode());

  std::strcpy(print_destination, "REPORT.TXT");
  show_module_banner(image);
  EXPECT_EQ(screen_row_text(5).substr(53, 12), "<REPORT.TXT>");  // ">" still in column 65
}

TEST_F(ScreenArrayTest, CursorShapes) {
  block_cursor();
  EXPECT_EQ(cursor_shape, CURSOR_BLOCK);
  half_cursor();
  EXPECT_EQ(cursor_shape, CURSOR_HALF);
  hide_cursor();
  EXPECT_EQ(cursor_shape, CURSOR_HIDDEN);
  normal_cursor();
  EXPECT_EQ(cursor_shape, CURSOR_NORMAL);
}

// A valid date in KINFOLIO_TODAY is used as it stands. Text sscanf cannot read falls back to the
// clock, which is checked only loosely, as a year of at least 2000.
TEST_F(ScreenArrayTest, TodayFromEnvironment) {
  setenv("KINFOLIO_TODAY", "2024-02-29", 1);
  EXPECT_EQ(today_year(), 2024);
  EXPECT_EQ(today_month(), 2);
  EXPECT_EQ(today_day(), 29);
  setenv("KINFOLIO_TODAY", "not a date", 1);
  EXPECT_GE(today_year(), 2000);  // falls back to the clock
  unsetenv("KINFOLIO_TODAY");
}

// The expectations follow console output rules: two line feeds from row 10 reach row 12 at column
// 1, the message fills row 12, and two more leave the cursor at column 1 of row 14.
TEST_F(ScreenArrayTest, DataLayerMessagesGoToTheScreen) {
  connect_console_output();
  goto_xy(3, 10);
  set_text_attribute(0x07);
  console_output("\n\nTEMPORARY FILE CREATION ERROR!\n\n");
  EXPECT_EQ(row(12), "TEMPORARY FILE CREATION ERROR!");
  EXPECT_EQ(where_x(), 1);
  EXPECT_EQ(where_y(), 14);
}

// sound_bell and a '\a' through console_putc each add one to bell_count. The test expects
// wait_seconds(3) to return within about a second.
TEST_F(ScreenArrayTest, BellsCountedAndWaitsTakeNoTimeWhenScripted) {
  sound_bell();
  console_putc('\a');
  EXPECT_EQ(bell_count, 2);
  time_t before = time(nullptr);
  wait_seconds(3);
  EXPECT_LE(time(nullptr) - before, 1);
}

}  // namespace
