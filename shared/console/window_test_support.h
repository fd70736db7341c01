// Test support for screens: keys played from a list (test_keyboard.h), with
// a copy of the whole screen each time a key is waited for or the clock is
// waited on, so a test can look at every screen the user would have seen,
// and a scratch directory for each test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shared/console/backend.h"
#include "shared/console/code_page_437.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/test_keyboard.h"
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

// Keys for screen tests, with the whole screen (characters and attributes)
// copied at each wait for a key or on the clock.
using FakeKeyBackend = TestKeySource<ScreenShot, take_screen_shot>;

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
    keys("");  // the rest is reset by the shared test environment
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
