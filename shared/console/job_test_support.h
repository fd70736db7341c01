// Test support for the jobs that work on a whole tree (knfutil's maintenance
// jobs, kinfolio's own jobs): each test runs in a scratch directory holding a
// small tree named SAMPLE10, with the console connected, keys played from a
// list and the screen kept as rows of text each time a key is awaited or the
// clock is waited on.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/console/backend.h"
#include "shared/console/line_editor.h"
#include "shared/console/program.h"
#include "shared/console/screen.h"
#include "shared/console/test_keyboard.h"
#include "shared/console/windows.h"
#include "shared/data/family_links.h"
#include "shared/data/test_scratch.h"

namespace job_test {

using ScriptKeys = TestKeySource<std::vector<std::string>, screen_byte_rows>;

class JobTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    connect_console_output();
    release_family_links();
    upper_case_input = false;
    edit_field(nullptr, 0);  // overwrite mode, as every menu leaves it
    reset_window_positions();
    reset_screen();
    load_configuration();
    keys("");
  }
  void TearDown() override {
    set_console_backend(nullptr);  // the console deletes the backend it had
    keys_ = nullptr;
    release_family_links();
    ScratchTest::TearDown();
  }

  ScriptKeys& keys(const std::string& script) {
    keys_ = new ScriptKeys(script);
    set_console_backend(keys_);  // deletes the one before
    return *keys_;
  }
  // True when some screen shown so far has a row containing `text`.
  bool shown(const std::string& text) const {
    for (const auto& screen : keys_->shots) {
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

}  // namespace job_test
