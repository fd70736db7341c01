// The history of a tree: every kind of write kept and undone byte for byte,
// an undo undone, the limits, debris from a kill, and every I/O operation
// of a recorded rewrite failing in turn.
#include "shared/data/tree_change.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shared/data/history_store.h"
#include "shared/data/history_undo.h"
#include "shared/data/records.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/test_scratch.h"
#include "shared/data/tree_lock.h"

namespace {

using Files = std::map<std::string, std::string>;  // name -> bytes, the tree's files that exist

std::string alerts;  // what the file alerts showed
void capture_alert(const char* what, const char* file_name) {
  alerts += std::string(what) + " " + file_name + "\n";
}

class TreeChangeTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    set_file_alert(capture_alert);
    put_tree();
  }
  // A small tree without an address book, and no history.
  static void put_tree() {
    alerts.clear();
    std::filesystem::remove_all("TREE.HIS");
    std::filesystem::remove("TREE.ADR");
    put("TREE.NAM", "Anna BERG|1|1900|\r\nJan BERG|2||x\r\n");
    put("TREE.GEN", "1|1900|Oslo|||||2|Oslo|1920|||||||||||||||F\r\n");
    put("TREE.BIO", "\r\n|1\r\nAnna's life.\r\n|\r\n");
    put("TREE.DAT", "\r\n\r\n\r\n\r\n\r\nS\r\nN\r\n");
  }
  void TearDown() override {
    set_file_alert(nullptr);
    ScratchTest::TearDown();
  }
  static Files tree() {
    Files files;
    for (const char* extension : HISTORY_EXTENSIONS) {
      std::string name = std::string("TREE.") + extension;
      if (on_disk(name)) files[name] = get(name);
    }
    return files;
  }
  static std::vector<std::string> descriptions() {
    std::vector<std::string> out;
    for (const HistoryChange& change : read_history("TREE")) out.push_back(change.description);
    return out;
  }
};

// Writes `text` as the whole new contents of `file`.
int write_whole(const char* file, const std::string& text) {
  return rewrite_data_file(file, "NEW.TMP", [&](DosFile*, DosFile* out) {
    return dos_write(out, text.data(), text.size());
  }, {.missing_ok = true, .binary = true});
}

int append_person(const char* name, const char* number) {
  NameRecord record{};
  std::snprintf(record.name, sizeof record.name, "%s", name);
  std::snprintf(record.number, sizeof record.number, "%s", number);
  return append_name_record("TREE.NAM", &record);
}

struct ChangeKind {
  const char* name;
  std::function<void()> change;
  const char* names_before = nullptr;  // another name list to start from
};

// Each kind of write a job makes, as one change.
const std::vector<ChangeKind>& change_kinds() {
  static const std::vector<ChangeKind> kinds = {
      {"one file replaced", [] { write_whole("TREE.GEN", "1|1900|Bergen|\r\n"); }},
      {"several files replaced together",
       [] {
         std::vector<RewriteStep> steps = {
             {"TREE.NAM", "A.TMP", [](DosFile*, DosFile* out) { return dos_puts("Jan BERG|2||x\n", out); }, {}},
             {"TREE.BIO", "B.TMP", [](DosFile*, DosFile* out) { return dos_puts("", out); }, {}},
         };
         rewrite_data_files(steps);
       }},
      {"a new file made", [] { write_whole("TREE.ADR", "1|Anna|Street|City||||\r\n"); }},
      {"a person appended", [] { append_person("Per BERG", "3"); }},
      {"two persons appended", [] {
         append_person("Per BERG", "3");
         append_person("Eva BERG", "4");
       }},
      {"appended, then the file replaced", [] {
         append_person("Per BERG", "3");
         write_whole("TREE.NAM", "Per BERG|3||\r\n");
       }},
      {"appended to a file that ends in Ctrl-Z", [] { append_person("Per BERG", "3"); },
       "Anna BERG|1|1900|\r\n\x1a"},
      {"appended to a file without its last line end", [] { append_person("Per BERG", "3"); },
       "Anna BERG|1|1900|"},
      {"appended to a missing name list", [] { append_person("Per BERG", "3"); }, ""},
      {"a tree made beside it", [] {
         write_whole("NEWT.NAM", "Per BERG|1||\r\n");  // no history of its own yet
         write_whole("TREE.REF", "\r\n|1\r\nNEWT made.\r\n|\r\n");
       }},
  };
  return kinds;
}

TEST_F(TreeChangeTest, EveryKindOfChangeIsUndoneByteForByteAndTheUndoToo) {
  for (const ChangeKind& kind : change_kinds()) {
    SCOPED_TRACE(kind.name);
    put_tree();
    if (kind.names_before != nullptr) put("TREE.NAM", kind.names_before);
    if (kind.names_before != nullptr && kind.names_before[0] == '\0') std::filesystem::remove("TREE.NAM");
    const Files before = tree();
    {
      TreeChange change(kind.name);
      kind.change();
    }
    const Files after = tree();
    ASSERT_NE(before, after);
    ASSERT_EQ(descriptions(), std::vector<std::string>{kind.name});
    ASSERT_EQ(undo_changes("TREE", 1), 0) << alerts;
    EXPECT_EQ(tree(), before);
    ASSERT_EQ(undo_changes("TREE", 1), 0) << alerts;
    EXPECT_EQ(tree(), after);
    EXPECT_EQ(descriptions(), (std::vector<std::string>{kind.name, std::string("UNDO 1 CHANGES: ") + kind.name,
                                                        std::string("UNDO 1 CHANGES: UNDO 1 CHANGES: ") +
                                                            kind.name}));
    EXPECT_EQ(alerts, "");
  }
}

TEST_F(TreeChangeTest, UndoingSeveralChangesGoesBackBeforeTheOldest) {
  const Files start = tree();
  {
    TreeChange change("ADD PERSON 3 Per BERG");
    append_person("Per BERG", "3");
  }
  const Files one = tree();
  {
    TreeChange change("CONVERT DATES");
    write_whole("TREE.NAM", "Anna BERG|1|1 JAN 1900|\r\nJan BERG|2||x\r\nPer BERG|3||\r\n");
    write_whole("TREE.GEN", "1|1 JAN 1900|Oslo|\r\n");
  }
  {
    TreeChange change("ADD PERSON 4 Eva BERG");
    append_person("Eva BERG", "4");
  }
  ASSERT_EQ(undo_changes("TREE", 2), 0);
  EXPECT_EQ(tree(), one);
  ASSERT_EQ(undo_changes("TREE", 4), 0);
  EXPECT_EQ(tree(), start);
  EXPECT_EQ(read_history("TREE").size(), 5u);
}

TEST_F(TreeChangeTest, OnlyWhatChangesIsKept) {
  write_whole("TREE.NAM", get("TREE.NAM"));
  write_whole("TREE.NAM", get("TREE.NAM") + "Per BERG|3||\r\n");  // outside any change: one of its own
  write_whole("KINFO.DAT", "TREE\r\n");
  write_whole("NOTES.TXT", "no tree's file\r\n");
  EXPECT_EQ(descriptions(), std::vector<std::string>{"SAVE TREE.NAM"});
  {
    TreeChange outer("DELETE PERSON 2 Jan BERG");
    TreeChange inner("SAVE THE NAME LIST");  // part of the outer one
    write_whole("TREE.NAM", "Anna BERG|1|1900|\r\n");
    write_whole("TREE.NAM", "Anna BERG|1|1900|x\r\n");
  }
  std::vector<HistoryChange> changes = read_history("TREE");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].description, "DELETE PERSON 2 Jan BERG");
  ASSERT_EQ(changes[1].files.size(), 1u);  // the name list as it was before the first write
  EXPECT_EQ(changes[1].files[0].length, static_cast<long>(get("TREE.HIS/00000001/NAM").size()) + 14);
  EXPECT_EQ(changes[1].program, "KINFOLIO");
  EXPECT_EQ(changes[1].time.size(), 19u);
}

TEST_F(TreeChangeTest, KeptByLinkAndTheKeptFileNeverChangesAgain) {
  const std::string old_names = get("TREE.NAM");
  write_whole("TREE.NAM", "Jan BERG|2||x\r\n");
  EXPECT_EQ(get("TREE.HIS/00000001/NAM"), old_names);
  EXPECT_EQ(dos_link_count("TREE.HIS/00000001/NAM"), 1);
  // A kill between the link and the rename: the data file is still the kept
  // file of the last change, which so never happened. The next append
  // leaves the kept file alone.
  std::filesystem::create_directory("TREE.HIS/00000002");
  put("TREE.HIS/00000002/CHANGE.TXT", "2026-12-16 00:00:00\r\nKNFADDR\r\nKILLED\r\nNAM|F|15\r\n");
  ASSERT_EQ(dos_link("TREE.NAM", "TREE.HIS/00000002/NAM"), 0);
  EXPECT_EQ(descriptions(), std::vector<std::string>{"SAVE TREE.NAM"});
  {
    TreeChange change("ADD PERSON 3 Per BERG");
    append_person("Per BERG", "3");
  }
  EXPECT_EQ(get("TREE.NAM"), "Jan BERG|2||x\r\nPer BERG|3||\r\n");
  EXPECT_EQ(dos_link_count("TREE.NAM"), 1);
  EXPECT_EQ(descriptions(), (std::vector<std::string>{"SAVE TREE.NAM", "ADD PERSON 3 Per BERG"}));
  ASSERT_EQ(undo_changes("TREE", 2), 0);
  EXPECT_EQ(get("TREE.NAM"), old_names);
}

TEST_F(TreeChangeTest, AFileChangedOutsideTheSuiteIsNotPutBackBlindly) {
  append_person("Per BERG", "3");
  put("TREE.NAM", "Someone ELSE|9||\r\n");  // an editor rewrote it
  EXPECT_EQ(undo_changes("TREE", 1), -1);
  EXPECT_EQ(alerts, "CANNOT UNDO: TREE.NAM\n");
  EXPECT_EQ(get("TREE.NAM"), "Someone ELSE|9||\r\n");
}

TEST_F(TreeChangeTest, TheOldestChangesGoPastTheLimits) {
  std::filesystem::create_directory("TREE.HIS");
  ASSERT_EQ(write_history_limits("TREE", {.changes = 3, .size_factor = 10}), 0);
  for (int i = 1; i <= 5; ++i) {
    TreeChange change("CHANGE " + std::to_string(i));
    write_whole("TREE.GEN", std::string(static_cast<size_t>(i), 'x'));
  }
  EXPECT_EQ(descriptions(), (std::vector<std::string>{"CHANGE 3", "CHANGE 4", "CHANGE 5"}));
  EXPECT_EQ(read_history("TREE").front().sequence, 3);

  // Ten times the tree's size: big old files go first, the newest stays.
  ASSERT_EQ(write_history_limits("TREE", {.changes = 50, .size_factor = 1}), 0);
  write_whole("TREE.BIO", std::string(4000, 'b'));
  write_whole("TREE.BIO", "small\r\n");
  write_whole("TREE.BIO", "smaller\r\n");
  std::vector<std::string> left = descriptions();
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(left.back(), "SAVE TREE.BIO");
  long long kept = 0;
  for (const HistoryChange& change : read_history("TREE")) {
    for (const HistoryFile& file : change.files) kept += file.kind == 'F' ? file.length : 0;
  }
  EXPECT_LE(kept, tree_size("TREE"));
  EXPECT_LT(left.size(), 6u);
}

TEST_F(TreeChangeTest, DebrisOfAKillIsSkippedAndCleared) {
  write_whole("TREE.GEN", "1|changed|\r\n");
  const std::string his = "TREE.HIS/";
  std::filesystem::create_directory(his + "00000007");  // no header yet
  std::filesystem::create_directory(his + "00000008");
  put(his + "00000008/CHANGE.TXT", "2026-12-16 00:00:00\r\nKNFADDR\r\nHALF\r\nGEN|F|12");  // line cut short
  put(his + "00000008/GEN", "x");
  std::filesystem::create_directory(his + "00000003.DEL");
  put(his + "00000003.DEL/CHANGE.TXT", "half dropped");
  EXPECT_EQ(descriptions(), std::vector<std::string>{"SAVE TREE.GEN"});
  write_whole("TREE.GEN", "1|again|\r\n");
  std::vector<HistoryChange> changes = read_history("TREE");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].sequence, 9);  // numbers are never used twice
  EXPECT_FALSE(on_disk(his + "00000007"));
  EXPECT_FALSE(on_disk(his + "00000008"));
  EXPECT_FALSE(on_disk(his + "00000003.DEL"));
}

// Damaged lines of a change are no lines; the change stands on the rest.
TEST_F(TreeChangeTest, DamagedLinesCountForNothing) {
  write_whole("TREE.GEN", "1|changed|\r\n");
  const std::string listing = get("TREE.HIS/00000001/CHANGE.TXT");
  const std::string damaged[] = {
      "NAM|F|999999\r\n",                   // more bytes than were kept
      "NAM|F|-3\r\n", "NAM|F|12x\r\n",      // no length
      "XYZ|F|1\r\n", "NAM|Q\r\n", "NAM\r\n",  // no such file or kind
      "NAM|P|10|4G\r\n", "NAM|P|10|ABC\r\n",  // no hex bytes
      std::string("NAM|A|\0\xff\r\n", 11), std::string(100000, '|') + "\r\n",
  };
  for (const std::string& line : damaged) {
    SCOPED_TRACE(line.substr(0, 20));
    put("TREE.HIS/00000001/CHANGE.TXT", listing + line);
    std::vector<HistoryChange> changes = read_history("TREE");
    ASSERT_EQ(changes.size(), 1u);
    ASSERT_EQ(changes[0].files.size(), 1u);
    EXPECT_EQ(changes[0].files[0].extension, "GEN");
  }
  ASSERT_EQ(undo_changes("TREE", 1), 0);
  EXPECT_EQ(get("TREE.GEN"), "1|1900|Oslo|||||2|Oslo|1920|||||||||||||||F\r\n");
  EXPECT_EQ(get("TREE.NAM"), "Anna BERG|1|1900|\r\nJan BERG|2||x\r\n");
}

// Every I/O operation of a recorded rewrite failing in turn: the data file
// is the old or the new one, and whenever it is the new one the history
// gives the old one back.
TEST_F(TreeChangeTest, NoFailureLosesTheFileOrItsHistory) {
  const std::string old_genealogy = get("TREE.GEN");
  const std::string new_genealogy = "1|1 JAN 1900|Oslo|\r\n";
  bool finished = false;
  for (int n = 1; n < 200 && !finished; ++n) {
    SCOPED_TRACE("operation " + std::to_string(n));
    std::filesystem::remove_all("TREE.HIS");
    put("TREE.GEN", old_genealogy);
    dos_fail_write_after(n);
    int result;
    {
      TreeChange change("CONVERT DATES");
      result = write_whole("TREE.GEN", new_genealogy);
    }
    dos_fail_write_after(0);
    const std::string now = get("TREE.GEN");
    ASSERT_TRUE(now == old_genealogy || now == new_genealogy);
    EXPECT_EQ(result == 0, now == new_genealogy);
    if (now == new_genealogy) {
      ASSERT_EQ(undo_changes("TREE", 1), 0);
      EXPECT_EQ(get("TREE.GEN"), old_genealogy);
      finished = true;
    }
    EXPECT_EQ(dos_find_files("*.TMP"), std::vector<std::string>{});
  }
  EXPECT_TRUE(finished);
}

}  // namespace
