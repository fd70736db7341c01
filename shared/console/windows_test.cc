// Pop-up windows: what they draw, where, and that they leave the screen as
// they found it.
#include "shared/console/windows.h"

#include <cstdio>
#include <string>

#include "shared/console/program.h"
#include "shared/console/window_images.h"
#include "shared/console/screen_test_support.h"
#include "shared/data/console_output.h"
#include "shared/report/output_device.h"

namespace {

using namespace knf_test;

using WindowsTest = ScreenTest;

// Returns the index of the first column on `row` whose character is 201, or -1 if there is none;
// fill_screen writes only letters, so its pattern never matches.
int box_left_on_row(const ScreenShot& shot, int row) {
  for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
    if (shot[row - 1][column - 1].ch == 201) return column - 1;  // "╔" is box column 2
  }
  return -1;
}

// "READING" has 7 characters, so write_centred pads (44 - 7) / 2 = 18 blanks from column 19 (left
// 16 + 3) and the text lands in columns 37 to 43.
TEST_F(WindowsTest, StatusBoxDrawsCentredLinesAndRemovesItself) {
  fill_screen();
  const ScreenShot before = take_screen_shot();
  status_box("READING", "", "GENEALOGICAL DATA", "");
  EXPECT_EQ(screen_picture(16, 9, 65, 14),
            " ╔══════════════════════════════════════════════╗ \n"
            " ║                   READING                    ║ \n"
            " ║                                              ║ \n"
            " ║              GENEALOGICAL DATA               ║ \n"
            " ║                                              ║ \n"
            " ╚══════════════════════════════════════════════╝ \n");
  EXPECT_EQ(screen_cells[9][37].attr, 0x4F);  // text in the first cell's colours
  // Row 9, column 17 is the frame corner, which keeps the image's frame colour.
  EXPECT_EQ(screen_cells[8][16].attr, 0x47);
  // Four empty lines restore status_saved, the cells copied just before READING was drawn, so the
  // fill pattern comes back.
  status_box("", "", "", "");
  EXPECT_TRUE(same_screen(before, take_screen_shot()));
}

// The second call saves the screen with FIRST still on it, so the one saved copy gives back the
// first box, not the fill pattern.
TEST_F(WindowsTest, SecondStatusBoxKeepsTheFirstAsItsBackground) {
  fill_screen();
  status_box("FIRST", "", "", "");
  const ScreenShot first = take_screen_shot();
  status_box("SECOND", "", "", "");
  status_box("", "", "", "");
  EXPECT_TRUE(same_screen(first, take_screen_shot()));
}

// With status_saved never filled, removal writes blanks in attribute 0x07 over the pattern.
TEST_F(WindowsTest, StatusBoxRemovedBeforeAnyShowingLeavesBlankCells) {
  fill_screen();
  status_box("", "", "", "");
  EXPECT_EQ(screen_picture(16, 9, 65, 9), std::string(50, ' ') + "\n");
  EXPECT_EQ(screen_cells[8][15].attr, 0x07);
}

// In mode 0, sound_bell comes before the loop, wait_seconds(3) is the only wait, and its shot
// shows the box at the alert's first place, column 16, row 17.
TEST_F(WindowsTest, AlertBoxInModeZeroBeepsWaitsThreeSecondsAndRestores) {
  fill_screen();
  const ScreenShot before = take_screen_shot();
  EXPECT_EQ(alert_box("CANNOT ALLOCATE BUFFER", "", "", "", 0), 0);
  EXPECT_EQ(backend().bells, 1);
  EXPECT_EQ(backend().slept, 3);
  ASSERT_EQ(backend().shots.size(), 1u);
  EXPECT_EQ(box_left_on_row(backend().shots[0], 17), 16);
  EXPECT_TRUE(same_screen(before, take_screen_shot()));
}

// The failed open leads to alert_box in mode 1, whose single wait for a key gives one shot.
TEST_F(WindowsTest, OpenOrComplainShowsTheNameAndWaitsForAKey) {
  keys("ENTER");
  fill_screen();
  const ScreenShot before = take_screen_shot();
  EXPECT_EQ(open_or_complain("NOFILE.DAT", "r"), nullptr);
  ASSERT_EQ(backend().shots.size(), 1u);
  EXPECT_EQ(picture(backend().shots[0], 16, 17, 65, 22),
            " ╔══════════════════════════════════════════════╗ \n"
            " ║                 CANNOT OPEN:                 ║ \n"
            " ║                  NOFILE.DAT                  ║ \n"
            " ║                                              ║ \n"
            " ║           PRESS ENTER TO CONTINUE _          ║ \n"
            " ╚══════════════════════════════════════════════╝ \n");
  EXPECT_EQ(backend().shots[0][16][16].attr, 0xCE);  // the frame blinks
  EXPECT_EQ(backend().bells, 1);
  EXPECT_TRUE(same_screen(before, take_screen_shot()));
  // The ENTER was used up, and with nothing typed answer[0] is 0.
  EXPECT_EQ(backend().keys_left(), 0u);
}

TEST_F(WindowsTest, TheDataLayersFileAlertsReachTheAlertBox) {
  keys("ENTER");
  connect_console_output();
  file_alert("CANNOT WRITE:", "SMITH.NAM");
  // Both hooks are set back to null after the alert.
  set_file_alert(nullptr);
  set_console_writer(nullptr);
  ASSERT_EQ(backend().shots.size(), 1u);
  // The data layer's two lines fill rows 18 and 19 of the alert at its first place.
  EXPECT_EQ(picture(backend().shots[0], 16, 18, 65, 19),
            " ║                CANNOT WRITE:                 ║ \n"
            " ║                  SMITH.NAM                   ║ \n");
  EXPECT_EQ(backend().keys_left(), 0u);
}

// The test writes the name in upper case and opens it in lower case; an empty shot list means no
// alert was drawn and no key was waited for.
TEST_F(WindowsTest, OpenOrComplainOpensAnExistingFileQuietly) {
  put("THERE.DAT", "x\r\n");
  DosFile* file = open_or_complain("there.dat", "r");
  ASSERT_NE(file, nullptr);
  dos_close(file);
  EXPECT_TRUE(backend().shots.empty());
}

// Each arrow makes the loop restore, move and redraw, so the first alert's four keys give four
// shots at columns 16, 15, 14 and 13.
TEST_F(WindowsTest, AlertBoxMovedLeftIsDrawnOneColumnFurtherEachTime) {
  keys("LEFT LEFT LEFT ENTER ENTER");
  EXPECT_EQ(alert_box("FIRST", "", "", "", 1), 0);
  ASSERT_EQ(backend().shots.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(box_left_on_row(backend().shots[i], 17), 16 - i) << i;
  EXPECT_EQ(backend().bells, 1);  // shown again without the bell
  // Nothing of the moved boxes is left behind.
  std::string blank;
  // restore_box runs before every move, so the cleared rows under all four positions are blank
  // again.
  for (int row = 17; row <= 22; ++row) blank += std::string(80, ' ') + "\n";
  EXPECT_EQ(screen_picture(1, 17, 80, 22), blank);
  // The next alert box appears where the user left the last one.
  EXPECT_EQ(alert_box("SECOND", "", "", "", 1), 0);
  // alert_position kept the last move, so the second alert starts at column 13.
  EXPECT_EQ(box_left_on_row(backend().shots[4], 17), 13);
}

// DOWN moves only while top + 5 < 25: the top goes 17, 18, 19, 20 and then stays at 20.
TEST_F(WindowsTest, AlertBoxStopsAtTheScreenEdge) {
  keys("DOWN DOWN DOWN DOWN ENTER");
  alert_box("LOW", "", "", "", 1);
  const int tops[] = {17, 18, 19, 20, 20};
  ASSERT_EQ(backend().shots.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    // The alert's corner is at column 17, one right of its left edge at 16.
    EXPECT_EQ(backend().shots[i][tops[i] - 1][16].ch, 201) << i;
  }
}

// The result is answer[0], whatever key ended the field, so ESC after "n" still gives 'n' and an
// empty field gives 0.
TEST_F(WindowsTest, AlertBoxReturnsTheCharacterTyped) {
  struct Case {
    const char* keys;
    int result;
  } cases[] = {{"\"y\" ENTER", 'y'}, {"ENTER", 0}, {"ESC", 0}, {"\"n\" ESC", 'n'}};
  for (const Case& c : cases) {
    keys(c.keys);
    EXPECT_EQ(alert_box("QUESTION", "", "", "ANSWER:", 1), c.result) << c.keys;
  }
}

// With size 2, pad is (46 - 2) / 2 = 22, so the field starts at column 16 + 2 + 22 = 40 on row 13;
// "QUIT PRINTING?" (14 characters) gets 16 blanks from column 18.
TEST_F(WindowsTest, PromptBoxEditsTheAnswerInTheCentre) {
  keys("\"Y\" ENTER");
  char answer[2] = "N";
  EXPECT_EQ(prompt_box("", "QUIT PRINTING?", "", answer, 2), 0);
  EXPECT_STREQ(answer, "Y");
  ASSERT_EQ(backend().shots.size(), 2u);  // one screen per key
  EXPECT_EQ(picture(backend().shots[0], 16, 9, 65, 14),
            "╔════════════════════════════════════════════════╗\n"
            "║                                                ║\n"
            "║                 QUIT PRINTING?                 ║\n"
            "║                                                ║\n"
            "║                       N                        ║\n"
            "╚════════════════════════════════════════════════╝\n");
  EXPECT_EQ(backend().bells, 0);
  // After the ENTER the box's cells are put back.
  EXPECT_EQ(screen_picture(16, 9, 65, 9), std::string(50, ' ') + "\n");
}

// Shots come at UP (row 9), "Y" and RIGHT (row 8, column 16) and the ENTER (row 8, column 17),
// because edit_field is called again after each arrow with the same answer buffer.
TEST_F(WindowsTest, PromptBoxMovesOnItsOwnAndAsksAgain) {
  keys("UP \"Y\" RIGHT ENTER ENTER ENTER");
  char answer[2] = "N";
  EXPECT_EQ(prompt_box("SAVE?", "", "", answer, 2), 0);
  ASSERT_EQ(backend().shots.size(), 4u);  // one screen per key
  // The prompt image has its corner in column 1, so index 15 means left 16.
  EXPECT_EQ(backend().shots[0][8][15].ch, 201);  // row 9, column 16
  EXPECT_EQ(backend().shots[1][7][15].ch, 201);  // row 8, column 16
  EXPECT_EQ(backend().shots[3][7][16].ch, 201);  // row 8, column 17
  EXPECT_STREQ(answer, "Y");                     // kept through the moves
  prompt_box("AGAIN?", "", "", answer, 2);
  EXPECT_EQ(backend().shots[4][7][16].ch, 201);
  // prompt_position and alert_position are separate, so the alert is still at column 16, row 17.
  alert_box("ALERT", "", "", "", 1);             // the alert box kept its place
  EXPECT_EQ(backend().shots[5][16][16].ch, 201);
}

// From row 24, the leading newline puts the text on row 25. ESC ends it with 27 and ENTER with 0.
TEST_F(WindowsTest, PauseForEnterWritesOnTheNextLineAndReturnsItsKey) {
  struct Case {
    const char* keys;
    int result;
  } cases[] = {{"ENTER", 0}, {"ESC", 27}};
  for (const Case& c : cases) {
    keys(c.keys);
    clear_screen();
    goto_xy(1, 24);
    EXPECT_EQ(pause_for_enter(), c.result);
    EXPECT_EQ(screen_row(25), "        Press <ENTER> to continue _");
  }
}

TEST_F(WindowsTest, NameAndNumberAreCentredOnTheCursor) {
  goto_xy(40, 20);
  show_name_and_number("John SMITH", "12");
  // The line is 31 + 2 + 5 = 38 characters, so it starts at column 40 - 19 = 21; screen_row trims
  // the trailing blanks.
  EXPECT_EQ(screen_row(20), std::string(20, ' ') + "John SMITH" + std::string(21, ' ') + " #12");
  EXPECT_EQ(where_x(), 40);
  EXPECT_EQ(where_y(), 20);
}

TEST_F(WindowsTest, FunctionKeyBarShowsLabelledKeysReadable) {
  function_key_bar("HELP", "COLOR", "", "", "", "", "", "", "", "");
  // F1 takes columns 2 to 8, F2 to F9 take eight columns each, and F10 takes seven, ending at
  // column 79.
  EXPECT_EQ(screen_picture(1, 24, 80, 25),
            " F1     │F2     │F3     │F4     │F5     │F6     │F7     │F8     │F9     │F10    \n"
            " HELP   │COLOR  │       │       │       │       │       │       │       │       \n");
  for (int row : {24, 25}) {
    for (int column = 2; column <= 79; ++column) {
      // The labelled keys F1 and F2 span columns 2 to 16.
      const unsigned char expected = column <= 16 ? 0x70 : 0x7F;
      EXPECT_EQ(screen_cells[row - 1][column - 1].attr, expected) << column << "," << row;
    }
  }
  function_key_bar("", "", "", "", "", "", "", "", "", "SELECT");
  // F10's cells start at column 2 + 7 + 64 = 73, and its separator sits there.
  EXPECT_EQ(screen_cells[23][72].attr, 0x70);  // the separator before F10 goes with it
  EXPECT_EQ(screen_cells[24][78].attr, 0x70);
  EXPECT_EQ(screen_cells[24][71].attr, 0x7F);
}

TEST_F(WindowsTest, ImagesFollowTheMonochromeMapping) {
  struct Case {
    const char* name;
    const unsigned char* image;
    int width, height;
    int frame_column, frame_row;
    unsigned char colour_first, colour_frame, colour_inside;
    unsigned char mono_first, mono_frame, mono_inside;
  } cases[] = {
      {"status", status_box_image(), 50, 6, 2, 1, 0x4F, 0x47, 0x47, 0x70, 0x70, 0x70},
      {"alert", alert_box_image(), 50, 6, 2, 1, 0x4E, 0xCE, 0x4E, 0x70, 0xF0, 0x70},
      {"prompt", prompt_box_image(), 50, 6, 1, 1, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70},
      {"help", help_window_image(), 64, 12, 1, 2, 0x7F, 0x7F, 0x7F, 0x70, 0x70, 0x70},
  };
  for (const Case& c : cases) {
    for (const char* mono : {"N", "Y"}) {
      // monochrome is the configuration flag that put_image reads; "N" and "Y" are drawn in turn
      // at the top-left corner.
      snprintf(monochrome, sizeof monochrome, "%s", mono);
      put_image(1, 1, c.width, c.height, c.image);
      const bool is_mono = mono[0] == 'Y';
      EXPECT_EQ(screen_cells[0][0].attr, is_mono ? c.mono_first : c.colour_first) << c.name << mono;
      EXPECT_EQ(screen_cells[c.frame_row - 1][c.frame_column - 1].attr,
                is_mono ? c.mono_frame : c.colour_frame)
          << c.name << mono;
      EXPECT_EQ(screen_cells[3][10].attr, is_mono ? c.mono_inside : c.colour_inside) << c.name << mono;
      // The text attribute that put_image leaves matches the first cell's attribute.
      EXPECT_EQ(text_attribute, screen_cells[0][0].attr) << c.name << mono;
    }
  }
  // The help image is drawn last. Its glyphs take three UTF-8 bytes each, so nine bytes hold three
  // cells.
  EXPECT_EQ(picture(take_screen_shot(), 1, 1, 64, 12).substr(0, 9), "█▀▀");
  EXPECT_EQ(screen_picture(1, 2, 1, 11), "▲\n│\n│\n│\n│\n│\n│\n│\n│\n▼\n");
  EXPECT_EQ(screen_picture(64, 12, 64, 12), "█\n");
}

}  // namespace
