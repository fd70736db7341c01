// Running the suite's programs from key scripts in a scratch directory, and
// comparing the screens they leave with expected screen pictures.
//
// Each test gets a scratch directory with a `work` folder (the programs'
// working directory, holding a copy of the sample tree unless the test says
// otherwise); the key script and the screen file live beside it, so they are
// never mistaken for data. Expected screens are text fixtures in
// tests/fixtures: 25 text rows, the cursor, the bells and 25 rows of hex
// attributes, as the programs write them in scripted mode.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct ScriptedRun {
  int exit_code = -1;  // -1: killed or not started
  std::string screen;  // the screen file the program wrote
  std::string out;     // what it wrote on standard output
  std::string err;     // and on standard error
};

class ScriptedProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "knfshells.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    work_ = root_ / "work";
    std::filesystem::create_directory(work_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  static std::string bin(const std::string& program) {
    return std::string(KINFOLIO_TEST_BIN_DIR) + "/" + program;
  }
  static std::filesystem::path source(const std::string& relative) {
    return std::filesystem::path(KINFOLIO_TEST_SOURCE_DIR) / relative;
  }

  // Copies the sample tree (and its KINFO.DAT) into the working directory.
  void copy_sample() {
    for (const auto& entry : std::filesystem::directory_iterator(source("sample"))) {
      std::filesystem::copy_file(entry.path(), work_ / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(work_ / name, std::ios::binary) << bytes;
  }
  std::string get(const std::string& name) const {
    std::ifstream in(work_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(work_ / name); }

  // Runs `program` in the working directory with `keys` as its key script.
  ScriptedRun run(const std::string& program, const std::vector<std::string>& args,
                  const std::string& keys,
                  const std::vector<std::pair<std::string, std::string>>& env = {}) {
    std::string keys_path = (root_ / "keys").string();
    std::string screen_path = (root_ / "screen").string();
    std::ofstream(keys_path, std::ios::binary) << keys;
    std::string out_path = (root_ / "stdout").string();
    std::string err_path = (root_ / "stderr").string();
    std::filesystem::remove(screen_path);
    std::vector<std::string> argv_text{program};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(work_.c_str()) != 0) _exit(126);
      if (!freopen(out_path.c_str(), "w", stdout) || !freopen(err_path.c_str(), "w", stderr)) {
        _exit(126);
      }
      setenv("KINFOLIO_KEYS", keys_path.c_str(), 1);
      setenv("KINFOLIO_SCREEN", screen_path.c_str(), 1);
      unsetenv("KINFOLIO_KEYS_FD");
      unsetenv("KINFOLIO_PARENT_SCREEN");
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      std::vector<char*> argv;
      for (std::string& a : argv_text) argv.push_back(a.data());
      argv.push_back(nullptr);
      alarm(60);  // a program that hangs fails the test instead of stopping the run
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    ScriptedRun result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
      result.exit_code = WEXITSTATUS(status);
    }
    result.screen = read_file(screen_path);
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    return result;
  }

  static std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Lines of a screen file; row 1-25 text, 26 cursor, 27 bells, 28-52 attributes.
  static std::vector<std::string> screen_lines(const std::string& screen) {
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::string screen_row(const std::string& screen, int row) {
    auto lines = screen_lines(screen);
    return row - 1 < static_cast<int>(lines.size()) ? lines[row - 1] : "";
  }
  // `length` cells of a row from a 1-based column (rows are UTF-8 text).
  static std::string cells(const std::string& screen, int row, int column, int length) {
    std::string text = screen_row(screen, row);
    std::string out;
    int cell = 1;
    for (size_t i = 0; i < text.size();) {
      size_t n = 1;
      while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
      if (cell >= column && cell < column + length) out += text.substr(i, n);
      i += n;
      ++cell;
    }
    return out;
  }
  static std::string cursor_of(const std::string& screen) { return screen_row(screen, 26); }
  // The attribute of one cell (1-based column and row), or -1.
  static int attribute_at(const std::string& screen, int column, int row) {
    std::string hex = screen_row(screen, 27 + row);
    if (static_cast<int>(hex.size()) < column * 2) return -1;
    return std::stoi(hex.substr((column - 1) * 2, 2), nullptr, 16);
  }
  static bool screen_shows(const std::string& screen, const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
      if (screen_row(screen, row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Compares a screen with a fixture line by line (KINFOLIO_UPDATE_FIXTURES=1
  // writes the fixture instead, for a deliberate change of a screen).
  static void expect_screen(const std::string& screen, const std::string& fixture) {
    std::filesystem::path path = source("tests/fixtures") / fixture;
    if (std::getenv("KINFOLIO_UPDATE_FIXTURES") != nullptr) {
      std::ofstream(path, std::ios::binary) << screen;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "missing fixture " << path;
    std::string expected((std::istreambuf_iterator<char>(in)), {});
    auto want = screen_lines(expected);
    auto got = screen_lines(screen);
    ASSERT_EQ(want.size(), 52u) << "fixture " << fixture << " is not a screen file";
    ASSERT_EQ(got.size(), want.size()) << "screen file of the wrong length";
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i], want[i]) << fixture << ": line " << i + 1
                                 << (i < 25 ? " (text)" : i < 27 ? "" : " (attributes)");
    }
  }

  std::filesystem::path root_;
  std::filesystem::path work_;
};
