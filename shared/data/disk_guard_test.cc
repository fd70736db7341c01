// The disk-space guard and file replacement: the space rule, its messages,
// and that no failure at any write ever leaves a data file partial or gone.
#include "shared/data/disk_guard.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "shared/data/console_output.h"
#include "shared/data/test_scratch.h"

namespace {

std::string console;  // what the guard wrote
void capture(const char* text) { console += text; }

class DiskGuardTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    console.clear();
    set_console_writer(capture);
  }
  void TearDown() override {
    set_console_writer(nullptr);
    ScratchTest::TearDown();
  }
};

const char kNoRoom[] = "\n\nTEMPORARY FILE CREATION ERROR!\n\nNOT ENOUGH DISK SPACE!\n\n\n\n";
const char kNoSpaceInfo[] =
    "\n\nTEMPORARY FILE CREATION ERROR!\n\nUNABLE TO READ DISK FREE SPACE\n\n\n\n";

TEST_F(DiskGuardTest, SpaceRule) {
  put("DATA.NAM", std::string(1000, 'x'));
  struct Case {
    long long free_bytes;
    const char* reference;
    int result;
    const char* message;
  } cases[] = {
      {3024, "DATA.NAM", -1, kNoRoom},  // exactly 2 x (1000 + 512) is refused
      {3025, "DATA.NAM", 0, ""},
      {0, "MISSING.NAM", 0, ""},        // nothing to copy
      {-1, "MISSING.NAM", -1, kNoSpaceInfo},
      {-1, "DATA.NAM", -1, kNoSpaceInfo},
      {1LL << 40, "data.nam", 0, ""},   // no 32-bit overflow on a large disk
  };
  for (const Case& c : cases) {
    console.clear();
    set_disk_space_for_test(c.free_bytes, 512);
    EXPECT_EQ(check_disk_space(c.reference), c.result) << c.free_bytes << " " << c.reference;
    EXPECT_EQ(console, c.message) << c.free_bytes << " " << c.reference;
  }
}

TEST_F(DiskGuardTest, RealFreeSpaceAndItsOverride) {
  put("DATA.NAM", "small");
  EXPECT_EQ(check_disk_space("DATA.NAM"), 0);
  ::setenv("KINFOLIO_FREE_DISK", "10", 1);
  EXPECT_EQ(check_disk_space("DATA.NAM"), -1);
  EXPECT_EQ(console, kNoRoom);
}

TEST_F(DiskGuardTest, TemporaryFileOnlyWhenThereIsRoom) {
  put("DATA.NAM", std::string(100, 'x'));
  set_disk_space_for_test(10, 512);
  EXPECT_EQ(open_temp_for_writing("NAME.TMP", "DATA.NAM"), nullptr);
  EXPECT_FALSE(on_disk("NAME.TMP"));
  clear_disk_space_for_test();
  DosFile* temp = open_temp_for_writing("NAME.TMP", "DATA.NAM");
  ASSERT_NE(temp, nullptr);
  dos_puts("new\n", temp);
  EXPECT_EQ(finish_and_replace(temp, "NAME.TMP", "DATA.NAM"), 0);
  EXPECT_EQ(get("DATA.NAM"), "new\r\n");
  EXPECT_FALSE(on_disk("NAME.TMP"));
}

TEST_F(DiskGuardTest, ReplaceFile) {
  struct Case {
    const char* target;     // as the program names it
    const char* existing;   // the data file on disk before, or nullptr
    const char* on_disk;    // where the new data must stand afterwards
  } cases[] = {
      {"SMITH.NAM", "SMITH.NAM", "SMITH.NAM"},
      {"B:SMITH.NAM", "SMITH.NAM", "SMITH.NAM"},
      {"smith.nam", "SMITH.NAM", "SMITH.NAM"},
      {"NEW.NAM", nullptr, "NEW.NAM"},
  };
  for (const Case& c : cases) {
    if (c.existing) put(c.existing, "old");
    put("TEMP.TMP", "new");
    EXPECT_EQ(replace_file("TEMP.TMP", c.target), 0) << c.target;
    EXPECT_EQ(get(c.on_disk), "new") << c.target;
    EXPECT_FALSE(on_disk("TEMP.TMP")) << c.target;
    EXPECT_EQ(dos_find_files("*.NAM").size(), 1u) << c.target;
    std::filesystem::remove(c.on_disk);
  }
  put("SMITH.NAM", "old");
  EXPECT_EQ(replace_file("MISSING.TMP", "SMITH.NAM"), -1);
  EXPECT_EQ(get("SMITH.NAM"), "old");
}

TEST_F(DiskGuardTest, ATemporaryFileWithAWriteErrorNeverReplaces) {
  put("DATA.NAM", "old\r\n");
  DosFile* temp = open_temp_for_writing("NAME.TMP", "DATA.NAM");
  ASSERT_NE(temp, nullptr);
  dos_fail_write_after(1);
  dos_puts("new\n", temp);
  EXPECT_EQ(finish_and_replace(temp, "NAME.TMP", "DATA.NAM"), -1);
  EXPECT_EQ(get("DATA.NAM"), "old\r\n");
  EXPECT_FALSE(on_disk("NAME.TMP"));
  EXPECT_EQ(finish_and_replace(nullptr, "NAME.TMP", "DATA.NAM"), -1);
  EXPECT_EQ(get("DATA.NAM"), "old\r\n");
}

// Fails the 1st, 2nd, ... I/O operation of a whole rewrite in turn (the
// create, the writes, the sync, the rename): the data file is always either
// the old one or the new one, never partial or gone.
TEST_F(DiskGuardTest, NoRewriteLosesTheDataFile) {
  std::string old_text;
  for (int i = 0; i < 900; ++i) old_text += "Old PERSON|" + std::to_string(i) + "||\r\n";
  std::string new_lines;
  for (int i = 0; i < 1500; ++i) new_lines += "New PERSON|" + std::to_string(i) + "|1 JAN 1900|\n";
  std::string new_text;
  for (char c : new_lines) new_text += c == '\n' ? std::string("\r\n") : std::string(1, c);

  int n = 1;
  for (;; ++n) {
    ASSERT_LT(n, 100) << "the rewrite never succeeded";
    put("DATA.NAM", old_text);
    dos_fail_write_after(n);
    int result = -1;
    if (DosFile* temp = open_temp_for_writing("NAME.TMP", "DATA.NAM")) {
      dos_write(temp, new_lines.data(), new_lines.size());
      result = finish_and_replace(temp, "NAME.TMP", "DATA.NAM");
    }
    dos_fail_write_after(0);
    if (result == 0) {
      EXPECT_EQ(get("DATA.NAM"), new_text) << "write " << n;
      break;
    }
    EXPECT_EQ(get("DATA.NAM"), old_text) << "write " << n;
    EXPECT_FALSE(on_disk("NAME.TMP")) << "write " << n;
  }
  // 1,500 lines of about 30 bytes are several buffers: many writes failed.
  EXPECT_GT(n, 8);
}

TEST_F(DiskGuardTest, ReplaceAcrossFileSystemsCopiesBesideTheTarget) {
  const std::filesystem::path other = "/dev/shm";
  struct stat here_info, other_info;
  if (::stat(".", &here_info) != 0 || ::stat(other.c_str(), &other_info) != 0 ||
      here_info.st_dev == other_info.st_dev || ::access(other.c_str(), W_OK) != 0) {
    GTEST_SKIP() << "no second file system to rename across";
  }
  std::string temp_dir = (other / "knfguard.XXXXXX").string();
  ASSERT_NE(::mkdtemp(temp_dir.data()), nullptr);
  std::string source = temp_dir + "/NAME.TMP";
  put(source, "new\r\n");
  put("DATA.NAM", "old\r\n");
  EXPECT_EQ(replace_file(source.c_str(), "DATA.NAM"), 0);
  EXPECT_EQ(get("DATA.NAM"), "new\r\n");
  EXPECT_FALSE(on_disk(source));
  EXPECT_FALSE(on_disk("KNFCOPY.$$$"));

  // A failed copy (its create, write, sync or rename) keeps both the old
  // data file and the source.
  for (int n = 1;; ++n) {
    ASSERT_LT(n, 20) << "the copy never succeeded";
    put(source, "newer\r\n");
    dos_fail_write_after(n);
    int result = replace_file(source.c_str(), "DATA.NAM");
    dos_fail_write_after(0);
    EXPECT_FALSE(on_disk("KNFCOPY.$$$")) << n;
    if (result == 0) {
      EXPECT_EQ(get("DATA.NAM"), "newer\r\n");
      EXPECT_GT(n, 4);  // the first rename, the copy's create, write, sync, rename
      break;
    }
    EXPECT_EQ(get("DATA.NAM"), "new\r\n") << n;
    EXPECT_EQ(get(source), "newer\r\n") << n;
  }
  std::filesystem::remove_all(temp_dir);
}

}  // namespace
