// Test support for the data layer: each test runs in a scratch directory of
// its own. The process-wide settings of the data layer are put back around
// every test by the shared test environment (tests/test_environment.cc).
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
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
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
  // Writes `text` with CR LF line ends, as the programs write their files.
  static void put_dos(const std::string& name, const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '\n') out.push_back('\r');
      out.push_back(c);
    }
    put(name, out);
  }

  std::filesystem::path previous_;
  std::filesystem::path scratch_;
};
