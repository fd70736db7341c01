// Test support: a keyboard that types a list of keys and photographs the
// screen each time the program waits for one, and a scratch directory.
//
// The program under test runs in-process; every read_key takes the next key
// of the list. Before handing it over, the keyboard copies the screen's text
// and attributes, so a test can look at what the user saw at any prompt
// (screens that are cleared right after a prompt included). A list that runs
// out fails the test and answers ESC, which leaves every screen of the suite,
// so a test with too few keys ends instead of hanging or exiting. The console
// owns the keyboard once it is installed (install_keyboard), and deletes it
// when the next one comes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shared/console/backend.h"
#include "shared/console/screen.h"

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

class TestKeyboard : public ConsoleBackend {
 public:
  // `script`: whitespace-separated tokens; "text" in double quotes types its
  // characters, other tokens name keys (ENTER, ESC, F1..F10, UP, DOWN, LEFT,
  // RIGHT, HOME, END, PGUP, PGDN, BKSP, DEL).
  explicit TestKeyboard(const std::string& script) { parse(script); }

  void present() override {}
  bool key_waiting() override { return false; }
  BiosKey wait_key() override {
    ScreenShot shot;
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
      shot.text.push_back(screen_row_text(r));
      shot.attributes.push_back(screen_row_attributes(r));
    }
    shot.cursor_column = cursor_column;
    shot.cursor_row = cursor_row;
    shots.push_back(shot);
    if (next_ < keys_.size()) return keys_[next_++];
    ADD_FAILURE() << "the program asked for more keys than the test gave";
    // A screen that ignores ESC would ask forever: stop the test binary.
    if (++overruns > 100) std::abort();
    return BiosKey{27, 1};
  }
  void bell() override {}
  void sleep_seconds(int) override {}
  void suspend() override {}
  void resume() override {}
  void finish() override {}

  bool all_keys_used() const { return next_ == keys_.size(); }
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

  std::vector<ScreenShot> shots;
  int overruns = 0;

 private:
  void parse(const std::string& script) {
    struct Named {
      const char* name;
      BiosKey key;
    };
    static const Named kNames[] = {
        {"ENTER", {13, 28}}, {"ESC", {27, 1}},     {"BKSP", {8, 14}},    {"TAB", {9, 15}},
        {"UP", {0, 72}},     {"DOWN", {0, 80}},    {"LEFT", {0, 75}},    {"RIGHT", {0, 77}},
        {"HOME", {0, 71}},   {"END", {0, 79}},     {"PGUP", {0, 73}},    {"PGDN", {0, 81}},
        {"INS", {0, 82}},    {"DEL", {0, 83}},     {"F1", {0, 59}},      {"F2", {0, 60}},
        {"F3", {0, 61}},     {"F4", {0, 62}},      {"F5", {0, 63}},      {"F6", {0, 64}},
        {"F7", {0, 65}},     {"F8", {0, 66}},      {"F9", {0, 67}},      {"F10", {0, 68}},
    };
    size_t i = 0;
    while (i < script.size()) {
      if (std::isspace(static_cast<unsigned char>(script[i]))) {
        ++i;
      } else if (script[i] == '"') {
        for (++i; i < script.size() && script[i] != '"'; ++i) {
          keys_.push_back(BiosKey{static_cast<unsigned char>(script[i]), 0});
        }
        ++i;
      } else {
        size_t end = i;
        while (end < script.size() && !std::isspace(static_cast<unsigned char>(script[end]))) ++end;
        std::string name = script.substr(i, end - i);
        bool known = false;
        for (const Named& n : kNames) {
          if (name == n.name) {
            keys_.push_back(n.key);
            known = true;
          }
        }
        if (!known) ADD_FAILURE() << "unknown key name in a test script: " << name;
        i = end;
      }
    }
  }

  std::vector<BiosKey> keys_;
  size_t next_ = 0;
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
