// Test support for the data layer: each test runs in a scratch directory of
// its own, with every process-wide setting of the data layer put back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shared/data/configuration.h"
#include "shared/data/console_output.h"
#include "shared/data/disk_guard.h"
#include "shared/data/dos_file.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"

class ScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "knfdata.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    std::filesystem::current_path(scratch_);
    reset_state();
  }
  void TearDown() override {
    reset_state();
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }
  static void reset_state() {
    ::unsetenv("KINFOLIO_FREE_MEMORY");
    ::unsetenv("KINFOLIO_FREE_DISK");
    dos_fail_write_after(0);
    set_console_writer(nullptr);  // messages of the data layer to standard error
    set_file_alert(nullptr);
    clear_disk_space_for_test();
    release_name_cache();
    release_family_links();
    reset_configuration();
  }
  // Raw bytes on disk, bypassing the file layer.
  static void put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string get(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool on_disk(const std::string& name) { return std::filesystem::exists(name); }

  std::filesystem::path previous_;
  std::filesystem::path scratch_;
};
