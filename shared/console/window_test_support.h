// Test support for screens: a backend that plays a list of keys, counts
// bells and sleeps, and keeps a copy of the screen each time a key is
// waited for or the clock is waited on, so a test can look at every screen
// the user would have seen.
// Keys are written as in a key script: names (ENTER, ESC, LEFT, F1, ...),
// quoted text ("abc"), and a leading "~" for a key typed while the program
// works (poll_key sees only those).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shared/console/backend.h"
#include "shared/console/code_page_437.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"

using ScreenShot = std::array<std::array<ScreenCell, SCREEN_COLUMNS>, SCREEN_ROWS>;

inline ScreenShot take_screen_shot() {
  ScreenShot shot;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) shot[row][column] = screen_cells[row][column];
  }
  return shot;
}

// Rows `top` to `bottom` of columns `left` to `right` as UTF-8 text, one
// line per row, each ended by "\n".
inline std::string picture(const ScreenShot& shot, int left, int top, int right, int bottom) {
  std::string out;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      append_utf8(out, cp437_glyph(shot[row - 1][column - 1].ch));
    }
    out += "\n";
  }
  return out;
}

inline std::string screen_picture(int left, int top, int right, int bottom) {
  return picture(take_screen_shot(), left, top, right, bottom);
}

// One row of the live screen, trailing blanks removed.
inline std::string screen_row(int row) {
  std::string text = screen_picture(1, row, SCREEN_COLUMNS, row);
  text.pop_back();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

inline bool same_screen(const ScreenShot& a, const ScreenShot& b) {
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      if (a[row][column].ch != b[row][column].ch || a[row][column].attr != b[row][column].attr) {
        return false;
      }
    }
  }
  return true;
}

class FakeKeyBackend : public ConsoleBackend {
 public:
  struct Key {
    BiosKey bios;
    bool while_working;
  };

  explicit FakeKeyBackend(const std::string& script) { parse(script); }

  void present() override {}
  bool key_waiting() override { return !keys_.empty() && keys_.front().while_working; }
  BiosKey wait_key() override {
    shots.push_back(take_screen_shot());
    if (keys_.empty()) {
      // Out of keys: unwind the screen under test with ESC, and stop a loop.
      ADD_FAILURE() << "the test ran out of keys";
      if (++overrun_ > 100) std::abort();
      return {27, 1};
    }
    Key key = keys_.front();
    keys_.pop_front();
    return key.bios;
  }
  void bell() override { ++bells; }
  void sleep_seconds(int seconds) override {
    shots.push_back(take_screen_shot());
    slept += seconds;
  }
  void suspend() override {}
  void resume() override {}
  void finish() override {}

  size_t keys_left() const { return keys_.size(); }

  std::vector<ScreenShot> shots;  // the screen at each wait for a key
  int bells = 0;
  int slept = 0;

 private:
  void parse(const std::string& script) {
    size_t i = 0;
    while (i < script.size()) {
      if (isspace(static_cast<unsigned char>(script[i]))) {
        ++i;
        continue;
      }
      bool working = false;
      if (script[i] == '~') {
        working = true;
        ++i;
      }
      if (i < script.size() && script[i] == '"') {
        // A quoted text types its characters, blanks included.
        for (++i; i < script.size() && script[i] != '"'; ++i) {
          keys_.push_back({{static_cast<unsigned char>(script[i]), 0}, working});
        }
        ++i;
        continue;
      }
      size_t end = i;
      while (end < script.size() && !isspace(static_cast<unsigned char>(script[end]))) ++end;
      keys_.push_back({named(script.substr(i, end - i)), working});
      i = end;
    }
  }

  static BiosKey named(const std::string& name) {
    struct Name {
      const char* name;
      BiosKey key;
    };
    static const Name names[] = {
        {"ENTER", {13, 28}}, {"ESC", {27, 1}},     {"BKSP", {8, 14}},    {"TAB", {9, 15}},
        {"UP", {0, 72}},     {"DOWN", {0, 80}},    {"LEFT", {0, 75}},    {"RIGHT", {0, 77}},
        {"HOME", {0, 71}},   {"END", {0, 79}},     {"PGUP", {0, 73}},    {"PGDN", {0, 81}},
        {"INS", {0, 82}},    {"DEL", {0, 83}},     {"CTRL-S", {19, 31}}, {"F1", {0, 59}},
        {"F2", {0, 60}},     {"F3", {0, 61}},      {"F10", {0, 68}},
    };
    for (const Name& entry : names) {
      if (name == entry.name) return entry.key;
    }
    ADD_FAILURE() << "unknown key name " << name;
    return {27, 1};
  }

  std::deque<Key> keys_;
  int overrun_ = 0;
};

// A fixture for screen tests: a scratch working directory, the built-in
// configuration, a cleared screen, the windows at their first places, and
// keys from a FakeKeyBackend.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "knfscreen.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    std::filesystem::current_path(scratch_);
    reset_configuration();
    reset_window_positions();
    upper_case_input = false;
    edit_field(nullptr, 0);  // overwrite mode
    clear_screen();
    keys("");
  }
  void TearDown() override {
    set_console_backend(nullptr);  // back to the idle backend; ours is deleted
    backend_ = nullptr;
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }

  // Replaces the keys still to come.
  FakeKeyBackend& keys(const std::string& script) {
    // The console takes the backend over and deletes the one before it.
    backend_ = new FakeKeyBackend(script);
    set_console_backend(backend_);
    return *backend_;
  }
  FakeKeyBackend& backend() { return *backend_; }

  static void put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string get(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Fills the screen with a pattern, so that restored cells can be told
  // from blank ones.
  static void fill_screen() {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
      for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        put_cell(column, row, static_cast<unsigned char>('a' + (row + column) % 26),
                 static_cast<unsigned char>(0x10 + row % 7));
      }
    }
  }

  std::filesystem::path previous_;
  std::filesystem::path scratch_;
  FakeKeyBackend* backend_ = nullptr;
};
