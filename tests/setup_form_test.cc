// The setup screen, reached with S from knfaddr's menu: the screen, base
// name cleaning, field movement, leaving (which always saves) and F2.
#include <string>
#include <vector>

#include "tests/scripted_run.h"

namespace {

class SetupForm : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    copy_sample();
  }
  // Opens setup from the menu, then types `keys`.
  ScriptedRun setup(const std::string& keys) { return run(bin("knfaddr"), {}, "\"S\" ENTER " + keys); }
  // Line `n` (1-based) of a DOS text file in the working directory.
  std::string line_of(const std::string& file, int n) {
    std::string text = get(file);
    size_t start = 0;
    for (int i = 1; i < n; ++i) {
      start = text.find("\r\n", start);
      if (start == std::string::npos) return "<missing>";
      start += 2;
    }
    size_t end = text.find("\r\n", start);
    return end == std::string::npos ? "<missing>" : text.substr(start, end - start);
  }
};

TEST_F(SetupForm, ScreenInColour) {
  ScriptedRun r = setup("");
  EXPECT_EQ(r.exit_code, 254);
  expect_screen(r.screen, "setup.screen");
}

TEST_F(SetupForm, F2SwitchesToMonochromeAndBack) {
  ScriptedRun colour = setup("");
  ScriptedRun mono = setup("F2");
  EXPECT_EQ(mono.exit_code, 254);
  expect_screen(mono.screen, "setup_mono.screen");
  EXPECT_NE(screen_row(mono.screen, 25).find("COLOR"), std::string::npos);
  EXPECT_NE(screen_row(colour.screen, 25).find("MONO"), std::string::npos);
  // Twice: back to the first display mode, the same screen as before.
  ScriptedRun twice = setup("F2 F2");
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(screen_row(twice.screen, row), screen_row(colour.screen, row)) << row;
    EXPECT_EQ(screen_row(twice.screen, 27 + row), screen_row(colour.screen, 27 + row)) << row;
  }
  // The mode is saved with the rest when setup is left.
  setup("F2 ESC \"Q\" ENTER");
  EXPECT_EQ(line_of("KINFO.DAT", 10), "Y");
}

struct BaseNameCase {
  const char* typed;
  const char* shown;  // in the field, and the first line of KINFO.DAT
};

TEST_F(SetupForm, TypedBaseNamesAreCleanedAndTheCursorStays) {
  const BaseNameCase cases[] = {
      {"my family.txt", "MY_FAMIL"},
      {"c:\\\\trees\\\\jonesfamily", "C:\\TREES\\JONESFAM"},
      {"smith", "SMITH"},
  };
  for (const BaseNameCase& c : cases) {
    copy_sample();
    ScriptedRun r = setup(std::string("\"") + c.typed + "\" ENTER");
    EXPECT_EQ(r.exit_code, 254);
    EXPECT_EQ(cells(r.screen, 10, 46, static_cast<int>(std::string(c.shown).size()) + 1),
              std::string(c.shown) + "_")
        << c.typed;
    EXPECT_EQ(cursor_of(r.screen), "cursor 46 10") << c.typed;  // still on the base name

    run(bin("knfaddr"), {}, std::string("\"S\" ENTER \"") + c.typed + "\" ENTER ESC \"Q\" ENTER");
    EXPECT_EQ(line_of("KINFO.DAT", 1), c.shown) << c.typed;
  }
}

TEST_F(SetupForm, NewTreeGetsDefaultHeadingsAndItsOwnSettingsFile) {
  ScriptedRun r = setup("\"newtree\" ENTER ESC \"Q\" ENTER");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(get("NEWTREE.DAT"), "CAUSE OF DEATH\r\nOCCUPATION\r\nCHURCH AFFILIATION\r\n\r\n\r\n\r\nY\r\n");
  EXPECT_EQ(line_of("KINFO.DAT", 1), "NEWTREE");
}

TEST_F(SetupForm, MovingBetweenFields) {
  const struct {
    const char* keys;
    const char* cursor;
  } cases[] = {
      {"", "cursor 46 10"},
      {"ENTER", "cursor 76 11"},
      {"\"my family\" ENTER ENTER", "cursor 76 11"},  // after the name change, ENTER moves on
      {"DOWN DOWN", "cursor 46 13"},
      {"RIGHT UP", "cursor 46 10"},
      {"UP LEFT", "cursor 46 10"},                     // the first field stays
      {"END", "cursor 46 22"},
      {"END ENTER", "cursor 46 22"},                   // ENTER on the last heading stays
      {"END DOWN RIGHT", "cursor 46 22"},
      {"END HOME", "cursor 46 10"},
      {"F8", "cursor 46 10"},
      {"F3", "cursor 46 10"},                          // other keys stay on the field
  };
  for (const auto& c : cases) {
    ScriptedRun r = setup(c.keys);
    EXPECT_EQ(r.exit_code, 254) << c.keys;
    EXPECT_EQ(cursor_of(r.screen), c.cursor) << c.keys;
  }
}

TEST_F(SetupForm, EveryWayOutSaves) {
  for (const char* leave : {"ESC", "PGUP", "PGDN"}) {
    copy_sample();
    // Date format to N, destination to NUL.
    ScriptedRun r = setup(std::string("ENTER \"n\" ENTER \"nul\" ") + leave + " \"Q\" ENTER");
    EXPECT_EQ(r.exit_code, 0) << leave;
    EXPECT_EQ(line_of("KINFO.DAT", 9), "N") << leave;
    EXPECT_EQ(line_of("KINFO.DAT", 11), "NUL") << leave;
    EXPECT_EQ(line_of("SAMPLE10.DAT", 7), "N") << leave;
  }
}

TEST_F(SetupForm, F8SavesAndStays) {
  ScriptedRun r = setup("ENTER ENTER \"prn\" F8");
  EXPECT_EQ(r.exit_code, 254);  // still in the form
  EXPECT_EQ(cursor_of(r.screen), "cursor 46 13");
  EXPECT_EQ(line_of("KINFO.DAT", 11), "PRN");
}

TEST_F(SetupForm, EmptiedBaseNameBecomesTheDefault) {
  // Backspace cannot empty a field, so the name is typed over with a blank:
  // a field holding only blanks is returned empty.
  // ESC leaves the form with the name empty: the form comes back with the
  // default name, which is adopted on the first key (ESC) and left on the
  // next.
  ScriptedRun shown = setup("\" \" ENTER ESC");
  EXPECT_EQ(cells(shown.screen, 10, 46, 9), "SAMPLE10_");
  EXPECT_EQ(cursor_of(shown.screen), "cursor 46 10");
  ScriptedRun r = setup("\" \" ENTER ESC ESC ESC \"Q\" ENTER");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(line_of("KINFO.DAT", 1), "SAMPLE10");
  EXPECT_EQ(line_of("KINFO.DAT", 3), "CAUSE OF DEATH");
}

}  // namespace

namespace {

TEST_F(SetupForm, F1ShowsTheSetupHelpAndComesBack) {
  ScriptedRun colour = setup("");
  ScriptedRun help = setup("F1");
  EXPECT_EQ(help.exit_code, 254);
  EXPECT_TRUE(screen_shows(help.screen, "SETUP INFORMATION - HELP"));
  ScriptedRun back = setup("F1 ESC");
  EXPECT_EQ(cursor_of(back.screen), "cursor 46 10");
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(screen_row(back.screen, row), screen_row(colour.screen, row)) << row;
  }
}

}  // namespace
