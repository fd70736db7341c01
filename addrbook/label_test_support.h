// Test support for the label and address book printouts: a scratch
// directory (from the data layer's fixture), keys played from a list, the
// screen captured each time the program waits for a key, and the printout
// sent to a file in the scratch directory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addrbook/shell.h"
#include "shared/console/backend.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/test_keyboard.h"
#include "shared/console/windows.h"
#include "shared/data/test_scratch.h"
#include "shared/report/output_device.h"

// Keys from a list (shared/console/test_keyboard.h), with the screen kept
// as rows of text each time a key is awaited (waits on the clock keep none).
class SnapshotBackend : public TestKeySource<std::vector<std::string>, screen_byte_rows> {
 public:
  explicit SnapshotBackend(const std::string& script) : TestKeySource(script, false) {}
  // The screen as 25 rows of bytes, blanks at the ends of rows dropped.
  static std::vector<std::string> screen_text() { return screen_byte_rows(); }
};

class PrintoutTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    reset_print_state();  // as the menu leaves it for every item
    subgroup_selection[0] = '\0';
  }
  void TearDown() override {
    close_output_device();
    set_console_backend(nullptr);  // back to no keys; deletes ours
    backend_ = nullptr;
    subgroup_selection[0] = '\0';
    reset_print_state();
    ScratchTest::TearDown();
  }

  // Keys for the code under test, written as in a key script.
  void keys(const std::string& script) {
    backend_ = new SnapshotBackend(script);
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
  const std::vector<std::vector<std::string>>& screens() const { return backend_->shots; }
  // The keys the code under test left unread, blanks dropped: a test that
  // leaves keys unread ended earlier than it meant to.
  std::string script_left() { return backend_->keys_left_text(); }
  size_t keys_taken() const { return backend_->shots.size(); }
  // Index of the first screen row equal to `text`, or -1.
  static int find_row(const std::vector<std::string>& screen, const std::string& text) {
    for (size_t i = 0; i < screen.size(); ++i) {
      if (screen[i] == text) return static_cast<int>(i);
    }
    return -1;
  }

  SnapshotBackend* backend_ = nullptr;  // owned by the console once set
};
