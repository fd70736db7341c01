// knfaddr's menu in scripted mode: the screen, the selection field's rules,
// the mode words and the exit codes.
#include <string>
#include <vector>

#include "tests/scripted_run.h"

namespace {

class KnfaddrShell : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    copy_sample();
  }
  ScriptedRun knfaddr(const std::string& keys, const std::vector<std::string>& args = {}) {
    return run(bin("knfaddr"), args, keys);
  }
};

TEST_F(KnfaddrShell, MenuScreenInColour) {
  ScriptedRun r = knfaddr("");
  EXPECT_EQ(r.exit_code, 254);  // the script ended while the menu waited
  expect_screen(r.screen, "knfaddr_menu.screen");
}

TEST_F(KnfaddrShell, MenuScreenInMonochrome) {
  std::string config = get("KINFO.DAT");
  size_t mono = config.find("N\r\nSCREEN");  // the monochrome line before the destination
  ASSERT_NE(mono, std::string::npos);
  config[mono] = 'Y';
  put("KINFO.DAT", config);
  ScriptedRun r = knfaddr("");
  EXPECT_EQ(r.exit_code, 254);
  expect_screen(r.screen, "knfaddr_menu_mono.screen");
}

struct ExitCase {
  const char* keys;
  int exit_code;
};

TEST_F(KnfaddrShell, LeavingTheMenu) {
  const ExitCase cases[] = {
      {"\"Q\" ENTER", 0},
      {"\"q\" ENTER", 0},                 // upper-cased while typed
      {"ESC", 0},
      {"\"1\" ESC", 0},                   // ESC wins over a typed item
      {"\"quit\" ENTER", 0},              // only the first character counts
      {"\"0\" ENTER \"Q\" ENTER", 0},     // no such item: menu again
      {"\"5\" ENTER \"Q\" ENTER", 0},
      {"\"99\" ENTER \"Q\" ENTER", 0},
      {"\"X\" ENTER \"Q\" ENTER", 0},
      {"ENTER ENTER \"Q\" ENTER", 0},     // empty entries are asked again
      {"\" Q\" ENTER ESC", 0},            // a leading blank is no selection
      {"\"3\" ENTER ESC", 103},           // label questions left with ESC
      {"\"03\" ENTER ESC", 103},
      {"\"3X\" ENTER ESC", 103},
      {"\"4\" ENTER ESC", 104},
  };
  for (const ExitCase& c : cases) {
    ScriptedRun r = knfaddr(c.keys);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.keys;
  }
}

TEST_F(KnfaddrShell, EmptyOrBlankEntriesAreAskedAgainInTheField) {
  ScriptedRun first = knfaddr("");
  ScriptedRun after = knfaddr("ENTER ENTER \" \" ENTER");
  EXPECT_EQ(after.exit_code, 254);
  EXPECT_EQ(cursor_of(after.screen), "cursor 48 22");
  // Same cells as the first showing (the bells differ: none are rung here).
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(screen_row(after.screen, row), screen_row(first.screen, row)) << row;
    EXPECT_EQ(screen_row(after.screen, 27 + row), screen_row(first.screen, 27 + row)) << row;
  }
}

TEST_F(KnfaddrShell, LeadingZeroAndTrailingLetterActAsTheItem) {
  // Item 4 asks its first question on a cleared screen; 04 and 4X do the same.
  ScriptedRun item = knfaddr("\"4\" ENTER");
  EXPECT_EQ(item.exit_code, 254);
  EXPECT_TRUE(screen_shows(item.screen, "Do you wish to include all names?"));
  for (const char* keys : {"\"04\" ENTER", "\"4X\" ENTER"}) {
    ScriptedRun r = knfaddr(keys);
    EXPECT_EQ(r.screen, item.screen) << keys;
  }
}

TEST_F(KnfaddrShell, LowerCaseSOpensSetup) {
  ScriptedRun upper = knfaddr("\"S\" ENTER");
  ScriptedRun lower = knfaddr("\"s\" ENTER");
  EXPECT_TRUE(screen_shows(upper.screen, "SETUP INFORMATION"));
  EXPECT_EQ(lower.screen, upper.screen);
}

TEST_F(KnfaddrShell, ItemThreeWritesTheLabelFileAndEndsWith103) {
  ScriptedRun r = knfaddr("\"3\" ENTER ENTER ENTER");
  EXPECT_EQ(r.exit_code, 103);
  std::string labels = get("ADDRBOOK.TMP");
  EXPECT_NE(labels.find("Voss"), std::string::npos);
  EXPECT_NE(labels.find("\r\n"), std::string::npos);
}

TEST_F(KnfaddrShell, ExitCodeTellsWhetherTheDataChanged) {
  // Opening the editor and leaving it changes nothing: 0.
  EXPECT_EQ(knfaddr("\"1\" ENTER ESC \"Q\" ENTER").exit_code, 0);
  // A new name typed in the editor adds a person to the name list: 1.
  ScriptedRun r = knfaddr("\"1\" ENTER \"Zed NEWMAN\" ENTER F8 ESC \"Q\" ENTER");
  EXPECT_EQ(r.exit_code, 1);
  std::string names = get("SAMPLE10.NAM");
  EXPECT_NE(names.find("Zed NEWMAN|41||\r\n"), std::string::npos);
}

struct ModeCase {
  std::vector<std::string> args;
  bool temp_file_deleted;
};

TEST_F(KnfaddrShell, ModeWordsAndTheTemporaryFile) {
  const ModeCase cases[] = {
      {{"LABELS"}, true},
      {{"ADDRESS"}, true},
      {{"OTHER"}, true},           // any single word deletes the file
      {{"labels"}, true},          // ... including a lower-case one, as another word
      {{}, false},
      {{"LABELS", "X"}, false},    // two arguments are ignored
  };
  for (const ModeCase& c : cases) {
    put("ADDRBOOK.TMP", "");  // no lines: nothing to print
    // ESC answers the second phase's first question, or leaves the menu at
    // once when there is no second phase.
    ScriptedRun r = knfaddr("ESC \"Q\" ENTER", c.args);
    std::string shown = c.args.empty() ? "(none)" : c.args[0] + (c.args.size() > 1 ? " +" : "");
    EXPECT_EQ(exists("ADDRBOOK.TMP"), !c.temp_file_deleted) << shown;
    // The second phase never ends the program: Q at the menu gives 0.
    EXPECT_EQ(r.exit_code, 0) << shown;
  }
}

TEST_F(KnfaddrShell, SecondPhaseWithoutTheFileShowsTheMenuAgain) {
  // The second phase reports the missing file and waits for ENTER.
  ScriptedRun report = knfaddr("", {"LABELS"});
  EXPECT_EQ(report.exit_code, 254);
  EXPECT_TRUE(screen_shows(report.screen, "ADDRBOOK.TMP"));
  ScriptedRun r = knfaddr("ENTER", {"LABELS"});
  EXPECT_EQ(r.exit_code, 254);
  EXPECT_TRUE(screen_shows(r.screen, "3 PRINT MULTIPLE ADDRESS LABELS"));
  EXPECT_EQ(cursor_of(r.screen), "cursor 48 22");
}

}  // namespace
