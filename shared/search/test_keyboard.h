// Test support: a keyboard that types a list of keys (the key source of
// shared/console/test_keyboard.h) and photographs the screen's text,
// attributes and cursor each time the program waits for one, so a test can
// look at what the user saw at any prompt (screens that are cleared right
// after a prompt included); and a scratch directory. The console owns the
// keyboard once it is installed (install_keyboard), and deletes it when the
// next one comes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shared/console/backend.h"
#include "shared/console/screen.h"
#include "shared/console/test_keyboard.h"

// A namespace of its own: other test helpers of the suite use the same plain
// names, and two test files of one binary must never see two definitions.
namespace search_test {

// One screen as the user saw it when a key was asked for.
struct ScreenShot {
  std::vector<std::string> text;        // rows 1-25, UTF-8
  std::vector<std::string> attributes;  // rows 1-25, 160 hex digits each
  int cursor_column;
  int cursor_row;

  const std::string& row(int number) const { return text[number - 1]; }
  // The attribute byte of one cell (1-based column and row).
  unsigned attribute(int column, int row) const {
    return static_cast<unsigned>(std::stoul(attributes[row - 1].substr((column - 1) * 2, 2),
                                             nullptr, 16));
  }
  bool shows(const std::string& text_part) const {
    for (const std::string& r : text) {
      if (r.find(text_part) != std::string::npos) return true;
    }
    return false;
  }
};

// The screen's text, attributes and cursor as they stand now.
inline ScreenShot take_shot() {
  ScreenShot shot;
  for (int r = 1; r <= SCREEN_ROWS; ++r) {
    shot.text.push_back(screen_row_text(r));
    shot.attributes.push_back(screen_row_attributes(r));
  }
  shot.cursor_column = cursor_column;
  shot.cursor_row = cursor_row;
  return shot;
}

// Keys from a list (shared/console/test_keyboard.h); a screen is kept at each
// key asked for, none when the program waits on the clock.
class TestKeyboard : public TestKeySource<ScreenShot, take_shot> {
 public:
  explicit TestKeyboard(const std::string& script) : TestKeySource(script, false) {}

  // True when any screen seen so far showed the text.
  bool shows_any(const std::string& text) const {
    for (const ScreenShot& shot : shots) {
      if (shot.shows(text)) return true;
    }
    return false;
  }
  // The screen at the n-th key asked for (0-based); the last one by default.
  const ScreenShot& shot(int index = -1) const {
    return index < 0 ? shots.back() : shots[static_cast<size_t>(index)];
  }
};

// Makes a new keyboard the console's and returns it; the console deletes
// the one before.
inline TestKeyboard& install_keyboard(const std::string& script) {
  auto* keyboard = new TestKeyboard(script);
  set_console_backend(keyboard);
  return *keyboard;
}

// A scratch directory made current for one test, removed afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "knfsearch.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "no scratch directory";
      return;
    }
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Raw bytes, bypassing the file layer.
  static void put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string get(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool exists(const std::string& name) { return std::filesystem::exists(name); }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace search_test
