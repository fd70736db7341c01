// Test support for the label and address book printouts: a scratch
// directory (from the data layer's fixture), keys from a key script, the
// screen captured each time the program waits for a key, and the printout
// sent to a file in the scratch directory.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "addrbook/shell.h"
#include "shared/console/backend.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/test_scratch.h"
#include "shared/report/output_device.h"

// Wraps the scripted backend and keeps a text picture of the screen each
// time a key is awaited, so a test can see every screen the user saw.
class SnapshotBackend : public ConsoleBackend {
 public:
  explicit SnapshotBackend(ConsoleBackend* inner) : inner_(inner) {}
  ~SnapshotBackend() override { delete inner_; }
  void present() override { inner_->present(); }
  bool key_waiting() override { return inner_->key_waiting(); }
  BiosKey wait_key() override {
    screens.push_back(screen_text());
    return inner_->wait_key();
  }
  void bell() override { inner_->bell(); }
  void sleep_seconds(int seconds) override { inner_->sleep_seconds(seconds); }
  void suspend() override { inner_->suspend(); }
  void resume() override { inner_->resume(); }
  void finish() override { inner_->finish(); }

  // The screen as 25 rows of bytes, blanks at the ends of rows dropped.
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

  std::vector<std::vector<std::string>> screens;  // one per key awaited

 private:
  ConsoleBackend* inner_;
};

class PrintoutTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    reset_print_state();
    upper_case_input = false;
    edit_field(nullptr, 0);  // overwrite mode, as every menu starts
    subgroup_selection[0] = '\0';
    reset_window_positions();
    clear_screen();
  }
  void TearDown() override {
    close_output_device();
    set_console_backend(nullptr);  // back to no keys; deletes ours
    if (script_copy_ >= 0) ::close(script_copy_);
    script_copy_ = -1;
    backend_ = nullptr;
    subgroup_selection[0] = '\0';
    reset_print_state();
    ScratchTest::TearDown();
  }

  // Keys for the code under test, in the key script language.
  void keys(const std::string& script) {
    put("KEYS.SCR", script);
    int fd = ::open("KEYS.SCR", O_RDONLY);
    ASSERT_GE(fd, 0);
    if (script_copy_ >= 0) ::close(script_copy_);
    script_copy_ = ::dup(fd);  // shares the read position with the backend
    backend_ = new SnapshotBackend(make_scripted_backend(fd, ScriptState{}));
    set_console_backend(backend_);  // takes it over, deleting the one before
  }

  // Reports go to the file `name` of the scratch directory.
  void print_to_file(const char* name, const char* type, const char* adds_newlines) {
    std::snprintf(print_destination, sizeof print_destination, "%s", name);
    std::snprintf(printer_type, sizeof printer_type, "%s", type);
    std::snprintf(printer_adds_newlines, sizeof printer_adds_newlines, "%s", adds_newlines);
    ASSERT_EQ(open_output_device(), 1);
  }
  void print_to_screen() {
    std::snprintf(print_destination, sizeof print_destination, "%s", "SCREEN");
    ASSERT_EQ(open_output_device(), 1);
  }
  // The printout as it stands on disk once the destination is closed.
  std::string printout(const char* name) {
    close_output_device();
    return get(name);
  }
  static std::string fixture(const std::string& name) {
    return get(std::string(KINFOLIO_TEST_SOURCE_DIR) + "/tests/fixtures/labels/" + name);
  }
  const std::vector<std::vector<std::string>>& screens() const { return backend_->screens; }
  // What the code under test left of the key script, blanks dropped: a test
  // that leaves keys unread ended earlier than it meant to.
  std::string script_left() {
    std::string left;
    char c;
    while (::read(script_copy_, &c, 1) == 1) {
      if (c != ' ' && c != '\n') left.push_back(c);
    }
    return left;
  }
  size_t keys_taken() const { return backend_->screens.size(); }
  // Index of the first screen row equal to `text`, or -1.
  static int find_row(const std::vector<std::string>& screen, const std::string& text) {
    for (size_t i = 0; i < screen.size(); ++i) {
      if (screen[i] == text) return static_cast<int>(i);
    }
    return -1;
  }

  SnapshotBackend* backend_ = nullptr;  // owned by the console once set
  int script_copy_ = -1;                 // the key script, read position shared
};
