// Test support for the jobs that work on a whole tree (knfutil's maintenance
// jobs, kinfolio's own jobs): each test runs in a scratch directory holding a
// small tree named SAMPLE10, with the console connected, keys played from a
// list and the screen kept as rows of text each time a key is awaited or the
// clock is waited on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shared/console/backend.h"
#include "shared/console/line_editor.h"
#include "shared/console/program.h"
#include "shared/console/screen.h"
#include "shared/console/test_keyboard.h"
#include "shared/console/windows.h"
#include "shared/data/family_links.h"
#include "shared/console/screen_test_support.h"
#include "shared/data/test_scratch.h"

namespace job_test {

class JobTest : public knf_test::ScreenTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    connect_console_output();
    release_family_links();
    edit_field(nullptr, 0);  // overwrite mode, as every menu leaves it
    reset_window_positions();
    reset_screen();
    load_configuration();
    keys("");
  }
  void TearDown() override {
    release_family_links();
    knf_test::ScreenTest::TearDown();
  }

  // The bytes of each file ("" for a missing one, or a directory).
  static std::vector<std::string> snapshot(const std::vector<std::string>& files) {
    std::vector<std::string> bytes;
    for (const std::string& f : files) {
      bytes.push_back(std::filesystem::is_regular_file(f) ? get(f) : "");
    }
    return bytes;
  }

  // The failure countdown over one job: `put_tree` writes the tree, `job`
  // runs with `script` as its keys (trailing ESCs take away whatever a
  // failure shows). The n-th run fails the n-th I/O operation of the file
  // layer, until a run leaves the files as a run without failure leaves
  // them. After every run each of `files` is as before or as after a run
  // without failure (all as before when the failure came before the first
  // rename; a rename that fails after another leaves the first one done),
  // and no file of `temporaries` is left. Returns the runs that failed.
  int expect_all_or_nothing(const std::function<void()>& put_tree, const std::string& script,
                            const std::function<void()>& job, const std::vector<std::string>& files,
                            const std::vector<std::string>& temporaries) {
    put_tree();
    const std::vector<std::string> before = snapshot(files);
    keys(script);
    job();
    const std::vector<std::string> after = snapshot(files);
    EXPECT_NE(after, before) << "the job changed nothing without a failure";
    int failed_runs = 0;
    for (int n = 1; n <= 200; ++n) {
      put_tree();
      release_family_links();
      keys(script);
      dos_fail_write_after(n);
      job();
      dos_fail_write_after(0);
      const std::vector<std::string> now = snapshot(files);
      for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_TRUE(now[i] == before[i] || now[i] == after[i])
            << files[i] << " half written, operation " << n << " failing";
      }
      for (const std::string& t : temporaries) EXPECT_FALSE(on_disk(t)) << t << ", operation " << n;
      if (now == after) break;
      ++failed_runs;
    }
    return failed_runs;
  }

  // Runs `job` with `script` on the tree `put_tree` writes, once with the
  // file `unreadable` replaced by a directory (it opens, but every read
  // fails) and once on a full disk. Both times `files` stay as they were and
  // no file of `temporaries` is left.
  void expect_unchanged_when_stopped(const std::function<void()>& put_tree,
                                     const std::string& script, const std::function<void()>& job,
                                     const std::string& unreadable,
                                     const std::vector<std::string>& files,
                                     const std::vector<std::string>& temporaries) {
    put_tree();
    std::filesystem::remove(unreadable);
    std::filesystem::create_directory(unreadable);
    auto before = snapshot(files);
    keys(script);
    job();
    EXPECT_EQ(snapshot(files), before) << "unreadable " << unreadable;
    std::filesystem::remove(unreadable);

    put_tree();
    before = snapshot(files);
    set_disk_space_for_test(100, 512);
    keys(script);
    job();
    clear_disk_space_for_test();
    EXPECT_EQ(snapshot(files), before) << "full disk";
    EXPECT_TRUE(shown("NOT ENOUGH DISK SPACE!")) << "full disk";
    for (const std::string& t : temporaries) EXPECT_FALSE(on_disk(t)) << t;
  }
};

}  // namespace job_test
