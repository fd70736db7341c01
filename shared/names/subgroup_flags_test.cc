// Subgroup flags: marking relatives by generation, setting and clearing
// flags, and the window that drives them.
#include "shared/names/subgroup_flags.h"

#include <cstdlib>
#include <set>

#include "shared/names/flags_genealogy.h"
#include "shared/names/flags_rewrite.h"
#include "shared/names/name_list_test_support.h"
#include "shared/data/console_output.h"

namespace {

// A genealogy line with only number, father and mother filled in.
std::string gen(int number, int father, int mother) {
  auto text = [](int n) { return n == 0 ? std::string() : std::to_string(n); };
  return std::to_string(number) + "|||||" + text(father) + "|" + text(mother) +
         "||||||||||||||||||\n";
}

class FlagsTest : public TreeTest {
 protected:
  // 1 has children 2 and 3; 2 has 4 and 5 (mother 8); 3 has 6 and 7.
  // 8 also has 9 by another father; 40000 names 1 as father.
  void put_family() {
    put_dos("SAMPLE10.GEN", gen(1, 0, 0) + gen(2, 1, 0) + gen(3, 1, 0) + gen(4, 2, 8) +
                                gen(5, 2, 8) + gen(6, 3, 0) + gen(7, 3, 0) + gen(8, 0, 0) +
                                gen(9, 10, 8) + gen(40000, 1, 0));
    std::string names;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
      names += "P" + std::to_string(n) + "|" + std::to_string(n) + "||\n";
    }
    names += "Q|40000|\n";  // no flag field
    put_dos("SAMPLE10.NAM", names);
  }
  std::set<int> flagged_with(const FlagsGenealogy& genealogy, int modulus) {
    std::set<int> out;
    for (int p = 0; p < FLAGS_PERSON_LIMIT; ++p) {
      if (generation_flagged(genealogy.mark[p], modulus)) out.insert(p);
    }
    return out;
  }
  FlagsGenealogy genealogy;
};

TEST_F(FlagsTest, DescendantsByGenerationsSkipped) {
  put_family();
  ASSERT_EQ(load_genealogy_arrays(&genealogy), 10);
  EXPECT_EQ(mark_relatives(&genealogy, 1, MARK_DESCENDANTS), 7u);
  struct Case {
    int skip;
    std::set<int> flagged;
  } cases[] = {
      {0, {1, 2, 3, 4, 5, 6, 7, 40000}},  // eight: 40000 is a third child
      {1, {1, 4, 5, 6, 7}},               // five: the start person and the grandchildren
      {2, {2, 3, 40000}},                 // three: the children
  };
  for (const Case& c : cases) EXPECT_EQ(flagged_with(genealogy, c.skip + 1), c.flagged) << c.skip;
}

TEST_F(FlagsTest, AncestorsOfAPersonWithoutParentsIsTheStartPersonOnly) {
  put_family();
  ASSERT_GT(load_genealogy_arrays(&genealogy), 0);
  EXPECT_EQ(mark_relatives(&genealogy, 8, MARK_ANCESTORS), 0u);
  EXPECT_EQ(flagged_with(genealogy, 1), std::set<int>{8});
  EXPECT_EQ(flagged_with(genealogy, 2), std::set<int>{8});
  EXPECT_EQ(flagged_with(genealogy, 3), std::set<int>{});
  EXPECT_EQ(mark_relatives(&genealogy, 4, MARK_ANCESTORS), 3u);
  EXPECT_EQ(flagged_with(genealogy, 1), (std::set<int>{1, 2, 4, 8}));
}

TEST_F(FlagsTest, ChildOfTwoDescendantsIsReachedOnce) {
  // 2 and 3 are children of 1; 4 is the child of both; 5 is 3's child by 9.
  put_dos("SAMPLE10.GEN", gen(2, 1, 0) + gen(3, 0, 1) + gen(4, 2, 3) + gen(5, 9, 3));
  ASSERT_GT(load_genealogy_arrays(&genealogy), 0);
  EXPECT_EQ(mark_relatives(&genealogy, 1, MARK_DESCENDANTS), 4u);
  EXPECT_EQ(genealogy.mark[4], 3);
  EXPECT_EQ(genealogy.mark[5], 3);
  EXPECT_EQ(genealogy.mark[9], 0);
}

TEST_F(FlagsTest, AncestorReachedOnALongerPathKeepsThatGeneration) {
  // 11 is both the father and the grandfather of 10 (through 12).
  put_dos("SAMPLE10.GEN", gen(10, 11, 12) + gen(12, 11, 0));
  ASSERT_GT(load_genealogy_arrays(&genealogy), 0);
  EXPECT_EQ(mark_relatives(&genealogy, 10, MARK_ANCESTORS), 3u);
  EXPECT_EQ(genealogy.mark[11], 3);
  EXPECT_EQ(genealogy.mark[12], 2);
}

TEST_F(FlagsTest, AncestorLoopsEnd) {
  // 20 and 21 are each other's father; 30 is his own grandfather through 31,
  // with a long line of ancestors above 31.
  std::string lines = gen(20, 21, 0) + gen(21, 20, 22) + gen(30, 31, 0) + gen(31, 30, 100);
  for (int p = 100; p < 3000; ++p) lines += gen(p, p + 1, 0);
  put_dos("SAMPLE10.GEN", lines);
  ASSERT_GT(load_genealogy_arrays(&genealogy), 0);
  mark_relatives(&genealogy, 20, MARK_ANCESTORS);
  EXPECT_NE(genealogy.mark[21], 0);
  EXPECT_NE(genealogy.mark[22], 0);
  mark_relatives(&genealogy, 30, MARK_ANCESTORS);
  EXPECT_NE(genealogy.mark[3000], 0);  // the whole line above the loop is reached
  EXPECT_NE(genealogy.mark[31], 0);
  // Descendants never mark twice, so a loop cannot hold them up either.
  EXPECT_EQ(mark_relatives(&genealogy, 20, MARK_DESCENDANTS), 1u);
}

TEST_F(FlagsTest, PersonsAbove32767AreReachedLikeAnyOther) {
  put_family();
  ASSERT_GT(load_genealogy_arrays(&genealogy), 0);
  EXPECT_EQ(mark_relatives(&genealogy, 40000, MARK_ANCESTORS), 1u);
  EXPECT_EQ(genealogy.mark[1], 2);
  EXPECT_EQ(mark_relatives(&genealogy, 1, MARK_DESCENDANTS), 7u);
  ASSERT_EQ(set_flags(genealogy, 1, "x"), 0);
  EXPECT_EQ(lines_of("SAMPLE10.NAM"),
            "P1|1||x\nP2|2||x\nP3|3||x\nP4|4||x\nP5|5||x\nP6|6||x\nP7|7||x\nP8|8||\nP9|9||\n"
            "Q|40000||x\n");
}

TEST_F(FlagsTest, NumbersUpTo65535WithLoopsAmongThem) {
  // 32768 -> 40000 -> 65535 from parent to child (40000 through its
  // mother); 65534 and 65533 are each other's father; 65536 is no person.
  put_dos("SAMPLE10.GEN", gen(40000, 0, 32768) + gen(65535, 40000, 0) + gen(32768, 0, 0) +
                              gen(65534, 65533, 0) + gen(65533, 65534, 0) + gen(5, 65536, 0));
  put_dos("SAMPLE10.NAM", "A|32768||\nB|40000||\nC|65535||\nD|65534||\nE|5||\n");
  ASSERT_EQ(load_genealogy_arrays(&genealogy), 6);
  EXPECT_EQ(mark_relatives(&genealogy, 65535, MARK_ANCESTORS), 2u);
  EXPECT_EQ(genealogy.mark[40000], 2);
  EXPECT_EQ(genealogy.mark[32768], 3);
  EXPECT_EQ(mark_relatives(&genealogy, 32768, MARK_DESCENDANTS), 2u);
  EXPECT_EQ(genealogy.mark[65535], 3);
  ASSERT_EQ(set_flags(genealogy, 1, "d"), 0);
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), "A|32768||d\nB|40000||d\nC|65535||d\nD|65534||\nE|5||\n");

  mark_relatives(&genealogy, 65534, MARK_ANCESTORS);  // ends despite the loop
  EXPECT_NE(genealogy.mark[65533], 0);
  EXPECT_EQ(mark_relatives(&genealogy, 5, MARK_ANCESTORS), 0u);
}

TEST_F(FlagsTest, ClearingAllOrOneCharacter) {
  const char* before = "A|1||x\nB|2||X\nC|3||y\nD|4|\nE|5||x\n";
  struct Case {
    const char* only;
    const char* after;
  } cases[] = {
      {"", "A|1||\nB|2||\nC|3||\nD|4||\nE|5||\n"},
      {"x", "A|1||\nB|2||X\nC|3||y\nD|4||\nE|5||\n"},
      {"X", "A|1||x\nB|2||\nC|3||y\nD|4||\nE|5||x\n"},
  };
  for (const Case& c : cases) {
    put_dos("SAMPLE10.NAM", before);
    EXPECT_EQ(clear_flags(c.only), 0);
    EXPECT_EQ(lines_of("SAMPLE10.NAM"), c.after) << c.only;
    EXPECT_FALSE(on_disk("CLEAR.TMP"));
  }
}

TEST_F(FlagsTest, NoRoomForTheTemporaryFileChangesNothing) {
  put_family();
  std::string before = lines_of("SAMPLE10.NAM");
  set_disk_space_for_test(10, 512);
  EXPECT_EQ(set_person_flag("3", "z"), -1);
  EXPECT_EQ(clear_flags(""), -1);
  clear_disk_space_for_test();
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), before);
}

TEST_F(FlagsTest, WindowSetsOverRelativesThenOnePersonThenClears) {
  put_family();
  // Person 2 by number, both answers Y, flag x, skip 0; then person 9 alone
  // with flag z; then clear only x.
  keys("\"2\" F3 "
       "\"9\" DOWN DOWN \"N\" DOWN \"N\" DOWN \"z\" F3 "
       "ESC");
  subgroup_flags_window();
  EXPECT_EQ(lines_of("SAMPLE10.NAM"),
            "P1|1||x\nP2|2||x\nP3|3||\nP4|4||x\nP5|5||x\nP6|6||\nP7|7||\nP8|8||\nP9|9||z\n"
            "Q|40000||\n");
  EXPECT_TRUE(shown("CLEAR/SET SUBGROUP FLAGS"));
  EXPECT_TRUE(shown("SET FLAGS FOR DESCENDANTS......"));
  EXPECT_STREQ(current_person_number, "");

  keys("F2 \"N\" ENTER \"x\" ENTER ESC");
  subgroup_flags_window();
  EXPECT_EQ(lines_of("SAMPLE10.NAM"),
            "P1|1||\nP2|2||\nP3|3||\nP4|4||\nP5|5||\nP6|6||\nP7|7||\nP8|8||\nP9|9||z\n"
            "Q|40000||\n");
  EXPECT_TRUE(shown("Clear only names flagged with"));
}

TEST_F(FlagsTest, ClearingWithoutANameListSaysSoAndNothingElse) {
  set_file_alert(complain_about_file);  // as the program's start installs it
  keys("F2 ENTER ENTER ESC");
  subgroup_flags_window();
  EXPECT_TRUE(shown("CANNOT OPEN:"));
  // The clearing message comes only once the files are open.
  EXPECT_FALSE(shown("CLEARING NAME FLAGS"));
  EXPECT_FALSE(on_disk("CLEAR.TMP"));
  EXPECT_FALSE(on_disk("SAMPLE10.NAM"));
}

TEST_F(FlagsTest, WindowClosesWhenTheArraysCannotBeHad) {
  put_family();
  std::string before = lines_of("SAMPLE10.NAM");
  ::setenv("KINFOLIO_FREE_MEMORY", "1000", 1);
  knf_test::ScreenKeys& backend = keys("\"2\" F3");
  subgroup_flags_window();
  EXPECT_TRUE(shown("CANNOT ALLOCATE BUFFER"));
  EXPECT_EQ(backend.slept, 3);
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), before);
}

TEST_F(FlagsTest, WindowClosesWithoutAGenealogyFile) {
  // Over relatives, and for the person alone (both answers N): every SET
  // reads the genealogy first, and the window closes when it cannot.
  const char* cases[] = {"\"1\" F3 ENTER", "\"1\" DOWN DOWN \"N\" DOWN \"N\" F3 ENTER"};
  for (const char* script : cases) {
    put_dos("SAMPLE10.NAM", "P1|1||\n");
    knf_test::ScreenKeys& backend = keys(script);
    subgroup_flags_window();
    EXPECT_TRUE(shown("CANNOT OPEN:")) << script;
    EXPECT_EQ(lines_of("SAMPLE10.NAM"), "P1|1||\n") << script;
    EXPECT_TRUE(backend.all_keys_used()) << script;
  }
}

}  // namespace
