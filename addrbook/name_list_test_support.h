// Test support for the name list window, the person forms, the flags window
// and person deletion: each test runs in a scratch directory holding a small
// tree named SAMPLE10, with keys played from a script and the screen kept as
// text each time a key is awaited or the clock is waited on.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "addrbook/person_form.h"
#include "addrbook/shell.h"
#include "shared/console/backend.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/test_keyboard.h"
#include "shared/console/windows.h"
#include "shared/data/test_scratch.h"

// Keys for the tree's screens (test_keyboard.h), with the screen kept as
// rows of text at each wait for a key or on the clock.
using ScriptKeys = TestKeySource<std::vector<std::string>, screen_byte_rows>;

class TreeTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    reset_current_person();
    forget_last_added_person();
    data_changed_count = 0;
    upper_case_input = false;
    edit_field(nullptr, 0);  // overwrite mode
    reset_window_positions();
    clear_screen();
    keys("");
  }
  void TearDown() override {
    set_console_backend(nullptr);  // the console deletes the backend it had
    keys_ = nullptr;
    reset_current_person();
    ScratchTest::TearDown();
  }

  ScriptKeys& keys(const std::string& script) {
    keys_ = new ScriptKeys(script);
    set_console_backend(keys_);  // deletes the one before
    return *keys_;
  }
  const std::vector<std::vector<std::string>>& screens() const { return keys_->shots; }
  // True when some screen shown so far has a row containing `text`.
  bool shown(const std::string& text) const {
    for (const auto& screen : keys_->shots) {
      for (const auto& row : screen) {
        if (row.find(text) != std::string::npos) return true;
      }
    }
    return false;
  }
  // The name list as text with line feeds (CRs dropped).
  static std::string lines_of(const std::string& name) {
    std::string text = get(name);
    std::string out;
    for (char c : text) {
      if (c != '\r') out.push_back(c);
    }
    return out;
  }
  // Writes `text` with CR LF line ends, as the programs write their files.
  static void put_dos(const std::string& name, const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '\n') out.push_back('\r');
      out.push_back(c);
    }
    put(name, out);
  }

  ScriptKeys* keys_ = nullptr;
};
