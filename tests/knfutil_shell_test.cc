// knfutil's menu in scripted mode: the screen, the selection field's rules,
// the follow-up codes and the BRANCH mode word.
#include <set>
#include <string>
#include <vector>

#include "tests/scripted_run.h"

namespace {

class KnfutilShell : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    copy_sample();
  }
  ScriptedRun knfutil(const std::string& keys, const std::vector<std::string>& args = {}) {
    return run(bin("knfutil"), args, keys);
  }
  const std::vector<std::string> split_files_{"NAME.TMP", "BIO.TMP",   "GEN.TMP", "REF.TMP",
                                              "NAMES.TMP", "NAME1.TMP", "ADR.TMP"};
};

TEST_F(KnfutilShell, MenuScreen) {
  ScriptedRun r = knfutil("");
  EXPECT_EQ(r.exit_code, 254);
  expect_screen(r.screen, "knfutil_menu.screen");
}

struct ExitCase {
  const char* keys;
  int exit_code;
};

TEST_F(KnfutilShell, SelectionsAndExitCodes) {
  const ExitCase cases[] = {
      {"\"Q\" ENTER", 0},
      {"\"q\" ENTER", 0},
      {"ESC", 0},
      {"\"5\" ENTER", 105},
      {"\"05\" ENTER", 105},
      {"\"5X\" ENTER", 105},
      {"\"6\" ENTER", 106},
      {"\"11\" ENTER", 111},
      {"\"12\" ENTER", 112},
      {"\"0\" ENTER \"6\" ENTER", 106},    // redraw, then the next selection
      {"\"14\" ENTER \"6\" ENTER", 106},
      {"\"99\" ENTER \"6\" ENTER", 106},
      {"ENTER \" \" ENTER \"6\" ENTER", 106},
      {"\"1\" ENTER ESC \"6\" ENTER", 106},  // the combine left with ESC
      {"\"01\" ENTER ESC \"6\" ENTER", 106},
      {"\"1X\" ENTER ESC \"6\" ENTER", 106},
      {"\"2\" ENTER ESC \"Q\" ENTER", 0},    // a split that did not run gives no 102
      // Each job left with ESC at its first question; the sample tree's sex
      // flags need no question.
      {"\"4\" ENTER ESC \"7\" ENTER ESC \"8\" ENTER ESC \"9\" ENTER ESC \"10\" ENTER ESC "
       "\"13\" ENTER ESC", 0},
  };
  for (const ExitCase& c : cases) {
    ScriptedRun r = knfutil(c.keys);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.keys;
  }
}

TEST_F(KnfutilShell, SearchFilesRunsTheDataSearchAndComesBack) {
  ScriptedRun search = knfutil("\"3\" ENTER");
  EXPECT_EQ(search.exit_code, 254);
  EXPECT_TRUE(screen_shows(search.screen, "SEARCH DATA FILES"));
  // ESC leaves the search: the menu asks again (Q would have ended the program).
  ScriptedRun back = knfutil("\"3\" ENTER ESC");
  EXPECT_EQ(back.exit_code, 254);
  EXPECT_FALSE(screen_shows(back.screen, "SEARCH DATA FILES"));
  EXPECT_TRUE(screen_shows(back.screen, "3 SEARCH FILES"));
  EXPECT_EQ(cursor_of(back.screen), "cursor 48 22");
}

TEST_F(KnfutilShell, EmptyEnterKeepsTheCursorInTheField) {
  ScriptedRun first = knfutil("");
  ScriptedRun r = knfutil("ENTER ENTER");
  EXPECT_EQ(cursor_of(r.screen), "cursor 48 22");
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(screen_row(r.screen, row), screen_row(first.screen, row)) << row;
  }
}

TEST_F(KnfutilShell, ModeWordBranchClearsTheSplitFiles) {
  // The current tree exists, so the second phase refuses to write over it
  // (ENTER after its message) before the files are cleared.
  const struct {
    std::vector<std::string> args;
    bool deleted;
    const char* keys;
  } cases[] = {
      {{"BRANCH"}, true, "ENTER \"Q\" ENTER"},
      {{"branch"}, false, "\"Q\" ENTER"},
      {{"BRANCH", "X"}, false, "\"Q\" ENTER"},
      {{"OTHER"}, false, "\"Q\" ENTER"},
      {{}, false, "\"Q\" ENTER"},
  };
  const std::string sample_names = get("SAMPLE10.NAM");
  for (const auto& c : cases) {
    for (const std::string& name : split_files_) put(name, "x\r\n");
    ScriptedRun r = knfutil(c.keys, c.args);
    EXPECT_EQ(get("SAMPLE10.NAM"), sample_names);
    EXPECT_EQ(r.exit_code, 0);
    for (const std::string& name : split_files_) {
      EXPECT_EQ(exists(name), !c.deleted) << name << " after " << c.args.size() << " args";
    }
  }
}

TEST_F(KnfutilShell, BranchWithoutTheFilesStillShowsTheMenu) {
  // The configuration names a new tree, as the first phase leaves it. The
  // keep-numbers question (ENTER), the missing NAME.TMP reported (ENTER) and
  // the stop (ENTER); then the menu.
  std::string configuration = get("KINFO.DAT");
  put("KINFO.DAT", "NEWTREE" + configuration.substr(configuration.find("\r\n")));
  ScriptedRun r = knfutil("ENTER ENTER ENTER", {"BRANCH"});
  EXPECT_EQ(r.exit_code, 254);
  EXPECT_TRUE(screen_shows(r.screen, "MISCELLANEOUS UTILITIES"));
  EXPECT_FALSE(exists("NEWTREE.NAM"));
}

TEST_F(KnfutilShell, SetupFromTheMenuComesBackToIt) {
  ScriptedRun r = knfutil("\"s\" ENTER ESC");
  EXPECT_EQ(r.exit_code, 254);
  EXPECT_TRUE(screen_shows(r.screen, "MISCELLANEOUS UTILITIES"));
  EXPECT_EQ(cursor_of(r.screen), "cursor 48 22");
}

class KnfgedModeWords : public ScriptedProgramTest {};

TEST_F(KnfgedModeWords, EveryWordEndsWithZeroAndLeavesTheFilesAlone) {
  // Words that name no job (the jobs have tests of their own): nothing asks
  // for a key (an empty script would end the program with 254) and no file
  // appears or goes.
  copy_sample();
  auto listing = [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(work_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  };
  std::set<std::string> before = listing();
  const std::vector<std::vector<std::string>> cases = {
      {"export"}, {"import"}, {"OTHER"}, {}, {"EXPORT", "IMPORT"},
  };
  for (const auto& args : cases) {
    ScriptedRun r = run(bin("knfged"), args, "");
    EXPECT_EQ(r.exit_code, 0) << (args.empty() ? "(none)" : args[0]);
    EXPECT_EQ(listing(), before);
  }
}

}  // namespace
