// The one fixture for screen tests, in a namespace of its own: a scratch
// directory (ScratchTest), keys played from a script (test_keyboard.h), and
// a copy of the whole screen (characters and attributes) each time a key is
// awaited or the clock is waited on, so a test can look at every screen the
// user would have seen, as cells, as pictures or as rows of text. The
// fixtures of the windows, the tree jobs, the name list screens and the
// family records build on it.
//
// Every test binary links many test files; a fixture class defined twice
// under one name (two headers, or a header and a test file) is undefined
// behaviour that an optimised build may hide. Helpers therefore live in
// namespace knf_test and test files keep their own fixtures in an anonymous
// namespace or under a name of their own.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "shared/console/backend.h"
#include "shared/console/code_page_437.h"
#include "shared/console/screen.h"
#include "shared/console/test_keyboard.h"
#include "shared/data/test_scratch.h"

namespace knf_test {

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

// One row of the live screen as UTF-8, trailing blanks removed.
inline std::string screen_row(int row) {
  std::string text = screen_picture(1, row, SCREEN_COLUMNS, row);
  text.pop_back();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The 25 rows of a copy as bytes (code page 437), blanks at their ends
// dropped.
inline std::vector<std::string> byte_rows(const ScreenShot& shot) {
  std::vector<std::string> rows;
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    std::string row;
    for (int c = 0; c < SCREEN_COLUMNS; ++c) row.push_back(static_cast<char>(shot[r][c].ch));
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  return rows;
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

// Keys for screen tests, with the whole screen copied at each wait.
using ScreenKeys = TestKeySource<ScreenShot, take_screen_shot>;

class ScreenTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    keys("");  // the rest is reset by the shared test environment
  }
  void TearDown() override {
    set_console_backend(nullptr);  // the console deletes the backend it had
    keys_ = nullptr;
    ScratchTest::TearDown();
  }

  // Replaces the keys still to come (and forgets the screens seen so far).
  ScreenKeys& keys(const std::string& script) {
    keys_ = new ScreenKeys(script);
    set_console_backend(keys_);  // deletes the one before
    rows_.clear();
    return *keys_;
  }
  ScreenKeys& backend() { return *keys_; }

  // The screens shown since the last keys(), each as its 25 byte rows. The
  // rows of a screen stay where they are while later screens are added.
  const std::deque<std::vector<std::string>>& screens() const {
    while (rows_.size() < keys_->shots.size()) rows_.push_back(byte_rows(keys_->shots[rows_.size()]));
    return rows_;
  }
  // True when some screen shown so far has a row containing `text`.
  bool shown(const std::string& text) const {
    for (const auto& screen : screens()) {
      for (const auto& row : screen) {
        if (row.find(text) != std::string::npos) return true;
      }
    }
    return false;
  }
  // The file's text with CRs dropped.
  static std::string lines_of(const std::string& name) {
    std::string out;
    for (char c : get(name)) {
      if (c != '\r') out.push_back(c);
    }
    return out;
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

  ScreenKeys* keys_ = nullptr;

 private:
  mutable std::deque<std::vector<std::string>> rows_;
};

}  // namespace knf_test
