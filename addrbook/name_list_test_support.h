// Test support for the name list window, the person forms, the flags window
// and person deletion: each test runs in a scratch directory holding a small
// tree named SAMPLE10, with keys played from a script and the screen kept as
// text each time a key is awaited or the clock is waited on.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "addrbook/person_form.h"
#include "addrbook/shell.h"
#include "shared/console/backend.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/test_scratch.h"

// Plays keys written as in a key script: names (ENTER, ESC, UP, F1 ... F10)
// and quoted text ("abc def"); SPACE is a blank too.
class ScriptKeys : public ConsoleBackend {
 public:
  explicit ScriptKeys(const std::string& script) {
    size_t i = 0;
    while (i < script.size()) {
      if (script[i] == ' ' || script[i] == '\n') {
        ++i;
      } else if (script[i] == '"') {
        size_t end = script.find('"', i + 1);
        if (end == std::string::npos) end = script.size();
        for (size_t k = i + 1; k < end; ++k) keys_.push_back({static_cast<unsigned char>(script[k]), 0});
        i = end + 1;
      } else {
        size_t end = script.find_first_of(" \n", i);
        if (end == std::string::npos) end = script.size();
        keys_.push_back(named(script.substr(i, end - i)));
        i = end;
      }
    }
  }
  void present() override {}
  bool key_waiting() override { return false; }
  BiosKey wait_key() override {
    screens.push_back(screen_text());
    if (keys_.empty()) {
      // Out of keys: ESC unwinds the screen under test; a loop is stopped.
      ADD_FAILURE() << "the test ran out of keys";
      if (++overrun_ > 50) std::abort();
      return {27, 1};
    }
    BiosKey key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void bell() override { ++bells; }
  void sleep_seconds(int seconds) override {
    screens.push_back(screen_text());
    slept += seconds;
  }
  void suspend() override {}
  void resume() override {}
  void finish() override {}

  size_t keys_left() const { return keys_.size(); }

  // The screen as 25 rows of bytes, trailing blanks dropped.
  static std::vector<std::string> screen_text() {
    std::vector<std::string> rows;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
      std::string row;
      for (int c = 0; c < SCREEN_COLUMNS; ++c) row.push_back(static_cast<char>(screen_cells[r][c].ch));
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(row);
    }
    return rows;
  }

  std::vector<std::vector<std::string>> screens;
  int bells = 0;
  int slept = 0;

 private:
  static BiosKey named(const std::string& name) {
    static const struct {
      const char* name;
      BiosKey key;
    } names[] = {
        {"ENTER", {13, 28}}, {"ESC", {27, 1}},  {"BKSP", {8, 14}},  {"TAB", {9, 15}},
        {"SPACE", {32, 57}}, {"UP", {0, 72}},   {"DOWN", {0, 80}},  {"LEFT", {0, 75}},
        {"RIGHT", {0, 77}},  {"HOME", {0, 71}}, {"END", {0, 79}},   {"PGUP", {0, 73}},
        {"PGDN", {0, 81}},   {"INS", {0, 82}},  {"DEL", {0, 83}},   {"F1", {0, 59}},
        {"F2", {0, 60}},     {"F3", {0, 61}},   {"F4", {0, 62}},    {"F5", {0, 63}},
        {"F6", {0, 64}},     {"F7", {0, 65}},   {"F8", {0, 66}},    {"F9", {0, 67}},
        {"F10", {0, 68}},
    };
    for (const auto& entry : names) {
      if (name == entry.name) return entry.key;
    }
    ADD_FAILURE() << "unknown key name " << name;
    return {27, 1};
  }

  std::deque<BiosKey> keys_;
  int overrun_ = 0;
};

class TreeTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    reset_current_person();
    last_added_number = 0;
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
  const std::vector<std::vector<std::string>>& screens() const { return keys_->screens; }
  // True when some screen shown so far has a row containing `text`.
  bool shown(const std::string& text) const {
    for (const auto& screen : keys_->screens) {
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
