// The POSSIBLE DUPLICATES window and the merge screen, driven by keys: what
// the user sees, TAB, F5, F8 with its question, F3 with the question form,
// and leaving without a change.
#include "family/merge_window.h"

#include <string>
#include <vector>

#include "family/merge_screen.h"
#include "shared/console/job_test_support.h"
#include "shared/data/configuration.h"

namespace {

using job_test::JobTest;

class MergeWindow : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    put_tree();
  }
  static void put_tree() {
    put_dos("SAMPLE10.NAM", "John SMITH|1|1820|\nMary JONES|20|1822|\nJ. SMITH|2|12 MAR 1820|x\n"
                            "Tom SMITH|3|1845|\n");
    put_dos("SAMPLE10.GEN", "1|1820|Dover|||||20|Dover|1843||||||||||FARMER|||||M\n"
                            "20|1822||||||1|Dover|1843|2||1844||||||||||||F\n"
                            "2|12 MAR 1820||1890|Leeds||||||||||||||||||||\n"
                            "3|1845||||2|20||||||||||||||||||M\n");
    put_dos("SAMPLE10.ADR", "2|J. Smith|1 Mill Lane|Leeds|LS1|||\n");
    put_dos("SAMPLE10.BIO", "\n|2\nJ's story.\n|\n");
  }
  // The screen shown at the n-th key wait, as rows.
  const std::vector<std::string>& screen_at(size_t n) { return screens().at(n); }
};

TEST_F(MergeWindow, ListThenMergeScreenAsShown) {
  keys("ENTER ESC ESC");
  run_merge_persons();
  const std::vector<std::string>& list = screen_at(0);
  EXPECT_NE(list[1].find(" POSSIBLE DUPLICATES: SAMPLE10 "), std::string::npos);
  EXPECT_EQ(list[2].substr(0, 28), "\xDB  1 PAIR, MOST LIKELY FIRST");
  EXPECT_EQ(list[4].substr(2, 76),
            "    1 John SMITH                 1820      2 J. SMITH                   1820");
  const std::vector<std::string>& merge = screen_at(1);
  EXPECT_EQ(merge[0].substr(0, 27), " MERGE PERSONS: #2 INTO #1");
  const std::string mark = "\x10";
  EXPECT_EQ(merge[2], " NAME          " + mark + "John SMITH                       J. SMITH");
  EXPECT_EQ(merge[4], " GROUP                                          " + mark + "x");
  EXPECT_EQ(merge[5], " BIRTH DATE    " + mark + "1820                             12 MAR 1820");
  EXPECT_EQ(merge[7], " DEATH DATE                                     " + mark + "1890");
  EXPECT_EQ(merge[11], " MARRIAGE 1    " + mark + "#20 Mary JONES, 1843, Dover");
  EXPECT_EQ(merge[20], " ADDRESSES      NONE                            " + mark + "1 Mill Lane, Leeds");
  EXPECT_EQ(merge[21], " BIOGRAPHY      NONE                            " + mark + "1 LINE");
  EXPECT_NE(merge[24].find("MERGE"), std::string::npos);
  // ESC on the merge screen, then on the list: nothing changed.
  EXPECT_NE(get("SAMPLE10.NAM").find("J. SMITH|2|"), std::string::npos);
}

TEST_F(MergeWindow, TabChoosesTheOtherSideAndF8Merges) {
  // ENTER opens the pair; TAB keeps J.'s birth date (third row); F8 asks,
  // Y ENTER merges; the list read again is empty.
  keys("ENTER DOWN DOWN DOWN TAB F8 \"Y\" ENTER ESC");
  run_merge_persons();
  EXPECT_TRUE(shown("MERGE #2 INTO #1?"));
  EXPECT_TRUE(shown("0 PAIRS, MOST LIKELY FIRST"));
  EXPECT_EQ(get("SAMPLE10.NAM"),
            "John SMITH|1|12 MAR 1820|x\r\nMary JONES|20|1822|\r\nTom SMITH|3|1845|\r\n");
  EXPECT_EQ(get("SAMPLE10.GEN").substr(0, 58), "1|12 MAR 1820|Dover|1890|Leeds|||20|Dover|1843||||||||||FA");
  EXPECT_EQ(get("SAMPLE10.ADR"), "1|J. Smith|1 Mill Lane|Leeds|LS1|||\r\n");
}

TEST_F(MergeWindow, TheQuestionPresetNAndEscLeaveEverything) {
  const std::string names = get("SAMPLE10.NAM");
  keys("ENTER F8 ENTER F8 ESC END TAB ESC ESC");
  run_merge_persons();
  EXPECT_EQ(get("SAMPLE10.NAM"), names);
  EXPECT_EQ(bell_count, 1);  // TAB where both sides are kept (references)
}

TEST_F(MergeWindow, F1ShowsTheHelpOnBothScreens) {
  keys("F1 ESC ENTER F1 ESC ESC ESC");
  run_merge_persons();
  int shown_help = 0;
  for (const auto& screen : screens()) {
    for (const auto& row : screen) {
      if (row.find("MERGE PERSONS - HELP") != std::string::npos) ++shown_help;
    }
  }
  EXPECT_EQ(shown_help, 2);
}

TEST_F(MergeWindow, F3AsksForTwoPersonsAndF5SwapsThem) {
  // Tom (3) and Mary (20) are no pair of the list; F3 names them, F5 keeps
  // Mary's number, F8 is refused: Tom is her son, so either way the merged
  // person would be her own ancestor.
  keys("F3 \"3\" ENTER ENTER ENTER \"20\" ENTER ENTER ENTER ENTER F5 F8 ENTER ESC ESC");
  run_merge_persons();
  EXPECT_TRUE(shown("MERGE TWO PERSONS"));
  EXPECT_TRUE(shown(" MERGE PERSONS: #20 INTO #3"));
  EXPECT_TRUE(shown(" MERGE PERSONS: #3 INTO #20"));
  EXPECT_TRUE(shown("CANNOT MERGE #3 INTO #20:"));
  EXPECT_TRUE(shown("HIS OR HER OWN ANCESTOR"));
  EXPECT_NE(get("SAMPLE10.NAM").find("Tom SMITH|3|"), std::string::npos);
}

}  // namespace
