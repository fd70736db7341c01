// Test support for the name list window, the person forms, the flags window
// and person deletion: each test runs in a scratch directory holding a small
// tree named SAMPLE10, with keys played from a script and the screen kept as
// text each time a key is awaited or the clock is waited on.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shared/names/person_form.h"
#include "shared/console/backend.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/test_keyboard.h"
#include "shared/console/windows.h"
#include "shared/console/screen_test_support.h"
#include "shared/data/test_scratch.h"

class TreeTest : public knf_test::ScreenTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    reset_current_person();
    forget_last_added_person();
    reset_data_changed_count();
    keys("");
  }
  void TearDown() override {
    reset_current_person();
    knf_test::ScreenTest::TearDown();
  }
};
