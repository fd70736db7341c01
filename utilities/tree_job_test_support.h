// Test support for the tree jobs run in-process: the screen fixture with
// the file layer's fault hooks cleared before and after each test, the disk
// guard's lines on the screen, and a look through every screen shown.
#pragma once

#include <string>

#include "shared/console/window_test_support.h"
#include "shared/data/console_output.h"
#include "shared/data/disk_guard.h"
#include "shared/data/dos_file.h"
#include "shared/data/name_lookup.h"

class TreeJobTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    dos_fail_write_after(0);
    clear_disk_space_for_test();
    set_console_writer(console_write);  // the disk-space guard's lines on the screen
  }
  void TearDown() override {
    dos_fail_write_after(0);
    clear_disk_space_for_test();
    release_name_cache();
    ScreenTest::TearDown();
  }
  // Makes `name` the current tree.
  static void use_tree(const char* name) {
    std::snprintf(base_name, sizeof base_name, "%s", name);
    derive_data_file_names();
  }
  // Does any screen the user was shown since the last keys() hold `text`?
  bool shown(const std::string& text) {
    for (const ScreenShot& shot : backend().shots) {
      if (picture(shot, 1, 1, SCREEN_COLUMNS, SCREEN_ROWS).find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }
};
