// The register of temporary files: what the file layer registers and
// forgets on its own, and that emptying it removes exactly those files.
#include "shared/data/temp_files.h"

#include "shared/data/test_scratch.h"

namespace {

class TempFilesTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    reset_temporary_files();
  }
  void TearDown() override {
    reset_temporary_files();
    ScratchTest::TearDown();
  }
};

TEST_F(TempFilesTest, SafeRewriteRegistersItsTemporaryFileUntilItReplaces) {
  put("DATA.NAM", "old\r\n");
  DosFile* temporary = open_temp_for_writing("DATA.NEW", "DATA.NAM");
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary_file_count(), 1);
  dos_puts("new\n", temporary);
  ASSERT_EQ(finish_and_replace(temporary, "DATA.NEW", "DATA.NAM"), 0);
  EXPECT_EQ(temporary_file_count(), 0);
  // A signal now must not touch the replaced data file.
  remove_temporary_files_now();
  EXPECT_EQ(get("DATA.NAM"), "new\r\n");
}

TEST_F(TempFilesTest, SignalRemovesOnlyTheJobsFiles) {
  put("DATA.NAM", "keep\r\n");
  put("names.tmp", "user's own spelling\r\n");
  DosFile* rewrite = open_temp_for_writing("NAMES.TMP", "DATA.NAM");  // finds names.tmp
  ASSERT_NE(rewrite, nullptr);
  DosFile* run1 = dos_open_exact("srtaa", "w");
  DosFile* run2 = dos_open_exact("srtab", "w");
  ASSERT_NE(run1, nullptr);
  ASSERT_NE(run2, nullptr);
  for (DosFile* f : {rewrite, run1, run2}) dos_close(f);
  EXPECT_EQ(temporary_file_count(), 3);

  dos_remove_exact("srtaa");  // merged and removed: forgotten
  EXPECT_EQ(temporary_file_count(), 2);
  DosFile* reading = dos_open_exact("srtab", "r");  // reading registers nothing
  dos_close(reading);
  EXPECT_EQ(temporary_file_count(), 2);

  remove_temporary_files_now();
  EXPECT_FALSE(on_disk("names.tmp"));
  EXPECT_FALSE(on_disk("srtab"));
  EXPECT_EQ(get("DATA.NAM"), "keep\r\n");
}

TEST_F(TempFilesTest, RenamedOrRemovedFilesAreForgotten) {
  DosFile* file = open_temporary_file("ONE.TMP", "w");
  ASSERT_NE(file, nullptr);
  dos_close(file);
  register_temporary_file("ONE.TMP");  // twice is once
  EXPECT_EQ(temporary_file_count(), 1);
  ASSERT_EQ(dos_rename("ONE.TMP", "KEPT.DAT"), 0);
  EXPECT_EQ(temporary_file_count(), 0);

  file = open_temporary_file("TWO.TMP", "w");
  dos_close(file);
  dos_remove("two.tmp");  // any spelling of the same file
  EXPECT_EQ(temporary_file_count(), 0);

  EXPECT_EQ(open_temporary_file("NO/SUCH/DIR.TMP", "w"), nullptr);
  EXPECT_EQ(temporary_file_count(), 0);
  remove_temporary_files_now();
  EXPECT_TRUE(on_disk("KEPT.DAT"));
}

}  // namespace
