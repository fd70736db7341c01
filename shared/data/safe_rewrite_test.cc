// The safe rewrite: what the filter decides, missing and unreadable files,
// the disk-space guard, and every I/O operation failing in turn, for one file
// and for several replaced together.
#include "shared/data/safe_rewrite.h"

#include <string>
#include <vector>

#include "shared/data/configuration.h"
#include "shared/data/console_output.h"
#include "shared/data/family_links.h"
#include "shared/data/field_reader.h"
#include "shared/data/name_lookup.h"
#include "shared/data/test_scratch.h"

namespace {

std::string console;  // what the disk-space guard wrote
std::string alerts;   // what the file alerts showed
void capture_console(const char* text) { console += text; }
void capture_alert(const char* what, const char* file_name) {
  alerts += std::string(what) + " " + file_name + "\n";
}

class SafeRewriteTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    console.clear();
    alerts.clear();
    set_console_writer(capture_console);
    set_file_alert(capture_alert);
  }
  void TearDown() override {
    set_console_writer(nullptr);
    set_file_alert(nullptr);
    ScratchTest::TearDown();
  }
  // Only the data files: no temporary file may stay.
  static std::vector<std::string> temporary_files() { return dos_find_files("*.TMP"); }
};

// Copies every line, upper-cased, and adds one line: the new contents.
int upper_case_filter(DosFile* in, DosFile* out) {
  int c;
  while (in != nullptr && (c = dos_getc(in)) != DOS_EOF) dos_putc(std::toupper(c), out);
  return dos_puts("ADDED\n", out);
}

// A data file of `lines` lines, in its old form and as the filter makes it.
std::string old_text(const char* tag, int lines) {
  std::string s;
  for (int i = 0; i < lines; ++i) s += std::string(tag) + " line " + std::to_string(i) + "|x|\r\n";
  return s;
}
std::string new_text(const char* tag, int lines) {
  std::string s;
  for (char c : old_text(tag, lines)) s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s + "ADDED\r\n";
}

TEST_F(SafeRewriteTest, TheFilterDecides) {
  put("DATA.NAM", old_text("a", 3));
  EXPECT_EQ(rewrite_data_file("DATA.NAM", "NAME.TMP", upper_case_filter), 0);
  EXPECT_EQ(get("DATA.NAM"), new_text("a", 3));

  put("DATA.NAM", old_text("a", 3));
  auto abandon = [](DosFile* in, DosFile* out) {
    dos_puts("half", out);
    return 1;
  };
  EXPECT_EQ(rewrite_data_file("data.nam", "NAME.TMP", abandon), -1);
  EXPECT_EQ(get("DATA.NAM"), old_text("a", 3));
  EXPECT_EQ(temporary_files(), std::vector<std::string>{});
  EXPECT_EQ(alerts, "");  // the filter says why, if anything is to be said
}

TEST_F(SafeRewriteTest, MissingOrUnreadableTarget) {
  EXPECT_EQ(rewrite_data_file("NEW.ADR", "ADR.TMP", upper_case_filter), -1);
  EXPECT_EQ(alerts, "CANNOT OPEN: NEW.ADR\n");
  EXPECT_FALSE(on_disk("NEW.ADR"));
  EXPECT_EQ(temporary_files(), std::vector<std::string>{});

  alerts.clear();
  EXPECT_EQ(rewrite_data_file("NEW.ADR", "ADR.TMP", upper_case_filter, {.missing_ok = true}), 0);
  EXPECT_EQ(get("NEW.ADR"), "ADDED\r\n");
  EXPECT_EQ(alerts, "");

  // A directory by the target's name cannot be read: the missing-file
  // allowance does not cover it.
  std::filesystem::create_directory("DIR.GEN");
  EXPECT_EQ(rewrite_data_file("DIR.GEN", "GEN.TMP", upper_case_filter, {.missing_ok = true}), -1);
  EXPECT_EQ(alerts, "CANNOT OPEN: DIR.GEN\n");
  EXPECT_EQ(temporary_files(), std::vector<std::string>{});
}

TEST_F(SafeRewriteTest, NoDiskRoomShowsTheGuardsMessageUnlessQuiet) {
  put("DATA.NAM", old_text("a", 3));
  set_disk_space_for_test(10, 512);
  EXPECT_EQ(rewrite_data_file("DATA.NAM", "NAME.TMP", upper_case_filter), -1);
  EXPECT_EQ(console, "\n\nTEMPORARY FILE CREATION ERROR!\n\nNOT ENOUGH DISK SPACE!\n\n\n\n");
  console.clear();
  EXPECT_EQ(rewrite_data_file("DATA.NAM", "NAME.TMP", upper_case_filter, {.quiet = true}), -1);
  std::vector<RewriteStep> steps = {{"DATA.NAM", "NAME.TMP", upper_case_filter, {.quiet = true}}};
  EXPECT_EQ(rewrite_data_files(steps), -1);
  EXPECT_EQ(console, "");
  EXPECT_EQ(alerts, "");
  EXPECT_EQ(get("DATA.NAM"), old_text("a", 3));
  EXPECT_EQ(temporary_files(), std::vector<std::string>{});
}

// Every I/O operation of the rewrite fails in turn: the create of the
// temporary file, each of its writes, its sync, the rename.
TEST_F(SafeRewriteTest, EveryFailingOperationLeavesTheOldFileOrTheNew) {
  const int lines = 600;  // several buffers of writes
  int n = 1;
  for (;; ++n) {
    ASSERT_LT(n, 100) << "the rewrite never succeeded";
    put("DATA.NAM", old_text("a", lines));
    alerts.clear();
    dos_fail_write_after(n);
    int result = rewrite_data_file("DATA.NAM", "NAME.TMP", upper_case_filter);
    dos_fail_write_after(0);
    EXPECT_EQ(temporary_files(), std::vector<std::string>{}) << n;
    if (result == 0) {
      EXPECT_EQ(get("DATA.NAM"), new_text("a", lines));
      EXPECT_EQ(alerts, "");
      break;
    }
    EXPECT_EQ(get("DATA.NAM"), old_text("a", lines)) << n;
    // The new file, or the tree's history that keeps the old one first.
    EXPECT_TRUE(alerts == "CANNOT WRITE: DATA.NAM\n" || alerts == "CANNOT WRITE: DATA.HIS\n") << n << alerts;
  }
  EXPECT_GT(n, 6);  // create, five or more writes, sync, rename
}

TEST_F(SafeRewriteTest, SeveralFilesAreAllWrittenBeforeTheFirstRename) {
  const char* const targets[] = {"T.NAM", "T.GEN", "T.ADR"};
  const char* const temporaries[] = {"NAM.TMP", "GEN.TMP", "ADR.TMP"};
  const int lines[] = {300, 500, 100};
  int n = 1;
  bool saw_partial = false;
  for (;; ++n) {
    ASSERT_LT(n, 100) << "the rewrite never succeeded";
    std::vector<RewriteStep> steps;
    for (int i = 0; i < 3; ++i) {
      put(targets[i], old_text(targets[i], lines[i]));
      steps.push_back({targets[i], temporaries[i], upper_case_filter, {}});
    }
    alerts.clear();
    dos_fail_write_after(n);
    int result = rewrite_data_files(steps);
    dos_fail_write_after(0);
    EXPECT_EQ(temporary_files(), std::vector<std::string>{}) << n;
    // The files already replaced come first, in order; the others are as before.
    int replaced = 0;
    for (int i = 0; i < 3; ++i) {
      std::string now = get(targets[i]);
      if (now == new_text(targets[i], lines[i])) {
        EXPECT_EQ(replaced, i) << n << " " << targets[i];
        ++replaced;
      } else {
        EXPECT_EQ(now, old_text(targets[i], lines[i])) << n << " " << targets[i];
      }
    }
    if (result == 0) {
      EXPECT_EQ(replaced, 3);
      break;
    }
    if (replaced > 0) saw_partial = true;
    EXPECT_NE(alerts.find("CANNOT WRITE: T."), std::string::npos) << n;
  }
  // Up to the renames no file changed; the renames themselves failed in turn.
  EXPECT_TRUE(saw_partial);
  EXPECT_GT(n, 12);
}

TEST_F(SafeRewriteTest, AStepThatFailsLeavesEveryFileAsItWas) {
  put("T.NAM", old_text("n", 2));
  put("T.GEN", old_text("g", 2));
  std::vector<RewriteStep> steps = {
      {"T.NAM", "NAM.TMP", upper_case_filter, {}},
      {"T.GEN", "GEN.TMP", [](DosFile*, DosFile*) { return 1; }, {}},
  };
  EXPECT_EQ(rewrite_data_files(steps), -1);
  EXPECT_EQ(get("T.NAM"), old_text("n", 2));
  EXPECT_EQ(get("T.GEN"), old_text("g", 2));
  EXPECT_EQ(temporary_files(), std::vector<std::string>{});
}

TEST_F(SafeRewriteTest, ReplacingTheTreesFilesReleasesTheirCopies) {
  put("SAMPLE10.NAM", "Ann SMITH|1||\r\n");
  put("SAMPLE10.GEN", "2|||||1||||||||||||||||||M\r\n");
  ASSERT_TRUE(load_name_cache());
  ASSERT_TRUE(load_family_links());
  std::vector<unsigned> children;
  EXPECT_EQ(family_children(1, &children), 1);
  EXPECT_EQ(rewrite_data_file("SAMPLE10.ADR", "ADR.TMP", upper_case_filter, {.missing_ok = true}), 0);
  EXPECT_TRUE(name_cache_has_index());
  EXPECT_EQ(family_children(1, &children), 1);

  EXPECT_EQ(rewrite_data_file("sample10.gen", "GEN.TMP", upper_case_filter), 0);
  EXPECT_EQ(family_children(1, &children), 0);  // released: the copy is gone
  EXPECT_TRUE(name_cache_has_index());
  EXPECT_EQ(rewrite_data_file("SAMPLE10.NAM", "NAME.TMP", upper_case_filter), 0);
  EXPECT_FALSE(name_cache_has_index());
}

}  // namespace
