// Test support for the tree jobs run in-process: the screen fixture with
// the file layer's fault hooks cleared before and after each test, the disk
// guard's lines on the screen, and a look through every screen shown.
#pragma once

#include <string>

#include "shared/console/screen_test_support.h"
#include "shared/data/console_output.h"
#include "shared/data/disk_guard.h"
#include "shared/data/dos_file.h"
#include "shared/data/name_lookup.h"

class TreeJobTest : public knf_test::ScreenTest {
 protected:
  void SetUp() override {
    knf_test::ScreenTest::SetUp();
    dos_fail_write_after(0);
    clear_disk_space_for_test();
    set_console_writer(console_write);  // the disk-space guard's lines on the screen
  }
  void TearDown() override {
    dos_fail_write_after(0);
    clear_disk_space_for_test();
    release_name_cache();
    knf_test::ScreenTest::TearDown();
  }
  // Makes `name` the current tree.
  static void use_tree(const char* name) {
    set_base_name(name);
    derive_data_file_names();
  }
};
