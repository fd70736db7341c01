// REDUNDANT ENTRIES on a small tree.
#include "menu/redundant_entries.h"

#include <cstdio>
#include <string>

#include "shared/console/job_test_support.h"
#include "shared/data/configuration.h"

namespace {

using job_test::JobTest;

// Each test writes a small tree named SAMPLE10 with the JobTest helpers, queues the keys the job
// reads, runs the job and checks the screen, the report and the files.
class RedundantEntries : public JobTest {
 protected:
  // The report goes to the file REPORT.TXT, so lines_of can read it back; one test switches to
  // SCREEN to see the paged printout.
  void SetUp() override {
    JobTest::SetUp();
    std::snprintf(print_destination, sizeof print_destination, "%s", "REPORT.TXT");
  }
  void put_tree() {
    put_dos("SAMPLE10.NAM", "One|1||\nTwo|2||\nThree|3||\n");
    put_dos("SAMPLE10.GEN", kGenealogy);
    put_dos("SAMPLE10.ADR", "1|One|St|City|Zip|||memo\n7|Seven||||||\n1|Again||||||\n");
    put_dos("SAMPLE10.BIO", "\n|1\nText\n|\n\n|8\nEight\n|\n");
  }
  // Person 1 has two records: the lookups take the later one (the store's
  // index holds a number's last record), whose mother and second spouse
  // have no name list records; 9 has no name list record; 3's links name
  // nobody.
  static constexpr const char* kGenealogy =
      "1|second||||||||||||||||||||||M\n"
      "2|||||||1|Rome|1920||||||||||||||M\n"
      "9||||||||||||||||||||||||F\n"
      "1|1900||||2|9|3|Rome|1920|8|Nice|1930|||||||A||||x|M\n"
      "3|||||0|abc|||||||||||||||||F\n";
};

// Seven findings: two dangling links and two whole records in the genealogy, two address records
// and one biography block. "Y" ENTER answers the question; the last ENTER clears the message after
// the removal.
TEST_F(RedundantEntries, ReportsAndRemovesWhatNobodyCanReach) {
  put_tree();
  keys("\"Y\" ENTER ENTER");
  remove_redundant_entries();
  EXPECT_TRUE(shown("REMOVE 7 REDUNDANT ENTRIES?"));
  EXPECT_TRUE(shown("7 REDUNDANT ENTRIES REMOVED"));
  EXPECT_TRUE(shown("UNDO CHANGES (MAIN MENU 7) BRINGS THEM BACK"));
  const std::string report = lines_of("REPORT.TXT");
  for (const char* line : {
           "            1  SAMPLE10.GEN  MOTHER 9 HAS NO NAME LIST ENTRY\n",
           "            1  SAMPLE10.GEN  SPOUSE 8 HAS NO NAME LIST ENTRY\n",
           "            9  SAMPLE10.GEN  RECORD WITHOUT A NAME LIST ENTRY\n",
           "            1  SAMPLE10.GEN  EARLIER RECORD OF THE SAME NUMBER\n",
           "            7  SAMPLE10.ADR  RECORD WITHOUT A NAME LIST ENTRY\n",
           "            1  SAMPLE10.ADR  LATER RECORD OF THE SAME NUMBER\n",
           "            8  SAMPLE10.BIO  BLOCK WITHOUT A NAME LIST ENTRY\n",
       }) {
    EXPECT_NE(report.find(line), std::string::npos) << line;
  }
  // Record 9 and the earlier record of 1 are gone. In the kept record of 1, the mother field is
  // emptied, and spouse 8 loses its number and the two fields after it. The links 0 and abc of 3
  // stay.
  EXPECT_EQ(lines_of("SAMPLE10.GEN"),
            "2|||||||1|Rome|1920||||||||||||||M\n"
            "1|1900||||2||3|Rome|1920||||||||||A||||x|M\n"
            "3|||||0|abc|||||||||||||||||F\n");
  EXPECT_EQ(lines_of("SAMPLE10.ADR"), "1|One|St|City|Zip|||memo\n");
  // Block 8's lines go; the expected text keeps an empty line where it stood.
  EXPECT_EQ(lines_of("SAMPLE10.BIO"), "\n|1\nText\n|\n\n\n");
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), "One|1||\nTwo|2||\nThree|3||\n");
  // No reference file is written where the tree had none, and no temporary file stays.
  EXPECT_FALSE(on_disk("SAMPLE10.REF"));
  for (const char* temporary : {"GEN.TMP", "ADR.TMP", "BIO.TMP", "REF.TMP"}) {
    EXPECT_FALSE(on_disk(temporary)) << temporary;
  }
  EXPECT_TRUE(keys_->all_keys_used());
}

// ENTER keeps the preset N, ESC leaves the question, and a letter other than Y counts as no; each
// leaves the genealogy byte for byte.
TEST_F(RedundantEntries, NoAnswerNoChange) {
  for (const char* answer : {"ENTER", "ESC", "\"X\" ENTER"}) {
    put_tree();
    const std::string genealogy = get("SAMPLE10.GEN");
    keys(answer);
    remove_redundant_entries();
    EXPECT_EQ(get("SAMPLE10.GEN"), genealogy) << answer;
    EXPECT_EQ(lines_of("SAMPLE10.BIO"), "\n|1\nText\n|\n\n|8\nEight\n|\n") << answer;
    EXPECT_TRUE(keys_->all_keys_used()) << answer;
  }
}

TEST_F(RedundantEntries, NothingFoundAsksNothing) {
  put_dos("SAMPLE10.NAM", "One|1||\n");
  put_dos("SAMPLE10.GEN", "1|||||0||||||||||||||||||M\n");
  keys("ENTER");
  remove_redundant_entries();
  // With nothing to report, the job says so, asks nothing and creates no report file.
  EXPECT_TRUE(shown("NO REDUNDANT ENTRIES FOUND"));
  EXPECT_FALSE(shown("REMOVE"));
  EXPECT_FALSE(on_disk("REPORT.TXT"));
}

// Block 0 of the reference file has no name list entry, yet it is not counted as redundant, and
// the file stays as it was.
TEST_F(RedundantEntries, TheTreesBlockOfAGedcomImportIsNobodysAndStays) {
  put_dos("SAMPLE10.NAM", "One|1||\n");
  put_dos("SAMPLE10.REF", "\n|0\n_0 @S1@ SOUR\n|\n\n|1\n_1 SOUR @S1@\n|\n");
  keys("ENTER");
  remove_redundant_entries();
  EXPECT_TRUE(shown("NO REDUNDANT ENTRIES FOUND"));
  EXPECT_EQ(lines_of("SAMPLE10.REF"), "\n|0\n_0 @S1@ SOUR\n|\n\n|1\n_1 SOUR @S1@\n|\n");
}

TEST_F(RedundantEntries, ScreenReportPagesAndCanBeQuit) {
  std::string names;
  std::string addresses;
  for (int n = 1; n <= 30; ++n) {
    // Only number 1 is named, so all 30 address records, 101 to 130, are redundant.
    if (n == 1) names = "One|1||\n";
    addresses += std::to_string(100 + n) + "|X||||||\n";
  }
  put_dos("SAMPLE10.NAM", names);
  put_dos("SAMPLE10.ADR", addresses);
  std::snprintf(print_destination, sizeof print_destination, "%s", "SCREEN");
  // The first page ends with the pause; ESC there quits the printout, and
  // the question is still asked.
  keys("ESC ENTER");
  remove_redundant_entries();
  EXPECT_TRUE(shown("          101  SAMPLE10.ADR  RECORD WITHOUT A NAME LIST ENTRY"));
  EXPECT_TRUE(shown("          117  SAMPLE10.ADR  RECORD WITHOUT A NAME LIST ENTRY"));
  // The first page holds 101 to 117 before the pause; ESC there stops the printout, yet the
  // question's count still covers all 30.
  EXPECT_FALSE(shown("          118  SAMPLE10.ADR"));
  EXPECT_TRUE(shown("Press <ENTER> to continue"));
  EXPECT_TRUE(shown("REMOVE 30 REDUNDANT ENTRIES?"));
  EXPECT_TRUE(keys_->all_keys_used());
}

TEST_F(RedundantEntries, EscWhilePrintingAsksQuitPrinting) {
  std::string addresses;
  for (int n = 1; n <= 5; ++n) addresses += std::to_string(100 + n) + "|X||||||\n";
  put_dos("SAMPLE10.NAM", "One|1||\n");
  put_dos("SAMPLE10.ADR", addresses);
  keys("~ESC \"Y\" ENTER ENTER");
  // The ESC arrives while printing and is answered Y at QUIT PRINTING?, so no report line is
  // written; the five records are still asked about.
  remove_redundant_entries();
  EXPECT_TRUE(shown("QUIT PRINTING?"));
  EXPECT_EQ(lines_of("REPORT.TXT").find("101"), std::string::npos);
  EXPECT_TRUE(shown("REMOVE 5 REDUNDANT ENTRIES?"));
}

TEST_F(RedundantEntries, NoNameListChangesNothing) {
  put_dos("SAMPLE10.GEN", "1|||||||||||||||||||||||M\n");
  keys("ENTER");
  remove_redundant_entries();
  // Without a name list the job ends at the open error, and the genealogy stays as it was.
  EXPECT_TRUE(shown("CANNOT OPEN:"));
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), "1|||||||||||||||||||||||M\n");
}

}  // namespace
