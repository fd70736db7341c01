// The file layer against a real scratch directory: DOS text mode, names
// without regard to case, wildcard searches, offsets and write failures.
#include "shared/data/dos_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include "shared/data/test_scratch.h"

namespace {

class DosFileTest : public ScratchTest {
 protected:
  // Everything dos_getc returns until the end, as text.
  static std::string read_all(const char* name, const char* mode) {
    DosFile* f = dos_open(name, mode);
    if (f == nullptr) return "<cannot open>";
    std::string out;
    for (int c; (c = dos_getc(f)) != DOS_EOF;) out += static_cast<char>(c);
    dos_close(f);
    return out;
  }
  // The same through dos_read in small chunks, so runs meet every boundary.
  static std::string read_bulk(const char* name, const char* mode) {
    DosFile* f = dos_open(name, mode);
    if (f == nullptr) return "<cannot open>";
    std::string out;
    char chunk[3];
    while (size_t n = dos_read(f, chunk, sizeof chunk)) out.append(chunk, n);
    dos_close(f);
    return out;
  }
  static void write_with_exact(const char* name, const std::string& text) {
    DosFile* f = dos_open_exact(name, "w");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(dos_write(f, text.data(), text.size()), 0);
    ASSERT_EQ(dos_close(f), 0);
  }
  static void write_with(const char* name, const char* mode, const std::string& text) {
    DosFile* f = dos_open(name, mode);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(dos_write(f, text.data(), text.size()), 0);
    ASSERT_EQ(dos_close(f), 0);
  }
};

TEST_F(DosFileTest, TextModeWritesCrLfAndBinaryWritesBytes) {
  write_with("T.TXT", "w", "a\nb\r\n\n");
  EXPECT_EQ(get("T.TXT"), "a\r\nb\r\r\n\r\n");
  write_with("B.BIN", "wb", "a\nb\r\n");
  EXPECT_EQ(get("B.BIN"), "a\nb\r\n");
  write_with("T.TXT", "a", "c\n");
  EXPECT_EQ(get("T.TXT"), "a\r\nb\r\r\n\r\nc\r\n");
}

TEST_F(DosFileTest, TextModeReading) {
  struct Case {
    std::string disk;
    std::string text;    // what text mode reads
    std::string binary;  // what binary mode reads
  } cases[] = {
      {"a\r\nb\n", "a\nb\n", "a\r\nb\n"},
      {"lone\rCR\r", "lone\nCR\n", "lone\rCR\r"},  // a lone CR is a line end too
      {"x\r\r\ny", "x\n\ny", "x\r\r\ny"},
      {"a\r\rb", "a\n\nb", "a\r\rb"},
      {"old\r\n\x1A", "old\n", "old\r\n\x1A"},  // the closing Ctrl-Z ends the file
      {"old\r\n\x1A\x1A\x1A", "old\n", "old\r\n\x1A\x1A\x1A"},
      // A Ctrl-Z with text after it is no end: the text is read on.
      {"old\r\n\x1A" "more\r\n", "old\nmore\n", "old\r\n\x1A" "more\r\n"},
      {"a\x1A\x1A" "b\x1A", "ab", "a\x1A\x1A" "b\x1A"},
      {"\x1A", "", "\x1A"},
      {std::string("nul\0byte", 8), std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
      {"\xFF\xB3", "\xFF\xB3", "\xFF\xB3"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    put("IN.TXT", c.disk);
    EXPECT_EQ(read_all("IN.TXT", "r"), c.text) << c.disk;
    EXPECT_EQ(read_all("IN.TXT", "rb"), c.binary) << c.disk;
    EXPECT_EQ(read_bulk("IN.TXT", "r"), c.text) << c.disk;
    EXPECT_EQ(read_bulk("IN.TXT", "rb"), c.binary) << c.disk;
    // A copy in memory reads exactly as the file.
    for (const char* mode : {"r", "rb"}) {
      DosFile* f = dos_open_memory(c.disk.data(), c.disk.size(), mode);
      ASSERT_NE(f, nullptr);
      std::string got;
      for (int ch; (ch = dos_getc(f)) != DOS_EOF;) got.push_back(static_cast<char>(ch));
      EXPECT_EQ(got, mode[1] == 'b' ? c.binary : c.text) << c.disk << " in memory " << mode;
      dos_close(f);
    }
  }
  EXPECT_EQ(dos_open_memory("x", 1, "w"), nullptr);
}

TEST_F(DosFileTest, AppendingWritesBeforeTheClosingCtrlZ) {
  struct Case {
    std::string disk;
    std::string after;  // after appending "new\n" in text mode
  } cases[] = {
      {"old\r\n\x1A", "old\r\nnew\r\n"},
      {"old\r\n\x1A\x1A", "old\r\nnew\r\n"},
      {"old\r\n", "old\r\nnew\r\n"},
      {"a\x1A" "b\r\n", "a\x1A" "b\r\nnew\r\n"},  // a Ctrl-Z inside stays
      {"\x1A", "new\r\n"},
  };
  for (const Case& c : cases) {
    put("A.TXT", c.disk);
    DosFile* f = dos_open("A.TXT", "a");
    ASSERT_NE(f, nullptr);
    dos_puts("new\n", f);
    EXPECT_EQ(dos_close(f), 0);
    EXPECT_EQ(get("A.TXT"), c.after) << c.disk;
  }
  // Binary appending passes bytes unchanged.
  put("B.BIN", "x\x1A");
  DosFile* f = dos_open("B.BIN", "ab");
  dos_puts("y", f);
  dos_close(f);
  EXPECT_EQ(get("B.BIN"), "x\x1Ay");
}

TEST_F(DosFileTest, TellAndSeekAtLoneCarriageReturns) {
  // Offsets stay raw: each line of a CR-only file starts where its text does.
  put("CR.TXT", "ab\rcd\r\ref");
  DosFile* f = dos_open("CR.TXT", "r");
  std::vector<long> starts{dos_tell(f)};
  for (int c; (c = dos_getc(f)) != DOS_EOF;) {
    if (c == '\n') starts.push_back(dos_tell(f));
  }
  EXPECT_EQ(starts, (std::vector<long>{0, 3, 6, 7}));
  dos_seek(f, 6);
  EXPECT_EQ(dos_getc(f), '\n');
  EXPECT_EQ(dos_getc(f), 'e');
  dos_close(f);
}

TEST_F(DosFileTest, CrLfSplitAcrossTheReadBuffer) {
  // The CR is the last byte of the first 4,096-byte buffer, its LF the first
  // of the next one.
  std::string disk(4095, 'x');
  disk += "\r\nend\r\n";
  put("BIG.TXT", disk);
  std::string expected(4095, 'x');
  expected += "\nend\n";
  EXPECT_EQ(read_all("BIG.TXT", "r"), expected);
  EXPECT_EQ(read_bulk("BIG.TXT", "r"), expected);
  // Writing: a text longer than one buffer reaches the disk whole.
  std::string lines;
  for (int i = 0; i < 3000; ++i) lines += "line\n";
  write_with("OUT.TXT", "w", lines);
  EXPECT_EQ(get("OUT.TXT").size(), 3000u * 6);
  EXPECT_EQ(read_all("OUT.TXT", "r"), lines);
}

TEST_F(DosFileTest, NamesAreFoundWithoutRegardToCase) {
  std::filesystem::create_directory("Trees");
  put("Trees/Smith.Nam", "x\r\n");
  for (const char* spelled : {"TREES\\SMITH.NAM", "trees/smith.nam", "C:Trees\\SMITH.nam",
                              "./TREES/SMITH.NAM"}) {
    EXPECT_EQ(read_all(spelled, "r"), "x\n") << spelled;
    EXPECT_TRUE(dos_exists(spelled)) << spelled;
    EXPECT_EQ(dos_file_length(spelled), 3) << spelled;
  }
  EXPECT_EQ(dos_host_path("C:TREES\\SMITH.NAM"), "Trees/Smith.Nam");
  EXPECT_EQ(dos_host_path("a:\\tmp\\x"), "/tmp/x");
  // A new file is created as spelled, in the directory found case-blind.
  write_with("TREES\\JONES.NAM", "w", "y\n");
  EXPECT_EQ(get("Trees/JONES.NAM"), "y\r\n");
  // Opening an existing file for writing replaces it, whatever its case.
  write_with("trees\\SMITH.NAM", "w", "z\n");
  EXPECT_EQ(get("Trees/Smith.Nam"), "z\r\n");
  EXPECT_FALSE(on_disk("Trees/SMITH.NAM") && !on_disk("Trees/Smith.Nam"));
  EXPECT_EQ(dos_find_files("TREES\\*.NAM"), (std::vector<std::string>{"JONES.NAM", "Smith.Nam"}));
}

TEST_F(DosFileTest, ExactNamesAreTakenAsSpelled) {
  put("SRTAA", "upper\r\n");
  // The exact form does not look for another spelling: a scratch file of
  // the program's own stays apart from a user's file of another case.
  write_with_exact("srtaa", "lower\n");
  EXPECT_EQ(get("srtaa"), "lower\r\n");
  EXPECT_EQ(get("SRTAA"), "upper\r\n");
  DosFile* f = dos_open_exact("srtaa", "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(dos_getc(f), 'l');
  dos_close(f);
  EXPECT_EQ(dos_remove_exact("srtaa"), 0);
  EXPECT_EQ(dos_remove_exact("srtaa"), -1);
  EXPECT_TRUE(on_disk("SRTAA"));
  EXPECT_EQ(dos_open_exact("Srtaa", "r"), nullptr);
}

TEST_F(DosFileTest, MissingFilesAndDirectories) {
  EXPECT_EQ(dos_open("NONE.TXT", "r"), nullptr);
  EXPECT_EQ(dos_open("NODIR\\NEW.TXT", "w"), nullptr);
  std::filesystem::create_directory("DIR.NAM");
  EXPECT_EQ(dos_open("dir.nam", "r"), nullptr);
  EXPECT_EQ(dos_file_length("NONE.TXT"), -1);
  EXPECT_EQ(dos_remove("NONE.TXT"), -1);
  EXPECT_EQ(dos_rename("NONE.TXT", "OTHER.TXT"), -1);
  EXPECT_EQ(dos_open("X.TXT", "q"), nullptr);
}

TEST_F(DosFileTest, RenameReplacesTheTargetWhateverItsCase) {
  put("SMITH.NAM", "old");
  put("NAME.TMP", "new");
  ASSERT_EQ(dos_rename("name.tmp", "smith.nam"), 0);
  EXPECT_EQ(get("SMITH.NAM"), "new");
  EXPECT_FALSE(on_disk("NAME.TMP"));
  EXPECT_FALSE(on_disk("smith.nam"));
  ASSERT_EQ(dos_remove("Smith.Nam"), 0);
  EXPECT_FALSE(on_disk("SMITH.NAM"));
}

TEST_F(DosFileTest, FindFilesMatchesDosPatterns) {
  std::filesystem::create_directory("sub");
  std::filesystem::create_directory("DIR.NAM");
  for (const char* name : {"B.NAM", "a.nam", "SMITH.GEN", "LONGER.NAM", "NOEXT", "sub/X.GED"}) {
    put(name, "");
  }
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"*.NAM", {"B.NAM", "LONGER.NAM", "a.nam"}},
      {"?.nam", {"B.NAM", "a.nam"}},
      {"*.*", {"B.NAM", "LONGER.NAM", "NOEXT", "SMITH.GEN", "a.nam"}},
      {"S*N", {"SMITH.GEN"}},
      {"SUB\\*.GED", {"X.GED"}},
      {"C:sub/*.ged", {"X.GED"}},
      {"*.GED", {}},
      {"MISSING\\*.NAM", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(dos_find_files(c.pattern), c.names) << c.pattern;
}

TEST_F(DosFileTest, TellAndSeekUseRawOffsets) {
  put("R.TXT", "ab\r\ncd\r\n");
  DosFile* f = dos_open("R.TXT", "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(dos_getc(f), 'a');
  EXPECT_EQ(dos_getc(f), 'b');
  EXPECT_EQ(dos_getc(f), '\n');
  EXPECT_EQ(dos_tell(f), 4);
  EXPECT_EQ(dos_seek(f, 1), 0);
  EXPECT_EQ(dos_getc(f), 'b');
  EXPECT_EQ(dos_seek(f, 4), 0);
  char buffer[8] = {};
  EXPECT_EQ(dos_read(f, buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "cd\n");
  EXPECT_EQ(dos_tell(f), 8);
  dos_close(f);

  f = dos_open("W.TXT", "w");
  dos_puts("x\ny", f);
  EXPECT_EQ(dos_tell(f), 4);
  dos_close(f);
}

TEST_F(DosFileTest, ReadWriteModeSwitchesBetweenReadingAndWriting) {
  put("RW.BIN", "0123456789");
  DosFile* f = dos_open("rw.bin", "r+b");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(dos_getc(f), '0');
  EXPECT_EQ(dos_getc(f), '1');
  dos_putc('X', f);
  EXPECT_EQ(dos_getc(f), '3');
  EXPECT_EQ(dos_seek(f, 9), 0);
  dos_puts("YZ", f);
  EXPECT_EQ(dos_close(f), 0);
  EXPECT_EQ(get("RW.BIN"), "01X345678YZ");
}

TEST_F(DosFileTest, FailedWriteIsStickyAndReported) {
  // The create, then three physical writes: two full buffers and the rest
  // at close; the second write fails and leaves half of its bytes on disk.
  dos_fail_write_after(3);
  DosFile* f = dos_open("FULL.BIN", "wb");
  ASSERT_NE(f, nullptr);
  std::string data(10000, 'd');
  EXPECT_EQ(dos_write(f, data.data(), 4096), 0);
  EXPECT_EQ(dos_write(f, data.data(), data.size() - 4096), -1);
  EXPECT_TRUE(dos_write_error(f));
  EXPECT_EQ(dos_flush(f), -1);
  EXPECT_EQ(dos_sync(f), -1);
  EXPECT_EQ(dos_close(f), -1);
  EXPECT_EQ(get("FULL.BIN").size(), 4096u + 2048u);
  // The disk stays full until the countdown is turned off.
  EXPECT_EQ(dos_open("MORE.TXT", "w"), nullptr);
  dos_fail_write_after(0);
  f = dos_open("MORE.TXT", "w");
  dos_puts("x", f);
  EXPECT_EQ(dos_close(f), 0);
}

TEST_F(DosFileTest, PrintfFormatsLongText) {
  DosFile* f = dos_open("P.TXT", "w");
  std::string long_text(2000, 'q');
  EXPECT_EQ(dos_printf(f, "%s|%d\n", long_text.c_str(), 42), 0);
  EXPECT_EQ(dos_close(f), 0);
  EXPECT_EQ(get("P.TXT"), long_text + "|42\r\n");
}

// Creates, syncs and renames count in the countdown as writes do.
TEST_F(DosFileTest, CreatesSyncsAndRenamesFailInTurn) {
  put("OLD.TXT", "old");
  dos_fail_write_after(1);
  EXPECT_EQ(dos_open("NEW.TXT", "w"), nullptr);
  EXPECT_FALSE(on_disk("NEW.TXT"));
  dos_fail_write_after(0);

  DosFile* f = dos_open("NEW.TXT", "w");
  dos_puts("new", f);
  dos_fail_write_after(2);  // the flush of the sync writes; the sync fails
  EXPECT_EQ(dos_sync(f), -1);
  EXPECT_TRUE(dos_write_error(f));
  EXPECT_EQ(dos_close(f), -1);
  dos_fail_write_after(0);

  dos_fail_write_after(1);
  EXPECT_EQ(dos_rename("NEW.TXT", "OLD.TXT"), -1);
  EXPECT_EQ(dos_rename("NEW.TXT", "OLD.TXT"), -1);  // the disk stays "full"
  DosFile* reading = dos_open("OLD.TXT", "r");  // reading is not counted
  EXPECT_NE(reading, nullptr);
  dos_close(reading);
  dos_fail_write_after(0);
  EXPECT_EQ(get("OLD.TXT"), "old");
  EXPECT_EQ(dos_rename("NEW.TXT", "OLD.TXT"), 0);
  EXPECT_EQ(get("OLD.TXT"), "new");
}

}  // namespace
