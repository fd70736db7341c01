// Test support for screens driven by keys: a scratch directory, keys played
// from a script, and the screen kept as rows of text each time a key is
// awaited or the clock is waited on. The fixtures of the tree jobs and of
// the name list screens build on it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/console/backend.h"
#include "shared/console/program.h"
#include "shared/console/screen.h"
#include "shared/console/test_keyboard.h"
#include "shared/data/test_scratch.h"

using ScriptKeys = TestKeySource<std::vector<std::string>, screen_byte_rows>;

class ScreenTest : public ScratchTest {
 protected:
  void TearDown() override {
    set_console_backend(nullptr);  // the console deletes the backend it had
    keys_ = nullptr;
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
