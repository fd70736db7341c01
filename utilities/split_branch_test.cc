// The branch split in-process: names refused in the first phase, and either
// phase stopped half-way (a full disk, every write failing in turn), which
// must leave the old tree as it was and no file of the new tree behind. The
// whole job with its real sort is tested through kinfolio in tests/.
#include "utilities/split_branch.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "utilities/test_trees.h"
#include "utilities/tree_job_test_support.h"

namespace {

using Files = std::map<std::string, std::string>;

const std::vector<std::string> kNewTree = {"NEW.NAM", "NEW.GEN", "NEW.ADR", "NEW.BIO", "NEW.REF"};

class Split : public TreeJobTest {
 protected:
  void SetUp() override {
    TreeJobTest::SetUp();
    write_test_tree("SAMPLE10", 60);  // every tenth person is flagged "x"
    use_tree("SAMPLE10");
  }
  // The files of the working directory; `temporary`: the *.TMP files only,
  // otherwise all others.
  static Files files(bool temporary = false) {
    Files result;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      if (entry.is_directory()) continue;
      std::string name = entry.path().filename().string();
      if ((name.find(".TMP") != std::string::npos) == temporary) result[name] = get(name);
    }
    return result;
  }
  // What the calling menu program does between the phases.
  static void sort_name_tmp() {
    std::istringstream in(get("NAME.TMP"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::string sorted;
    for (const std::string& line : lines) sorted += line + "\n";
    put("NAME.TMP", sorted);
  }
};

constexpr const char* kFirstPhaseKeys = "\"NEW\" ENTER ENTER ENTER";

TEST_F(Split, RefusedNamesAreAskedAgain) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"\"sample10.x\" ENTER ENTER ENTER ESC", "Cannot over-write existing data files!"},
      {"\"NEW\" ENTER \"Z\" ENTER ENTER ESC", "No names for name list!"},
      {"\"NEW\" ENTER \"X\" ENTER ENTER ESC", "No names for name list!"},  // "x" only
      {"\"NEW\" ESC", nullptr},
  };
  const Files before = files();
  for (const Case& c : cases) {
    keys(c.keys);
    EXPECT_NE(split_branch_first_phase(), 0) << c.keys;
    if (c.message != nullptr) {
      EXPECT_TRUE(shown(c.message)) << c.keys;
    }
    EXPECT_TRUE(backend().all_keys_used()) << c.keys;
    EXPECT_EQ(files(), before) << c.keys;
    EXPECT_TRUE(files(true).empty()) << c.keys;
    EXPECT_STREQ(base_name, "SAMPLE10");
  }
}

TEST_F(Split, AStoppedFirstPhaseRemovesItsTemporaryFiles) {
  const Files before = files();
  set_disk_space_for_test(0, 4096);
  keys(std::string(kFirstPhaseKeys) + " ENTER");
  EXPECT_NE(split_branch_first_phase(), 0);
  clear_disk_space_for_test();
  EXPECT_TRUE(shown("NOT ENOUGH DISK SPACE!"));
  EXPECT_EQ(files(), before);
  EXPECT_TRUE(files(true).empty());

  // An address book that cannot be opened: reported, and the phase stops.
  const std::string addresses = get("SAMPLE10.ADR");
  std::filesystem::remove("SAMPLE10.ADR");
  std::filesystem::create_directory("SAMPLE10.ADR");
  keys(std::string(kFirstPhaseKeys) + " ENTER ENTER");
  EXPECT_NE(split_branch_first_phase(), 0);
  EXPECT_TRUE(shown("CANNOT OPEN:"));
  EXPECT_TRUE(backend().all_keys_used());
  EXPECT_TRUE(files(true).empty());
  std::filesystem::remove("SAMPLE10.ADR");
  put("SAMPLE10.ADR", addresses);
  EXPECT_EQ(files(), before);

  bool finished = false;
  int n = 1;
  for (; n < 100 && !finished; ++n) {
    dos_fail_write_after(n);
    // A file that cannot be created is reported in an alert box before the pause.
    keys(std::string(kFirstPhaseKeys) + " ENTER ENTER ENTER");
    finished = split_branch_first_phase() == 0;
    dos_fail_write_after(0);
    if (!finished) {
      EXPECT_EQ(files(), before) << n;
      EXPECT_TRUE(files(true).empty()) << n;
      EXPECT_STREQ(base_name, "SAMPLE10") << n;
    }
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(n, 3);
  EXPECT_STREQ(base_name, "NEW");
  EXPECT_EQ(files(true).size(), 6u);  // NAME, NAMES, GEN, ADR, BIO, REF
}

TEST_F(Split, KeptGedcomLinesGoWithTheBranch) {
  // A tree imported from GEDCOM: records in block 0, kept lines of persons
  // 10 (in the branch) and 11 (not).
  put("SAMPLE10.REF",
      "\r\n|0\r\n_0 @S1@ SOUR\r\n_1 NOTE @N1@\r\n_0 @S2@ SOUR\r\n_0 @N1@ NOTE Shared\r\n_@HEAD\r\n"
      "_1 COPR Me\r\n|\r\n"
      "\r\n|10\r\n_1 SOUR @S1@\r\n_1 ASSO @#I20@\r\n_1 ASSO @#I33@\r\n_@FAM 9\r\n_1 DIV\r\n|\r\n"
      "\r\n|11\r\n_1 SOUR @S2@\r\n|\r\n");
  keys(kFirstPhaseKeys);
  ASSERT_EQ(split_branch_first_phase(), 0);
  sort_name_tmp();
  keys("ENTER");  // new numbers: 8 is 1, 9 is 2, 10 is 3, ..., 20 is 6
  ASSERT_EQ(split_branch_second_phase(), 0);
  // Only the records the branch points to; a person left behind is nobody.
  EXPECT_EQ(get("NEW.REF"),
            "\r\n|0\r\n_0 @S1@ SOUR\r\n_1 NOTE @N1@\r\n_0 @N1@ NOTE Shared\r\n_@HEAD\r\n_1 COPR Me\r\n|\r\n"
            "\r\n|3\r\n_1 SOUR @S1@\r\n_1 ASSO @#I6@\r\n_1 ASSO @#X#I33@\r\n_@FAM 2\r\n_1 DIV\r\n|\r\n");
}

TEST_F(Split, AStoppedSecondPhaseLeavesNoNewTree) {
  keys(kFirstPhaseKeys);
  ASSERT_EQ(split_branch_first_phase(), 0);
  sort_name_tmp();
  const Files temporaries = files(true);
  const Files before = files();
  // A complete run for comparison.
  keys("ENTER");
  ASSERT_EQ(split_branch_second_phase(), 0);
  Files complete;
  for (const std::string& name : kNewTree) complete[name] = get(name);
  EXPECT_NE(complete["NEW.NAM"].find("Given10 SURNAME3|3|11 JAN 1900|x"), std::string::npos);

  auto start_again = [&] {
    for (const std::string& name : kNewTree) std::filesystem::remove(name);
    for (const auto& [name, bytes] : temporaries) put(name, bytes);
    std::filesystem::remove("NAME1.TMP");
    use_tree("NEW");
  };
  start_again();
  set_disk_space_for_test(0, 4096);
  keys("ENTER ENTER");
  EXPECT_NE(split_branch_second_phase(), 0);
  clear_disk_space_for_test();
  EXPECT_TRUE(shown("NOT ENOUGH DISK SPACE!"));
  EXPECT_EQ(files(), before);

  bool finished = false;
  int n = 1;
  for (; n < 100 && !finished; ++n) {
    start_again();
    dos_fail_write_after(n);
    keys("ENTER ENTER ENTER");
    finished = split_branch_second_phase() == 0;
    dos_fail_write_after(0);
    if (finished) {
      for (const std::string& name : kNewTree) EXPECT_EQ(get(name), complete[name]) << name;
    } else {
      EXPECT_EQ(files(), before) << n;
      for (const char* temporary : {"NEWNAM.TMP", "NEWGEN.TMP", "NEWADR.TMP", "NEWBIO.TMP", "NEWREF.TMP"}) {
        EXPECT_FALSE(dos_exists(temporary)) << n << " " << temporary;
      }
    }
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(n, 3);
}

}  // namespace
