// The merge written into the five files: the exact files after a merge,
// marriages past the fourth, each refusal (nothing changes), and a failure
// at every file operation in turn (every file old or new).
#include "family/merge_files.h"

#include <string>
#include <vector>

#include "shared/console/job_test_support.h"
#include "shared/data/configuration.h"

namespace {

using job_test::JobTest;

// number, then the genealogy fields from the birth date on, then the sex.
std::string gen(const std::string& number, std::vector<std::string> fields, const std::string& sex) {
  fields.resize(23);
  std::string line = number + "|";
  for (const std::string& f : fields) line += f + "|";
  return line + sex + "\n";
}

const char* const kFiles[] = {"SAMPLE10.NAM", "SAMPLE10.GEN", "SAMPLE10.ADR", "SAMPLE10.BIO", "SAMPLE10.REF"};

class MergeFiles : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    put_tree();
  }
  // John SMITH (1) and J. SMITH (2) are one man, married to Mary JONES (20),
  // who names both; J. also married Ann BROWN (21) and is Tom's father (3).
  static void put_tree() {
    put_dos("SAMPLE10.NAM",
            "John SMITH|1|1820|\nMary JONES|20|1822|\nJ. SMITH|2|12 MAR 1820|x\nTom SMITH|3|1845|\n"
            "Ann BROWN|21|1825|\nOld SMITH|10|1790|\nKid SMITH|4|1870|\nEve SMITH|5|1872|\nSue GREEN|22|1850|\n");
    put_dos("SAMPLE10.GEN",
            gen("1", {"1820", "Dover", "", "", "10", "", "20", "Dover", "1843", "", "", "", "", "", "", "", "",
                      "", "FARMER"},
                "M") +
                gen("20", {"1822", "", "", "", "", "", "1", "Dover", "1843", "2", "", "1844"}, "F") +
                gen("2", {"12 MAR 1820", "", "1890", "Leeds", "", "11", "20", "", "", "21", "York", "1850", "",
                          "", "", "", "", "", "", "METHODIST"},
                    "") +
                gen("3", {"1845", "", "", "", "2", "20"}, "M") +
                gen("21", {"1825", "", "", "", "", "", "2", "York", "1850"}, "F") +
                gen("4", {"1870", "", "", "", "3"}, "") + gen("5", {"1872", "", "", "", "3", "22"}, "F"));
    put_dos("SAMPLE10.ADR", "2|J. Smith|1 Mill Lane|Leeds|LS1|||\n20|Mary Jones||||||\n");
    put_dos("SAMPLE10.BIO", "\n|2\nJ's story.\n|\n\n|1\nJohn's story.\n|\n");
    put_dos("SAMPLE10.REF", "\n|2\nSource for J.\n|\n");
  }
  static std::vector<std::string> files() {
    std::vector<std::string> bytes;
    for (const char* f : kFiles) bytes.push_back(get(f));
    return bytes;
  }
  // Plans and merges `second` into `first`; the result of merge_persons.
  static int merge(const char* first, const char* second) {
    MergePlan plan;
    if (make_merge_plan(first, second, &plan) != 0) return -2;
    return merge_persons(plan);
  }
  static std::string dos(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '\n') out += '\r';
      out += c;
    }
    return out;
  }
};

TEST_F(MergeFiles, EveryFileAfterTheMerge) {
  ASSERT_EQ(merge("1", "2"), 0);
  EXPECT_EQ(get("SAMPLE10.NAM"),
            dos("John SMITH|1|1820|x\nMary JONES|20|1822|\nTom SMITH|3|1845|\nAnn BROWN|21|1825|\n"
                "Old SMITH|10|1790|\nKid SMITH|4|1870|\nEve SMITH|5|1872|\nSue GREEN|22|1850|\n"));
  // 1 takes what he lacked from 2 (death, mother, the second marriage, an
  // item); Mary names him once; Tom and Ann name 1.
  EXPECT_EQ(get("SAMPLE10.GEN"),
            dos(gen("1", {"1820", "Dover", "1890", "Leeds", "10", "11", "20", "Dover", "1843", "21", "York",
                          "1850", "", "", "", "", "", "", "FARMER", "METHODIST"},
                    "M") +
                gen("20", {"1822", "", "", "", "", "", "1", "Dover", "1843"}, "F") +
                gen("3", {"1845", "", "", "", "1", "20"}, "M") +
                gen("21", {"1825", "", "", "", "", "", "1", "York", "1850"}, "F") +
                gen("4", {"1870", "", "", "", "3"}, "") + gen("5", {"1872", "", "", "", "3", "22"}, "F")));
  EXPECT_EQ(get("SAMPLE10.ADR"), dos("1|J. Smith|1 Mill Lane|Leeds|LS1|||\n20|Mary Jones||||||\n"));
  EXPECT_EQ(get("SAMPLE10.BIO"), dos("\n\n\n|1\nJohn's story.\nJ's story.\n|\n"));
  EXPECT_EQ(get("SAMPLE10.REF"), dos("\n|1\nSource for J.\n|\n"));
  EXPECT_FALSE(on_disk("MERGE1.TMP"));
}

TEST_F(MergeFiles, ChoicesDecideTheKeptValues) {
  MergePlan plan;
  ASSERT_EQ(make_merge_plan("1", "2", &plan), 0);
  EXPECT_EQ(plan.kept[kMergeName], 0);
  EXPECT_EQ(plan.kept[kMergeDeathDate], 1);  // the first's is empty
  EXPECT_TRUE(merge_field_has_choice(plan, kMergeBirthDate));
  EXPECT_FALSE(merge_field_has_choice(plan, kMergeAddresses));  // both are kept
  switch_merge_field(&plan, kMergeName);
  switch_merge_field(&plan, kMergeBirthDate);
  switch_merge_field(&plan, kMergeMarriage1);  // Mary: the second's place and date
  ASSERT_EQ(merge_persons(plan), 0);
  EXPECT_EQ(get("SAMPLE10.NAM").substr(0, 26), dos("J. SMITH|1|12 MAR 1820|x\n"));
  EXPECT_EQ(get("SAMPLE10.GEN").substr(0, 40), dos(gen("1", {"12 MAR 1820", "Dover", "1890", "Leeds", "10",
                                                             "11", "20", "", "1844"}, "")).substr(0, 40));
}

TEST_F(MergeFiles, TheFirstWithoutRecordsTakesTheSecondsPlaces) {
  // Old SMITH (10) has no genealogy record, address or block: merging Tom
  // (3) into him puts the merged record where Tom's stood.
  ASSERT_EQ(merge("10", "3"), 0);
  const std::string genealogy = get("SAMPLE10.GEN");
  EXPECT_NE(genealogy.find(dos(gen("10", {"1790", "", "", "", "2", "20"}, "M"))), std::string::npos);
  EXPECT_NE(genealogy.find(dos(gen("4", {"1870", "", "", "", "10"}, ""))), std::string::npos);
  EXPECT_EQ(genealogy.find("\n3|"), std::string::npos);
}

TEST_F(MergeFiles, MarriagesPastTheFourthGoToTheReferences) {
  put_dos("SAMPLE10.NAM", "A ROE|30|1850|\nA. ROE|40|1850|\n");
  put_dos("SAMPLE10.GEN", gen("30", {"1850", "", "", "", "", "", "31", "", "1870", "32", "", "1875", "33", "",
                                     "1880", "34", "", "1885"},
                              "M") +
                              gen("40", {"1850", "", "", "", "", "", "31", "", "1870", "35", "Rome", "1900"}, "M"));
  std::filesystem::remove("SAMPLE10.REF");
  MergePlan plan;
  ASSERT_EQ(make_merge_plan("30", "40", &plan), 0);
  ASSERT_EQ(merged_extra_marriages(plan).size(), 1u);
  ASSERT_EQ(merge_persons(plan), 0);
  EXPECT_EQ(get("SAMPLE10.REF"), dos("\n|30\n_@FAM 35\n_1 MARR\n_2 DATE 1900\n_2 PLAC Rome\n|\n"));
  EXPECT_EQ(get("SAMPLE10.GEN").find("|35|"), std::string::npos);
}

TEST_F(MergeFiles, KeptLinesNamingTheSecondNameTheFirst) {
  // Kept GEDCOM lines: the second's own (his FAMS anchor with Ann), Tom's
  // pointer to him, a record of the tree's block citing him, and Mary's
  // family with him; none may still name 2 after the merge.
  put_dos("SAMPLE10.REF",
          "\n|0\n_0 @N1@ NOTE Letters\n_1 _PERSON @#I2@\n_1 _PERSON @#I21@\n|\n"
          "\n|2\nSource for J.\n_@FAMS 21\n_1 NOTE @#F2,21@\n|\n"
          "\n|3\n_1 ASSO @#I2@\n|\n"
          "\n|20\n_@FAM 2\n_1 DIV Y\n|\n");
  ASSERT_EQ(merge("1", "2"), 0);
  EXPECT_EQ(get("SAMPLE10.REF"),
            dos("\n|0\n_0 @N1@ NOTE Letters\n_1 _PERSON @#I1@\n_1 _PERSON @#I21@\n|\n"
                "\n|1\nSource for J.\n_@FAMS 21\n_1 NOTE @#F1,21@\n|\n"
                "\n|3\n_1 ASSO @#I1@\n|\n"
                "\n|20\n_@FAM 1\n_1 DIV Y\n|\n"));
}

TEST_F(MergeFiles, RefusalsChangeNothing) {
  struct Case {
    const char* first;
    const char* second;
    const char* why;
  } cases[] = {
      {"1", "20", "HIS OR HER OWN SPOUSE"},    // married to each other
      {"2", "3", "HIS OR HER OWN ANCESTOR"},   // a father and his son
      {"2", "4", "HIS OR HER OWN ANCESTOR"},   // a grandson, through the father kept
      {"3", "22", "AND MOTHER OF #5"},         // Eve's father and mother
      {"1", "1", "ONE PERSON"},
  };
  const std::vector<std::string> before = files();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    keys("ENTER");
    EXPECT_EQ(merge(c.first, c.second), -1);
    EXPECT_TRUE(shown(c.why));
    EXPECT_TRUE(shown((std::string("CANNOT MERGE #") + c.second + " INTO #" + c.first + ":").c_str()));
    EXPECT_EQ(files(), before);
  }
  // Without the father who makes the loop, the grandson merges.
  MergePlan plan;
  ASSERT_EQ(make_merge_plan("2", "4", &plan), 0);
  switch_merge_field(&plan, kMergeFather);
  EXPECT_FALSE(merge_refusal(plan).refused());
}

TEST_F(MergeFiles, AFailureAtEveryOperationLeavesEachFileOldOrNew) {
  const std::vector<std::string> names(std::begin(kFiles), std::end(kFiles));
  const int failed = expect_all_or_nothing(
      put_tree, "ESC ESC ESC ESC", [] { merge("1", "2"); }, names,
      {"MERGE1.TMP", "MERGE2.TMP", "MERGE3.TMP", "MERGE4.TMP", "MERGE5.TMP"});
  EXPECT_GT(failed, 5);
  expect_unchanged_when_stopped(put_tree, "ESC ESC ESC ESC", [] { merge("1", "2"); }, "SAMPLE10.BIO", names,
                                {"MERGE1.TMP", "MERGE4.TMP"});
}

}  // namespace
