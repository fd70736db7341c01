// Folders written whole and put in place: which folders count as the job's,
// the swap (by exchange and by stepping aside), the tidying after a stopped
// job, and every I/O operation failing in turn without losing the old
// folder.
#include "shared/data/written_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "shared/data/test_scratch.h"

namespace {

namespace fs = std::filesystem;

bool writes_pages(const char* name) {
  return std::strcmp(name, "index.html") == 0 || std::strcmp(name, "1.html") == 0;
}

const WrittenFolderKind kKind = {"MARKER.TXT", "WRITTEN BY THE JOB\n", writes_pages};

class WrittenFolderTest : public ScratchTest {
 protected:
  // A folder as the job writes it, with `page` in index.html.
  static void put_site(const std::string& path, const std::string& page) {
    fs::create_directory(path);
    put(path + "/MARKER.TXT", kKind.marker_text);
    put(path + "/index.html", page);
  }
  // The job's whole write: tidy, make the new folder, write, swap. 0 or -1.
  static int write_site(const std::string& target, const std::string& page) {
    std::string blocking;
    const WrittenFolderState state = prepare_written_folder(target, kKind, &blocking);
    if (state != FOLDER_ABSENT && state != FOLDER_WRITTEN) return -1;
    const std::string written = written_folder_new_path(target);
    if (make_written_folder(written, kKind) != 0) return -1;
    DosFile* file = dos_open_host((written + "/index.html").c_str(), "wb");
    bool ok = file != nullptr && dos_puts(page.c_str(), file) == 0;
    if (file != nullptr && dos_close(file) != 0) ok = false;
    if (ok && put_written_folder_in_place(written, target, kKind) == 0) return 0;
    remove_written_folder(written, kKind);
    return -1;
  }
  static std::vector<std::string> entries(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(WrittenFolderTest, OnlyTheJobsOwnFolderCountsAsWritten) {
  put_site("site", "old");
  put_site("added", "old");
  put("added/photo.jpg", "x");
  put_site("with-folder", "old");
  fs::create_directory("with-folder/1.html");
  put_site("wrong-marker", "old");
  put("wrong-marker/MARKER.TXT", "SOMETHING ELSE\n");
  fs::create_directory("plain");
  put("plain/index.html", "mine");
  put("file", "x");
  fs::create_directory_symlink("site", "link");
  const struct {
    const char* path;
    WrittenFolderState state;
  } cases[] = {
      {"site", FOLDER_WRITTEN},         {"missing", FOLDER_ABSENT},
      {"added", FOLDER_ADDED_TO},       {"with-folder", FOLDER_ADDED_TO},
      {"wrong-marker", FOLDER_NOT_WRITTEN}, {"plain", FOLDER_NOT_WRITTEN},
      {"file", FOLDER_NOT_WRITTEN},     {"link", FOLDER_NOT_WRITTEN},
  };
  for (const auto& c : cases) EXPECT_EQ(written_folder_state(c.path, kKind), c.state) << c.path;
  // Nothing but the job's own folder is ever removed.
  for (const char* path : {"added", "plain", "link", "wrong-marker"}) {
    EXPECT_EQ(remove_written_folder(path, kKind), -1) << path;
    EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << path;
  }
  EXPECT_TRUE(on_disk("added/photo.jpg"));
  EXPECT_EQ(remove_written_folder("site", kKind), 0);
  EXPECT_FALSE(on_disk("site"));
}

TEST_F(WrittenFolderTest, TypedNamesBecomeHostPaths) {
  fs::create_directory("Family");
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(folder_host_path("~"), "/home/someone");
  EXPECT_EQ(folder_host_path("~/web"), "/home/someone/web");
  EXPECT_EQ(folder_host_path("FAMILY\\Web Site"), "Family/Web Site");  // case kept when new
  EXPECT_EQ(folder_host_path("C:\\trees\\site/"), "/trees/site");
  EXPECT_EQ(folder_host_path("~user"), "~user");  // only the user's own home
  for (const char* none : {"", "  ", ".", "..", "a/..", "/"}) {
    EXPECT_EQ(folder_host_path(none), "") << none;
  }
}

TEST_F(WrittenFolderTest, ANewFolderReplacesTheOldOneWholeByEitherSwap) {
  for (bool exchange : {true, false}) {
    written_folder_exchange_for_test(exchange);
    ASSERT_EQ(write_site("site", "first"), 0);
    EXPECT_EQ(get("site/index.html"), "first");
    ASSERT_EQ(write_site("site", "second"), 0);
    EXPECT_EQ(get("site/index.html"), "second");
    EXPECT_EQ(entries("."), std::vector<std::string>{"site"}) << "exchange " << exchange;
    fs::remove_all("site");
  }
}

TEST_F(WrittenFolderTest, WhatAStoppedJobLeftIsTidiedOrPutBack) {
  // Killed while writing: the half-written new folder goes.
  put_site("site", "old");
  put_site("site.KNFNEW", "half");
  std::string blocking;
  EXPECT_EQ(prepare_written_folder("site", kKind, &blocking), FOLDER_WRITTEN);
  EXPECT_EQ(entries("."), std::vector<std::string>{"site"});
  // Killed between the two renames of a swap: the old folder comes back.
  fs::rename("site", "site.KNFOLD");
  put_site("site.KNFNEW", "new");
  EXPECT_EQ(prepare_written_folder("site", kKind, &blocking), FOLDER_WRITTEN);
  EXPECT_EQ(get("site/index.html"), "old");
  EXPECT_EQ(entries("."), std::vector<std::string>{"site"});
  // A removal stopped after the marker leaves an empty folder: it goes.
  fs::create_directory("site.KNFNEW");
  EXPECT_EQ(prepare_written_folder("site", kKind, &blocking), FOLDER_WRITTEN);
  EXPECT_EQ(entries("."), std::vector<std::string>{"site"});
  // A folder of the user's beside the target is in the way, and stays.
  fs::create_directory("site.KNFNEW");
  put("site.KNFNEW/notes.txt", "mine");
  EXPECT_EQ(prepare_written_folder("site", kKind, &blocking), FOLDER_NOT_WRITTEN);
  EXPECT_EQ(blocking, "site.KNFNEW");
  EXPECT_EQ(get("site.KNFNEW/notes.txt"), "mine");
  EXPECT_EQ(write_site("site", "new"), -1);
  EXPECT_EQ(get("site/index.html"), "old");
}

TEST_F(WrittenFolderTest, NoFailureLosesTheOldFolder) {
  for (bool exchange : {true, false}) {
    written_folder_exchange_for_test(exchange);
    int failed_runs = 0;
    for (int n = 1; n <= 50; ++n) {
      put_site("site", "old");
      dos_fail_write_after(n);
      const int result = write_site("site", "new");
      dos_fail_write_after(0);
      // An exchange leaves the old folder or the new one in place at every
      // moment; stepping aside leaves a moment without one, and the old
      // folder beside it is put back before anything else is written.
      if (exchange) {
        const std::string now = get("site/index.html");
        EXPECT_TRUE(now == "old" || now == "new") << "operation " << n << " failing";
      }
      std::string blocking;
      EXPECT_EQ(prepare_written_folder("site", kKind, &blocking), FOLDER_WRITTEN) << n;
      const std::string now = get("site/index.html");
      EXPECT_TRUE(now == "old" || now == "new") << "operation " << n << " failing";
      EXPECT_EQ(now == "new", result == 0) << "operation " << n;
      // The next write tidies whatever the failure left and succeeds.
      ASSERT_EQ(write_site("site", "again"), 0) << "operation " << n;
      EXPECT_EQ(entries("."), std::vector<std::string>{"site"}) << "operation " << n;
      fs::remove_all("site");
      if (result == 0) break;
      ++failed_runs;
    }
    EXPECT_GE(failed_runs, 4) << "exchange " << exchange;
  }
}

TEST_F(WrittenFolderTest, ANewFolderNeedsItsParent) {
  EXPECT_EQ(make_written_folder("no/such/site", kKind), -1);
  EXPECT_EQ(write_site("no/such/site", "x"), -1);
  EXPECT_FALSE(on_disk("no"));
}

}  // namespace
