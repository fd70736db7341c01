// The combine, run in-process from key lists: the merged files, the refused
// names, and combines stopped half-way (ESC, a full disk, a source that
// cannot be read, every write failing in turn), which must leave every
// existing file as it was and no new file behind.
#include "utilities/combine.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "utilities/test_trees.h"
#include "utilities/tree_job_test_support.h"

namespace {

class Combine : public TreeJobTest {
 protected:
  void SetUp() override {
    TreeJobTest::SetUp();
    use_tree("TWO");
  }

  // Every file of the working directory with its bytes.
  static std::vector<std::pair<std::string, std::string>> directory() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      if (entry.is_directory()) continue;
      files.emplace_back(entry.path().filename().string(), get(entry.path().string()));
    }
    std::sort(files.begin(), files.end());
    return files;
  }
  // Line `n` (from 1) of a file, without its CR LF.
  static std::string line(const std::string& name, int n) {
    std::string text = get(name);
    size_t start = 0;
    for (int i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
    return text.substr(start, text.find("\r\n", start) - start);
  }
  static int line_count(const std::string& name) {
    std::string text = get(name);
    int count = 0;
    for (size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++count;
    return count;
  }
};

const char* const kCombineKeys = "\"ONE\" ENTER ENTER \"BOTH\" ENTER ENTER";

TEST_F(Combine, SecondSourceIsRenumberedInEveryFile) {
  write_test_tree("ONE", 120);
  write_test_tree("TWO", 80, 1, {.addresses = false});
  // The destination typed with a blank and an extension.
  keys("\"ONE\" ENTER ENTER \"my tree.x\" ENTER ENTER");
  combine_files();

  EXPECT_EQ(line_count("MY_TREE.NAM"), 200);
  EXPECT_EQ(get("MY_TREE.NAM").substr(0, get("ONE.NAM").size()), get("ONE.NAM"));
  struct Expected {
    const char* file;
    int line;
    const char* text;
  };
  const Expected cases[] = {
      {"MY_TREE.NAM", 120, "Given120 SURNAME1|120|9 JAN 1900|x"},
      {"MY_TREE.NAM", 121, "Given1 SURNAME1|121|2 JAN 1900|"},
      {"MY_TREE.NAM", 125, "Given5 SURNAME5|125|6 JAN 1900|"},
      {"MY_TREE.NAM", 200, "Given80 SURNAME3|200|25 JAN 1900|x"},
      // Source 1 through the record writer: its "0" father becomes empty.
      {"MY_TREE.GEN", 1, "1|1 JAN 1900|Town1|||||2|Church|1920||||||||||JOB1|||||M"},
      // Source 2: "0" and empty links stay empty, the others move.
      {"MY_TREE.GEN", 121, "121|1 JAN 1900|Town1|||||122|Church|1920||||||||||JOB1|||||M"},
      {"MY_TREE.GEN", 122, "122|1 JAN 1900|Town2||||121|121|Church|1920||||||||||JOB2|||||F"},
      {"MY_TREE.GEN", 125, "125|1 JAN 1900|Town5|||123|124|126|Church|1920||||||||||JOB5|||||M"},
      {"MY_TREE.GEN", 200, "200|1 JAN 1900|Town80|||198|199|199|Church|1920||||||||||JOB80|||||F"},
  };
  for (const Expected& c : cases) EXPECT_EQ(line(c.file, c.line), c.text) << c.file << " " << c.line;
  EXPECT_EQ(line_count("MY_TREE.GEN"), 200);
  // Source 2 has no address book: the new one is source 1's.
  EXPECT_EQ(get("MY_TREE.ADR"), get("ONE.ADR"));
  std::string renumbered_blocks;
  for (int n = 4; n <= 80; n += 4) {
    renumbered_blocks += "\r\n|" + std::to_string(n + 120) + "\r\nBiography of " +
                         std::to_string(n) + "\r\nsecond line\r\n|\r\n";
  }
  EXPECT_EQ(get("MY_TREE.BIO"), get("ONE.BIO") + renumbered_blocks);
  const std::string first_block = "\r\n|125\r\nSource for 5\r\n|\r\n";
  EXPECT_EQ(get("MY_TREE.REF").substr(get("ONE.REF").size(), first_block.size()), first_block);
  // The new tree is the current one, and nothing was left aside.
  EXPECT_STREQ(base_name, "MY_TREE");
  EXPECT_EQ(line(configuration_file_name(), 1), "MY_TREE");
  for (const char* temporary : {"NEWNAM.TMP", "NEWGEN.TMP", "NEWADR.TMP", "NEWBIO.TMP", "NEWREF.TMP"}) {
    EXPECT_FALSE(dos_exists(temporary)) << temporary;
  }
}

TEST_F(Combine, KeptGedcomLinesFollowTheirPersonsAndRecords) {
  write_test_tree("ONE", 4, 1, {.references = false});
  write_test_tree("TWO", 4, 1, {.references = false});
  // Both trees were imported from GEDCOM files with a source S1; the second
  // also has S2, and an S1_2 of its own.
  put("ONE.REF", "\r\n|0\r\n_0 @S1@ SOUR\r\n_1 TITL One's book\r\n|\r\n"
                 "\r\n|2\r\n_1 SOUR @S1@\r\n_1 ASSO @#I3@\r\n|\r\n");
  put("TWO.REF", "\r\n|0\r\n_0 @S1@ SOUR\r\n_1 TITL Two's book\r\n_0 @S2@ SOUR\r\n_0 @S1_2@ NOTE\r\n|\r\n"
                 "\r\n|2\r\n_1 SOUR @S1@\r\n_2 NOTE @S1_2@\r\n_1 ASSO @#I3@\r\n_1 FAMC @#F3,0@\r\n"
                 "_@FAMS 4\r\n_2 NOTE about @#I3@\r\nA note about @S1@\r\n_=FAM 4 MARR PLAC:Rome\r\n|\r\n");
  keys(kCombineKeys);
  combine_files();
  EXPECT_EQ(get("BOTH.REF"),
            get("ONE.REF") +
                "\r\n|0\r\n_0 @S1_3@ SOUR\r\n_1 TITL Two's book\r\n_0 @S2@ SOUR\r\n_0 @S1_2@ NOTE\r\n|\r\n"
                "\r\n|6\r\n_1 SOUR @S1_3@\r\n_2 NOTE @S1_2@\r\n_1 ASSO @#I7@\r\n_1 FAMC @#F7,0@\r\n"
                "_@FAMS 8\r\n_2 NOTE about @#I3@\r\nA note about @S1@\r\n_=FAM 8 MARR PLAC:Rome\r\n|\r\n");
}

TEST_F(Combine, NumbersFrom32768UpTo65535AreFine) {
  write_test_tree("ONE", 1, 40000);
  write_test_tree("TWO", 3, 25533);  // 25535 has an address
  keys(kCombineKeys);
  combine_files();
  EXPECT_EQ(line("BOTH.NAM", 4), "Given25535 SURNAME3|65535|4 JAN 1900|");
  EXPECT_EQ(line("BOTH.ADR", 1), "65535|Label 25535|25535 Main St|City|ZIP25535|555-25535||Memo 25535");
  EXPECT_EQ(line("BOTH.GEN", 4), "65535|1 JAN 1900|Town25535|||65533|65534|||||||||||||JOB25535|||||M");
}

struct Refusal {
  const char* keys;
  const char* message;
};

TEST_F(Combine, RefusedNamesAreAskedAgainAndNothingIsWritten) {
  write_test_tree("ONE", 5);
  write_test_tree("TWO", 5);
  write_test_tree("HIGH", 1, 65535);
  write_test_tree("BOTH", 1);  // an existing tree
  const Refusal cases[] = {
      {"\"ONE\" ENTER \"ONE\" ENTER \"NEW\" ENTER ENTER ESC", "All three names must be different"},
      {"\"ONE\" ENTER ENTER \"two.dat\" ENTER ENTER ESC", "All three names must be different"},
      {"\"ONE\" ENTER ENTER \"BOTH\" ENTER ENTER ESC", "Cannot over-write existing data file"},
      {"\"NONE\" ENTER ENTER \"NEW\" ENTER ENTER ESC", "No name list file"},
      {"\"ONE\" ENTER \"NONE\" ENTER \"NEW\" ENTER ENTER ESC", "No name list file"},
      // 5 + 65,535 would pass the largest person number.
      {"\"ONE\" ENTER \"HIGH\" ENTER \"NEW\" ENTER ENTER ESC", "Person numbers would pass 65,535"},
  };
  const auto before = directory();
  for (const Refusal& c : cases) {
    keys(c.keys);
    combine_files();
    EXPECT_TRUE(shown(c.message)) << c.keys;
    EXPECT_TRUE(backend().all_keys_used()) << c.keys;
    EXPECT_EQ(directory(), before) << c.keys;
    EXPECT_STREQ(base_name, "TWO");
  }
}

struct Stop {
  const char* what;
  const char* keys;
  long long free_disk;               // -2: not set
  const char* directory_instead_of;  // a source file that cannot be opened
  const char* message;               // shown to the user, or nullptr
};

TEST_F(Combine, AStoppedCombineLeavesEveryFileAsItWas) {
  const Stop cases[] = {
      {"ESC in the form", "\"ONE\" ENTER ESC", -2, nullptr, nullptr},
      {"a full disk", "\"ONE\" ENTER ENTER \"BOTH\" ENTER ENTER ENTER", 0, nullptr,
       "NOT ENOUGH DISK SPACE!"},
      {"a source that cannot be opened", "\"ONE\" ENTER ENTER \"BOTH\" ENTER ENTER ENTER ENTER", -2,
       "TWO.BIO", "CANNOT OPEN:"},
  };
  for (const Stop& c : cases) {
    std::filesystem::remove_all("TWO.BIO");
    write_test_tree("ONE", 12);
    write_test_tree("TWO", 8);
    if (c.directory_instead_of != nullptr) {
      std::filesystem::remove(c.directory_instead_of);
      std::filesystem::create_directory(c.directory_instead_of);
    }
    const auto before = directory();
    if (c.free_disk != -2) set_disk_space_for_test(c.free_disk, 4096);
    keys(c.keys);
    combine_files();
    clear_disk_space_for_test();
    EXPECT_TRUE(backend().all_keys_used()) << c.what;
    EXPECT_EQ(directory(), before) << c.what;
    EXPECT_STREQ(base_name, "TWO") << c.what;
    if (c.message != nullptr) {
      EXPECT_TRUE(shown(c.message)) << c.what;
    }
  }
}

TEST_F(Combine, EveryWriteFailingInTurnLeavesAllOrNothing) {
  write_test_tree("ONE", 300);
  write_test_tree("TWO", 200);
  keys(kCombineKeys);
  combine_files();
  const std::vector<std::string> names = {"BOTH.NAM", "BOTH.GEN", "BOTH.ADR", "BOTH.BIO", "BOTH.REF"};
  std::vector<std::string> complete;
  for (const std::string& name : names) complete.push_back(get(name));
  for (const std::string& name : names) std::filesystem::remove(name);
  std::filesystem::remove("BOTH.DAT");
  std::filesystem::remove(configuration_file_name());
  set_base_name("TWO");
  const auto before = directory();

  bool finished = false;
  int n = 1;
  for (; n < 200 && !finished; ++n) {
    dos_fail_write_after(n);
    keys(std::string(kCombineKeys) + " ENTER ENTER");
    combine_files();
    dos_fail_write_after(0);
    if (dos_exists("BOTH.NAM")) {
      // Complete: every file of the new tree holds all its data.
      for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(get(names[i]), complete[i]) << n;
      finished = std::string(base_name) == "BOTH";
      for (const std::string& name : names) std::filesystem::remove(name);
      std::filesystem::remove("BOTH.DAT");
      std::filesystem::remove(configuration_file_name());
      set_base_name("TWO");
    } else {
      EXPECT_TRUE(shown("CANNOT WRITE:")) << n;
    }
    EXPECT_EQ(directory(), before) << "write " << n << " failing";
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(n, 5);  // several writes of the job were made to fail
}

}  // namespace
