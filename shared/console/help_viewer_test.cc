// The help viewer: paging keys, short files, missing files, and the help
// texts that come with the suite.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "shared/console/screen_test_support.h"
#include "shared/console/windows.h"

namespace {

using namespace knf_test;

using HelpViewerTest = ScreenTest;

std::string numbered_lines(int count) {
  std::string text;
  char line[32];
  for (int i = 0; i < count; ++i) {
    snprintf(line, sizeof line, "LINE %02d\r\n", i);
    text += line;
  }
  return text;
}

// The text of help window row `row` (8 to 17) in a screen shot, trailing
// blanks removed.
std::string help_row(const ScreenShot& shot, int row) {
  // Columns 11 to 70 are the 60 text cells that write_help_line fills; picture ends the row with a
  // line feed.
  std::string text = picture(shot, 11, row, 70, row);
  // Drops that line feed before trimming the blanks.
  text.pop_back();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int first_line_shown(const ScreenShot& shot) {
  int number = -1;
  // A row without "LINE n", such as a blank one, leaves -1.
  sscanf(help_row(shot, 8).c_str(), "LINE %d", &number);
  return number;
}

TEST_F(HelpViewerTest, FiveLineFileShowsFiveLinesAndBlankRowsOnEveryKey) {
  put("SHORT.HLP", numbered_lines(5));
  fill_screen();
  const ScreenShot before = take_screen_shot();
  keys("DOWN PGDN END ESC");
  show_help("SHORT.HLP");
  // One screen shot for each of the four keys awaited; every key shows the same five lines, as the
  // file is shorter than a page.
  ASSERT_EQ(backend().shots.size(), 4u);
  for (const ScreenShot& shot : backend().shots) {
    for (int row = 8; row <= 12; ++row) {
      EXPECT_EQ(help_row(shot, row), "LINE 0" + std::to_string(row - 8));
    }
    for (int row = 13; row <= 17; ++row) {
      EXPECT_EQ(picture(shot, 11, row, 70, row), std::string(60, ' ') + "\n");
      // Shot cells are indexed from 0, so [row - 1][10] is column 11 of that row: blank rows still
      // carry the help text attribute.
      EXPECT_EQ(shot[row - 1][10].attr, 0x70);
    }
  }
  // Two frame glyphs of three UTF-8 bytes each from the window's top row.
  EXPECT_EQ(picture(backend().shots[0], 9, 7, 72, 7).substr(0, 6), "█▀");
  EXPECT_TRUE(same_screen(before, take_screen_shot()));
}

TEST_F(HelpViewerTest, PagingKeysOnATwentyFiveLineFile) {
  put("LONG.HLP", numbered_lines(25));
  keys("PGDN PGDN PGDN UP DOWN HOME \"x\" END PGUP PGUP ESC");
  show_help("LONG.HLP");
  // Traced with 26 line offsets (last = 25): PGDN from 20 is held at 15 so the page stays full, UP
  // goes back 11 from 25 to 14, DOWN and "x" go back 9, END gives 25 - 10, and the second PGUP
  // from -5 is raised to 0.
  const std::vector<int> expected = {0, 10, 15, 15, 14, 15, 0, 1, 15, 5, 0};
  std::vector<int> shown;
  for (const ScreenShot& shot : backend().shots) shown.push_back(first_line_shown(shot));
  EXPECT_EQ(shown, expected);
  // Every page is ten consecutive lines.
  const ScreenShot& last_page = backend().shots[2];
  for (int row = 8; row <= 17; ++row) EXPECT_EQ(help_row(last_page, row), "LINE " + std::to_string(row + 7));
}

TEST_F(HelpViewerTest, LinesAreCutAtTheBarAndAtTheWindowEdge) {
  // The bar ends a field, the 70 W's pass the 60-cell width and the last line has no line end.
  put("CUT.HLP", "ABC|DEF\r\n" + std::string(70, 'W') + "\r\nLAST LINE WITHOUT END");
  keys("ESC");
  show_help("CUT.HLP");
  ASSERT_EQ(backend().shots.size(), 1u);
  const ScreenShot& shot = backend().shots[0];
  EXPECT_EQ(help_row(shot, 8), "ABC");
  EXPECT_EQ(help_row(shot, 9), std::string(60, 'W'));
  EXPECT_EQ(help_row(shot, 10), "LAST LINE WITHOUT END");
  // Column 71 stays blank and 72 keeps the frame, so the cut line did not run over it.
  EXPECT_EQ(picture(shot, 71, 9, 72, 9), " │\n");  // the frame is untouched
}

// A last line without a line end is a line like any other: the paging keys
// reach it, and it is shown once.
TEST_F(HelpViewerTest, LastLineWithoutLineEndIsReachedAndShownOnce) {
  struct Case {
    const char* name;
    std::string text;
    const char* keys;
    std::vector<std::string> last_page;  // rows 8 to 17 at the last key
  };
  std::string eleven = numbered_lines(10) + "LINE 10";
  std::vector<std::string> lines_1_to_10;
  for (int i = 1; i <= 10; ++i) lines_1_to_10.push_back(i < 10 ? "LINE 0" + std::to_string(i) : "LINE 10");
  const Case cases[] = {
      {"one line forward", eleven, "\"x\" ESC", lines_1_to_10},
      {"End", eleven, "END ESC", lines_1_to_10},
      {"next page", eleven, "PGDN ESC", lines_1_to_10},
      {"a bar in the last line", "FIRST\r\nABC|DEF", "ESC",
       {"FIRST", "ABC", "", "", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("LAST.HLP", c.text);
    keys(c.keys);
    show_help("LAST.HLP");
    ASSERT_FALSE(backend().shots.empty());
    const ScreenShot& shot = backend().shots.back();
    for (int row = 8; row <= 17; ++row) EXPECT_EQ(help_row(shot, row), c.last_page[row - 8]) << row;
    // The viewer must have awaited every key of the script, no more and no fewer.
    EXPECT_TRUE(backend().all_keys_used());
  }
}

TEST_F(HelpViewerTest, MissingFileShowsNothing) {
  fill_screen();
  const ScreenShot before = take_screen_shot();
  show_help("NOSUCH.HLP");
  // No file opens, so no key is awaited and the window is never drawn.
  EXPECT_TRUE(backend().shots.empty());
  EXPECT_TRUE(same_screen(before, take_screen_shot()));
}

TEST_F(HelpViewerTest, WorkingDirectoryComesFirstThenTheSuiteHelp) {
  keys("ESC");
  // No SETUP.HLP in the working directory yet, so the suite's own help text is found.
  show_help("SETUP.HLP");
  ASSERT_EQ(backend().shots.size(), 1u);
  EXPECT_EQ(help_row(backend().shots[0], 8), "SETUP INFORMATION - HELP");
  put("SETUP.HLP", "MY OWN SETUP NOTES\r\n");
  keys("ESC");
  show_help("SETUP.HLP");
  EXPECT_EQ(help_row(backend().shots[0], 8), "MY OWN SETUP NOTES");
}

// The texts that come with the suite fit the window: CR LF line ends, fewer
// than 60 characters a line, no "|", fewer than 256 lines.
TEST(HelpFiles, FitTheHelpWindow) {
  for (const char* name : {"SETUP.HLP", "NAMES.HLP", "FLAGS.HLP", "SEARCH.HLP"}) {
    std::ifstream in(std::string(KINFOLIO_TEST_SOURCE_DIR) + "/help/" + name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
      ++lines;
      // getline splits at LF; an empty line means an LF with no CR before it.
      ASSERT_FALSE(line.empty()) << name << " line " << lines << " has no CR";
      EXPECT_EQ(line.back(), '\r') << name << " line " << lines;
      line.pop_back();
      // Under 60 so no line is cut by the 60-cell text width.
      EXPECT_LT(line.size(), 60u) << name << " line " << lines;
      EXPECT_EQ(line.find('|'), std::string::npos) << name << " line " << lines;
    }
    // More than one page, so the paging keys have something to move over; under 256 so every line
    // start fits the index.
    EXPECT_GT(lines, 10) << name;
    EXPECT_LT(lines, 256) << name;
  }
}

}  // namespace
