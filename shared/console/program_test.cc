// Program start and end: the screen file, the inherited key script and
// screen, the exit code of a used-up script, finding and running programs.
#include "shared/console/program.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shared/console/screen.h"
#include "shared/data/temp_files.h"

namespace fs = std::filesystem;

namespace {

// The tool program that these tests run as a child of the suite.
std::string tool_path() { return std::string(KINFOLIO_TEST_BIN_DIR) + "/script_keys"; }

std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string repeat(const std::string& unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void start_program_named(const char* name) {
  std::string copy = name;
  char* argv[2];
  argv[0] = copy.data();
  argv[1] = nullptr;
  program_start(1, argv);
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_screen();
    scratch_ = fs::temp_directory_path() /
               ("knf_program_test_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(scratch_);
    screen_file_ = (scratch_ / "screen.txt").string();
  }
  void TearDown() override {
    unsetenv("KINFOLIO_SCREEN");
    use_key_script("");
    fs::remove_all(scratch_);
  }
  // Runs the tool as a child of this test process, which plays the parent.
  int run_tool(std::vector<std::string> args) {
    EXPECT_TRUE(fs::exists(tool_path())) << "the script_keys tool is not built";
    args.insert(args.begin(), tool_path());
    setenv("KINFOLIO_SCREEN", screen_file_.c_str(), 1);
    int code = run_suite_program(tool_path(), args);
    unsetenv("KINFOLIO_SCREEN");
    return code;
  }
  fs::path scratch_;
  std::string screen_file_;
};

TEST_F(ProgramTest, ScreenFileFormat) {
  EXPECT_EXIT(
      {
        setenv("KINFOLIO_SCREEN", screen_file_.c_str(), 1);
        set_text_attribute(0x1F);
        console_write("\xC9\xCD\xBB Hello");
        put_cell(80, 25, 0x01, 0xCE);
        sound_bell();
        goto_xy(7, 3);
        program_exit(3);
      },
      ::testing::ExitedWithCode(3), "");
  std::vector<std::string> lines = read_lines(screen_file_);
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[0], "╔═╗ Hello" + std::string(71, ' '));
  EXPECT_EQ(lines[1], std::string(80, ' '));
  EXPECT_EQ(lines[24], std::string(79, ' ') + "☺");
  EXPECT_EQ(lines[25], "cursor 7 3");
  EXPECT_EQ(lines[26], "bells 1");
  EXPECT_EQ(lines[27], repeat("1F", 9) + repeat("07", 71));
  EXPECT_EQ(lines[51], repeat("07", 79) + "CE");
}

TEST_F(ProgramTest, UsedUpScriptEndsTheProgramWith254AndWritesTheScreen) {
  use_key_script("\"ab\"");
  EXPECT_EQ(run_tool({"5"}), EXIT_SCRIPT_EXHAUSTED);
  std::vector<std::string> lines = read_lines(screen_file_);
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(trimmed(lines[0]), "97 98");
}

TEST_F(ProgramTest, ChildContinuesTheScriptAndParentContinuesAfterIt) {
  // The parent reads "a", the child "b" and "c" (stopping inside a quoted
  // text), the parent goes on with "d" and ENTER.
  use_key_script("\"a\" \"b\" \"cd\" ENTER");
  EXPECT_EQ(read_key(), 'a');
  EXPECT_EQ(run_tool({"2"}), 'c');
  EXPECT_EQ(read_key(), 'd');
  EXPECT_EQ(read_key(), 13);
  EXPECT_EQ(poll_key(), 0);
}

TEST_F(ProgramTest, KeyReadAheadByPollGoesToTheChild) {
  use_key_script("ENTER \"xy\" F1");
  EXPECT_EQ(poll_key(), 0);  // reads ENTER ahead, leaves it
  EXPECT_EQ(run_tool({"2"}), 'x');
  EXPECT_EQ(read_key(), 'y');
  EXPECT_EQ(read_key(), 210);
}

TEST_F(ProgramTest, GrandchildSharesTheScriptToo) {
  // Child reads 1 key, runs a grandchild that reads 2, then reads 1 more.
  use_key_script("\"1\" \"2\" \"3\" \"4\" \"5\"");
  EXPECT_EQ(run_tool({"1", "2"}), '4');
  EXPECT_EQ(read_key(), '5');
  std::vector<std::string> lines = read_lines(screen_file_);
  ASSERT_EQ(lines.size(), 52u);
  // The child's screen: its own codes, the grandchild's exit code (51).
  EXPECT_EQ(trimmed(lines[0]), "49 child 51 52");
}

TEST_F(ProgramTest, ChildStartsWithTheParentScreenAndGivesBackBells) {
  goto_xy(1, 10);
  set_text_attribute(0x4E);
  console_write("PARENT SCREEN");
  sound_bell();
  use_key_script("\"a\"");
  EXPECT_EQ(run_tool({"1"}), 'a');
  std::vector<std::string> lines = read_lines(screen_file_);
  ASSERT_EQ(lines.size(), 52u);
  // The child wrote at the parent's cursor, in the parent's attribute.
  EXPECT_EQ(trimmed(lines[9]), "PARENT SCREEN97");
  EXPECT_EQ(lines[25], "cursor 17 10");
  EXPECT_EQ(lines[36].substr(0, 6), "4E4E4E");
  EXPECT_EQ(bell_count, 1);
  // The parent's own screen is as it was.
  EXPECT_EQ(trimmed(screen_row_text(10)), "PARENT SCREEN");
}

TEST_F(ProgramTest, StrayHandOverVariableNeverOverwritesAFile) {
  fs::path data = scratch_ / "JONES.NAM";
  std::ofstream(data) << "1|JONES, ANN|\n";
  fs::path keys = scratch_ / "keys.txt";
  std::ofstream(keys) << "ENTER";
  EXPECT_EXIT(
      {
        setenv("KINFOLIO_KEYS", keys.c_str(), 1);
        setenv("KINFOLIO_PARENT_SCREEN", data.c_str(), 1);
        start_program_named("stray");
        console_write("drawn");
        program_exit(read_key() == 13 ? 7 : 1);
      },
      ::testing::ExitedWithCode(7), "");
  std::ifstream in(data);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "1|JONES, ANN|\n");
}

TEST_F(ProgramTest, HandOverFileIsRemovedAfterTheChildAndWhenASignalEndsTheParent) {
  const char* tmp = std::getenv("TMPDIR");
  std::string saved = tmp != nullptr ? tmp : "";
  fs::path hand_overs = scratch_ / "tmp";
  fs::create_directories(hand_overs);
  setenv("TMPDIR", hand_overs.c_str(), 1);
  use_key_script("\"a\"");
  EXPECT_EQ(run_tool({"1"}), 'a');
  EXPECT_TRUE(fs::is_empty(hand_overs));
  EXPECT_EQ(temporary_file_count(), 0);

  // The child sends the parent SIGTERM: the parent passes it on, waits for
  // the child, and removes the hand-over file with its temporary files.
  fs::path keys = scratch_ / "keys.txt";
  std::ofstream(keys) << "ENTER";
  EXPECT_EXIT(
      {
        setenv("KINFOLIO_KEYS", keys.c_str(), 1);
        start_program_named("parent");
        run_suite_program(tool_path(), {tool_path(), "end-parent"});
        program_exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_TRUE(fs::is_empty(hand_overs));
  if (tmp != nullptr) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

TEST_F(ProgramTest, RunFailures) {
  EXPECT_EQ(run_suite_program((scratch_ / "missing").string(), {}), -1);
  EXPECT_EQ(run_suite_program("", {}), -1);
  use_key_script("");
  EXPECT_EQ(run_tool({"signal"}), -1);  // died by a signal
  fs::path not_executable = scratch_ / "plain";
  std::ofstream(not_executable) << "x";
  EXPECT_EQ(run_suite_program(not_executable.string(), {}), -1);
}

TEST_F(ProgramTest, FindsProgramsBesideThisOneThenOnPathNeverInTheWorkingDirectory) {
  EXPECT_EQ(find_suite_program("script_keys"), tool_path());  // beside console_tests

  fs::path dir = scratch_ / "bin";
  fs::create_directories(dir);
  fs::path program = dir / "knf_only_here";
  std::ofstream(program) << "#!/bin/sh\n";
  fs::permissions(program, fs::perms::owner_all);
  const char* old_path = std::getenv("PATH");
  std::string saved = old_path != nullptr ? old_path : "";

  setenv("PATH", ("/nonexistent:" + dir.string()).c_str(), 1);
  EXPECT_EQ(find_suite_program("knf_only_here"), program.string());

  // The working directory holds it, PATH names it only relatively or emptily.
  fs::path old_cwd = fs::current_path();
  fs::current_path(dir);
  setenv("PATH", ".::bin", 1);
  EXPECT_EQ(find_suite_program("knf_only_here"), "");
  fs::current_path(old_cwd);

  EXPECT_EQ(find_suite_program("../bin/knf_only_here"), "");
  EXPECT_EQ(find_suite_program(""), "");
  setenv("PATH", saved.c_str(), 1);
}

}  // namespace
