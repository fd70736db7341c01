// Undo and the tree lock as a user meets them: each kind of change made by
// the real programs from key scripts, then undone with item 7 of kinfolio
// (a run of its own, so after the program that changed the tree has
// ended), every data file byte for byte as before, and the undo undone; the
// UNDO CHANGES window; a second program on a tree that another holds.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "tests/scripted_run.h"

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

struct UserAction {
  const char* name;
  const char* program;
  const char* keys;
  int exit_code;
  const char* description;  // how the history names the change
  void (*prepare)(const fs::path& work) = nullptr;
};

void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void replace_in(const fs::path& path, const std::string& from, const std::string& to) {
  std::string bytes = slurp(path);
  size_t at = bytes.find(from);
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  write(path, bytes);
}

const std::vector<UserAction>& user_actions() {
  static const std::vector<UserAction> actions = {
      {"name list save", "knfaddr", "\"1\" ENTER F2 \"Changed NAME\" F8 ESC ESC \"Q\" ENTER", 1, "NAME LIST: SAVE"},
      {"person deletion", "knfaddr", "\"1\" ENTER F2 DOWN SPACE ENTER F8 ESC ESC \"Q\" ENTER", 1,
       "DELETE PERSON 2 Martha Ellen TOLLAND"},
      {"name list sort", "knfaddr", "\"1\" ENTER F2 F4 F2 ESC ESC \"Q\" ENTER", 0, "SORT NAME LIST BY SURNAME"},
      {"flags cleared", "knfaddr", "\"1\" ENTER F2 F5 F2 ENTER ENTER ESC ESC ESC \"Q\" ENTER", 0, "CLEAR FLAGS"},
      {"flags set", "knfaddr", "\"1\" ENTER F2 F5 \"5\" F3 ESC ESC ESC \"Q\" ENTER", 0,
       "SET FLAG x: FAMILY OF 5 William Josiah ASHBURN"},
      {"new person", "knfaddr", "\"1\" ENTER \"Nora NEWCOMB\" ENTER ENTER ESC \"Q\" ENTER", 1,
       "ADD PERSON 41 Nora NEWCOMB"},
      {"address book save", "knfaddr", "\"1\" ENTER \"Josiah ASHBURN\" ENTER TAB \"12 Main St\" F8 ESC \"Q\" ENTER",
       1, "ADDRESS BOOK: SAVE 1"},
      {"date conversion", "knfutil", "\"7\" ENTER ENTER \"Q\" ENTER", 0, "CONVERT DATES TO dd MMM yyyy"},
      {"name conversion", "knfutil", "\"8\" ENTER \"2\" ENTER ENTER \"Q\" ENTER", 0,
       "CONVERT NAMES TO ALL UPPER CASE"},
      {"sex flags", "knfutil", "\"13\" ENTER ENTER \"Q\" ENTER", 0, "UPDATE SEX FLAGS",
       [](const fs::path& w) { replace_in(w / "SAMPLE10.GEN", "PNEUMONIA|FARMER|METHODIST|||M", "PNEUMONIA|FARMER|METHODIST|||"); }},
      {"biography import", "knfutil", "\"10\" ENTER \"notes.txt\" ENTER \"3\" ENTER ENTER ENTER ENTER ENTER ESC \"Q\" ENTER",
       0, "IMPORT BIOGRAPHY 3 FROM NOTES.TXT",
       [](const fs::path& w) { write(w / "NOTES.TXT", "A first line.\r\nA second line.\r\n"); }},
      {"birth date update", "kinfolio", "\"2\" ENTER \"11\" ENTER ENTER ENTER \"Q\" ENTER", 0, "UPDATE BIRTH DATES",
       [](const fs::path& w) { replace_in(w / "SAMPLE10.NAM", "Josiah ASHBURN|1|c1842|", "Josiah ASHBURN|1||"); }},
      {"redundant entries", "kinfolio", "\"2\" ENTER \"12\" ENTER \"Y\" ENTER ENTER \"Q\" ENTER", 0,
       "REMOVE 2 REDUNDANT ENTRIES",
       [](const fs::path& w) {
         std::ofstream(w / "SAMPLE10.GEN", std::ios::binary | std::ios::app)
             << "999|1900|||||||||||||||||||||||M\r\n";
         std::ofstream(w / "SAMPLE10.BIO", std::ios::binary | std::ios::app) << "\r\n|999\r\nNobody.\r\n|\r\n";
       }},
      {"marriage removed", "kinfolio",
       "\"3\" ENTER \"1\" ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER \" \" ENTER F8 ESC \"Q\" ENTER", 0,
       "FAMILY RECORDS: SAVE 1"},
      {"merge persons", "kinfolio",
       "\"5\" ENTER F3 \"38\" ENTER ENTER ENTER \"35\" ENTER ENTER ENTER ENTER F8 \"Y\" ENTER ESC \"Q\" ENTER", 0,
       "MERGE PERSONS: #35 INTO #38 Thomas Henry ASHBURN"},
      {"family records save", "kinfolio", "\"3\" ENTER \"1\" ENTER ENTER \"c1843\" F8 ESC \"Q\" ENTER", 0,
       "FAMILY RECORDS: SAVE 1"},
  };
  return actions;
}

void PrintTo(const UserAction& action, std::ostream* out) { *out << action.name; }

class UndoTest : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    copy_sample();
    // Reports into a file, so that none waits for keys on the screen.
    replace_in(work_ / "KINFO.DAT", "SCREEN\r\n", "REPORT.TXT\r\n");
  }
  // The tree's data files as they are.
  Files tree() const {
    Files files;
    for (const char* extension : {"NAM", "GEN", "ADR", "BIO", "REF", "DAT"}) {
      std::string name = std::string("SAMPLE10.") + extension;
      if (exists(name)) files[name] = get(name);
    }
    return files;
  }
  ScriptedRun scripted(const char* program, const std::string& keys) {
    return run(bin(program), {}, keys, {{"KINFOLIO_TODAY", "2026-12-16"}});
  }
  // Undoes the newest change with item 7: ENTER on the bar, Y, ENTER.
  ScriptedRun undo_newest() { return scripted("kinfolio", "\"7\" ENTER ENTER \"Y\" ENTER ESC \"Q\" ENTER"); }
  // The list of the window, rows 6 to `last` (19), as text between the frame.
  std::vector<std::string> window_rows(const std::string& screen, int last = 19) {
    std::vector<std::string> rows;
    for (int row = 6; row <= last; ++row) {
      std::string text = cells(screen, row, 8, 68);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      if (!text.empty()) rows.push_back(text);
    }
    return rows;
  }
};

class EveryUserAction : public UndoTest, public ::testing::WithParamInterface<UserAction> {};

TEST_P(EveryUserAction, IsOneChangeUndoneByteForByteAndTheUndoToo) {
  const UserAction& action = GetParam();
  if (action.prepare) action.prepare(work_);
  const Files before = tree();
  ASSERT_EQ(scripted(action.program, action.keys).exit_code, action.exit_code);
  const Files after = tree();
  ASSERT_NE(before, after) << "the keys changed nothing";

  ScriptedRun window = scripted("kinfolio", "\"7\" ENTER");
  EXPECT_EQ(window.exit_code, 254);
  EXPECT_EQ(window_rows(window.screen),
            std::vector<std::string>{std::string("2026-12-16 00:00  ") + action.description});

  ASSERT_EQ(undo_newest().exit_code, 0);
  EXPECT_EQ(tree(), before);
  ASSERT_EQ(undo_newest().exit_code, 0);
  EXPECT_EQ(tree(), after);
  EXPECT_FALSE(exists("SAMPLE10.LCK"));
}

INSTANTIATE_TEST_SUITE_P(Actions, EveryUserAction, ::testing::ValuesIn(user_actions()),
                         [](const ::testing::TestParamInfo<UserAction>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST_F(UndoTest, TheWindowListsNewestFirstAndUndoesBackToTheRowChosen) {
  const Files start = tree();
  ASSERT_EQ(scripted("knfutil", "\"7\" ENTER ENTER \"Q\" ENTER").exit_code, 0);
  const Files dates = tree();
  ASSERT_EQ(scripted("knfutil", "\"8\" ENTER \"2\" ENTER ENTER \"Q\" ENTER").exit_code, 0);

  // The bar on the newest; DOWN to the older one; the question for two.
  ScriptedRun r = scripted("kinfolio", "\"7\" ENTER DOWN ENTER");
  EXPECT_EQ(r.exit_code, 254);
  // (The question's box covers the rows from 9 on.)
  EXPECT_EQ(window_rows(r.screen, 8), (std::vector<std::string>{"2026-12-16 00:00  CONVERT NAMES TO ALL UPPER CASE",
                                                                "2026-12-16 00:00  CONVERT DATES TO dd MMM yyyy"}));
  EXPECT_TRUE(screen_shows(r.screen, "UNDO 2 CHANGES?"));
  EXPECT_TRUE(screen_shows(r.screen, "BACK TO BEFORE 2026-12-16 00:00:"));

  // N (the answer as it stands) changes nothing; ESC leaves the window.
  r = scripted("kinfolio", "\"7\" ENTER DOWN ENTER ENTER ESC \"Q\" ENTER");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(screen_shows(r.screen, "2 UTILITIES"));  // back at the main menu... and out
  EXPECT_NE(tree(), dates);

  // The newest only, then both: each undo on top of the list.
  ASSERT_EQ(undo_newest().exit_code, 0);
  EXPECT_EQ(tree(), dates);
  r = scripted("kinfolio", "\"7\" ENTER END ENTER \"Y\" ENTER");
  EXPECT_EQ(r.exit_code, 254);
  EXPECT_EQ(tree(), start);
  std::vector<std::string> rows = window_rows(r.screen);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "2026-12-16 00:00  UNDO 3 CHANGES: CONVERT DATES TO dd MMM yyyy");
  EXPECT_EQ(attribute_at(r.screen, 10, 6), 0x70);  // the bar on the newest
  EXPECT_EQ(attribute_at(r.screen, 10, 7), 0x1F);
}

TEST_F(UndoTest, AnEmptyHistorySaysSoAndEnterDoesNothing) {
  ScriptedRun r = scripted("kinfolio", "\"7\" ENTER ENTER");
  EXPECT_EQ(r.exit_code, 254);
  EXPECT_EQ(window_rows(r.screen), std::vector<std::string>{"NO CHANGES KEPT FOR THIS TREE"});
  EXPECT_TRUE(screen_shows(r.screen, "UNDO CHANGES: SAMPLE10"));
}

// Another program holds the tree: started here as hold_tree, which keeps it
// until its standard input closes (or it is killed).
class SecondProgram : public UndoTest {
 protected:
  void TearDown() override {
    stop_holder(true);
    UndoTest::TearDown();
  }
  void start_holder() {
    int to_child[2], from_child[2];
    ASSERT_EQ(pipe(to_child), 0);
    ASSERT_EQ(pipe(from_child), 0);
    holder_ = fork();
    if (holder_ == 0) {
      dup2(to_child[0], STDIN_FILENO);
      dup2(from_child[1], STDOUT_FILENO);
      close(to_child[1]);
      close(from_child[0]);
      if (chdir(work_.c_str()) != 0) _exit(126);
      std::string tool = bin("hold_tree");
      execl(tool.c_str(), tool.c_str(), "SAMPLE10", "KNFADDR", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    holder_input_ = to_child[1];
    char said[16] = "";
    ASSERT_GT(read(from_child[0], said, sizeof said - 1), 0);
    close(from_child[0]);
    ASSERT_EQ(std::string(said), "HELD\n");
  }
  void stop_holder(bool kill_it) {
    if (holder_ <= 0) return;
    if (kill_it) kill(holder_, SIGKILL);
    close(holder_input_);
    waitpid(holder_, nullptr, 0);
    holder_ = 0;
  }
  pid_t holder_ = 0;
  int holder_input_ = -1;
};

TEST_F(SecondProgram, IsRefusedWhileTheFirstHoldsTheTreeAndWorksAfterItEndsOrDies) {
  const char* save = "\"1\" ENTER F2 \"Changed NAME\" F8";
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "ended");
    ASSERT_EQ(scripted("knfutil", "\"7\" ENTER ENTER \"Q\" ENTER").exit_code, 0);  // a change to undo
    start_holder();
    const Files before = tree();
    ScriptedRun r = scripted("knfaddr", save);  // the script ends at the refusal
    EXPECT_EQ(r.exit_code, 254);
    EXPECT_TRUE(screen_shows(r.screen, "TREE IN USE")) << r.screen;
    EXPECT_TRUE(screen_shows(r.screen, "SAMPLE10.NAM"));
    EXPECT_EQ(tree(), before);
    // The notice came first, once, in the alert box: its bell.
    EXPECT_EQ(screen_row(r.screen, 27), "bells 2");
    // Started by kinfolio, which has said it already, knfaddr says it no
    // more: two bells, kinfolio's notice and knfaddr's refusal (kinfolio
    // shows its menu again when knfaddr has ended).
    r = scripted("kinfolio", std::string("\"1\" ENTER ") + save);
    EXPECT_EQ(r.exit_code, 254);
    EXPECT_EQ(screen_row(r.screen, 27), "bells 2");
    EXPECT_EQ(tree(), before);
    // kinfolio reads the tree too, and its undo is refused.
    r = scripted("kinfolio", "\"7\" ENTER ENTER \"Y\" ENTER");
    EXPECT_TRUE(screen_shows(r.screen, "TREE IN USE")) << r.screen;
    EXPECT_TRUE(screen_shows(r.screen, "CONVERT DATES"));
    EXPECT_EQ(tree(), before);

    stop_holder(killed);
    r = scripted("knfaddr", std::string(save) + " ESC ESC \"Q\" ENTER");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(tree(), before);
    EXPECT_EQ(screen_row(r.screen, 27), "bells 0");
    EXPECT_FALSE(exists("SAMPLE10.LCK"));
    fs::remove_all(work_ / "SAMPLE10.HIS");
    copy_sample();
  }
}

TEST_F(SecondProgram, KinfolioHoldsTheTreeForTheProgramsItStarts) {
  // While knfaddr, started by kinfolio, waits for a key, the lock names
  // kinfolio; knfaddr saves under it.
  ScriptedRun r = scripted("kinfolio", "\"1\" ENTER \"1\" ENTER F2 \"Changed NAME\" F8");
  EXPECT_EQ(r.exit_code, 254);
  EXPECT_FALSE(screen_shows(r.screen, "TREE IN USE"));
  EXPECT_NE(get("SAMPLE10.NAM").find("Changed NAME"), std::string::npos);
}

}  // namespace
