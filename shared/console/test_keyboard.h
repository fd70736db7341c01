// Test support: a key source that plays a list of keys to the program under
// test, in-process, and keeps a copy of the screen each time the program
// waits for a key (and, unless told otherwise, each time it waits on the
// clock), so a test can look at every screen the user would have seen.
//
// Keys are written as in a key script: whitespace-separated tokens; a quoted
// text ("abc def") types its characters, blanks included; any other token
// names one key, with the names key scripts use (shared/console/key_names.h:
// ENTER, ESC, SPACE, PGDN, CTRL-S, F1, ...). A leading "~" marks a key
// typed while the program works: only such a key counts as waiting, so
// poll_key sees it, and a key meant for the next prompt is never taken by a
// poll. read_key takes the next key whichever it is.
//
// Bells are counted and sleeps added up, never sounded or waited out. A list
// that runs out fails the test and answers ESC, which leaves every screen of
// the suite, so a test with too few keys ends instead of hanging.
//
// What a screen copy holds is up to each area's tests: `Copy` is the type
// kept, `copy_screen` makes one from the screen as it stands.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "shared/console/backend.h"
#include "shared/console/key_names.h"
#include "shared/console/screen.h"

template <class Copy, Copy (*copy_screen)()>
class TestKeySource : public ConsoleBackend {
 public:
  // `copy_at_sleep`: whether a wait on the clock keeps a screen copy too.
  explicit TestKeySource(const std::string& script, bool copy_at_sleep = true)
      : copy_at_sleep_(copy_at_sleep) {
    parse(script);
  }

  void present() override {}
  bool key_waiting() override { return !keys_.empty() && keys_.front().while_working; }
  BiosKey wait_key() override {
    shots.push_back(copy_screen());
    if (keys_.empty()) {
      ADD_FAILURE() << "the test ran out of keys";
      // A screen that ignores ESC would ask forever: stop the test binary.
      if (++overruns > 100) std::abort();
      return {27, 1};
    }
    Key key = keys_.front();
    keys_.pop_front();
    return key.bios;
  }
  void bell() override { ++bells; }
  void sleep_seconds(int seconds) override {
    if (copy_at_sleep_) shots.push_back(copy_screen());
    slept += seconds;
  }
  void suspend() override {}
  void resume() override {}
  void finish() override {}

  size_t keys_left() const { return keys_.size(); }
  bool all_keys_used() const { return keys_.empty(); }
  // The keys not taken, as written in the list, blanks left out.
  std::string keys_left_text() const {
    std::string text;
    for (const Key& key : keys_) text += key.written;
    return text;
  }

  std::vector<Copy> shots;  // the screen at each wait, in order
  int bells = 0;
  int slept = 0;     // seconds
  int overruns = 0;  // keys asked for beyond the list

 private:
  struct Key {
    BiosKey bios;
    bool while_working;
    std::string written;  // the token (or quoted character) it came from
  };

  void parse(const std::string& script) {
    size_t i = 0;
    while (i < script.size()) {
      if (std::isspace(static_cast<unsigned char>(script[i]))) {
        ++i;
        continue;
      }
      bool working = false;
      if (script[i] == '~') {
        working = true;
        ++i;
      }
      if (i < script.size() && script[i] == '"') {
        for (++i; i < script.size() && script[i] != '"'; ++i) {
          keys_.push_back({{static_cast<unsigned char>(script[i]), 0}, working,
                           std::string(working ? "~" : "") + script[i]});
        }
        ++i;
        continue;
      }
      size_t end = i;
      while (end < script.size() && !std::isspace(static_cast<unsigned char>(script[end]))) ++end;
      std::string name = script.substr(i, end - i);
      keys_.push_back({named(name), working, (working ? "~" : "") + name});
      i = end;
    }
  }

  static BiosKey named(const std::string& name) {
    BiosKey key;
    if (key_from_name(name, &key)) return key;
    ADD_FAILURE() << "unknown key name in a test's keys: " << name;
    return {27, 1};
  }

  bool copy_at_sleep_;
  std::deque<Key> keys_;
};

// The screen as 25 rows of bytes (code page 437), blanks at the ends of rows
// dropped: a screen copy for tests that compare rows as plain text.
inline std::vector<std::string> screen_byte_rows() {
  std::vector<std::string> rows;
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    std::string row;
    for (int c = 0; c < SCREEN_COLUMNS; ++c) row.push_back(static_cast<char>(screen_cells[r][c].ch));
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  return rows;
}
