// The tree as the web site shows it: who is living, the name list's surname
// order, children and siblings, and the blocks of a person.
#include "family/web_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/console/screen_test_support.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"

namespace {

using knf_test::ScreenTest;

// The day, as yyyymmdd, that load_web_tree counts the 100 living years back from; the case table
// below gives each person's age as counted from it.
constexpr long kToday = 20260601;

class WebTreeTest : public ScreenTest {
 protected:
  // Releasing the family-links store first keeps an earlier test's genealogy records out of this
  // one, since load_web_tree leaves the store loaded.
  void SetUp() override {
    ScreenTest::SetUp();
    release_family_links();
    load_configuration();
  }
  // Released again here so that the next test starts without this test's records.
  void TearDown() override {
    release_family_links();
    ScreenTest::TearDown();
  }
  // A genealogy line: number, then the fields after it as given (missing
  // ones empty), then the sex.
  static std::string gen(const std::string& number, std::vector<std::string> fields,
                         const std::string& sex = "") {
    // Pads to 23 fields after the number, so each line has the same number of fields with the sex
    // last. The cases use field 0 as the birth date, 2 as the death date, 4 and 5 as father and
    // mother, and 6 to 8 and 9 to 11 as two spouse slots (spouse, place, date).
    fields.resize(23);
    std::string line = number + "|";
    for (const std::string& f : fields) line += f + "|";
    return line + sex + "\n";
  }
  // EXPECT rather than ASSERT, so a failed load still returns a tree and the test goes on with it.
  WebTree load(bool hide_living = true) {
    WebTree tree;
    EXPECT_EQ(load_web_tree(hide_living, kToday, &tree), WEB_TREE_LOADED);
    return tree;
  }
  static std::vector<std::string> names(const std::vector<const WebPerson*>& persons) {
    std::vector<std::string> out;
    for (const WebPerson* p : persons) out.push_back(p->name);
    return out;
  }
};

// Covers each way of being living: own dates, a child's or spouse's birth, a spouse known only
// from the spouse's record (6, named by 7), and a person without a genealogy record (12).
TEST_F(WebTreeTest, LivingPersonsByTheirDatesOrTheirFamilies) {
  put_dos("SAMPLE10.NAM",
          "Old ONE|1|1900|\nYoung TWO|2|1950|\nDead THREE|3|1950|\nNodate FOUR|4||\n"
          "Child FIVE|5|1990|\nNodate SIX|6||\nSpouse SEVEN|7|1980|\nNodate EIGHT|8||\n"
          "Border NINE|9|1926|\nBorder TEN|10|1 MAY 1926|\nDeathtext ELEVEN|11|1990|\n"
          "Namonly TWELVE|12|1995|\nOld THIRTEEN|13||\nMisread FOURTEEN|14|1990-12-25|\n"
          "Child FIFTEEN|15|2001|\n");
  // Persons 7 and 15 are only there to be family: 7 names 6 as a spouse, and 15 names 14 as
  // father.
  put_dos("SAMPLE10.GEN",
          gen("1", {"1900"}) + gen("2", {"1950"}) + gen("3", {"1950", "", "2000"}) + gen("4", {}) +
              gen("5", {"1990", "", "", "", "4"}) + gen("6", {}) +
              gen("7", {"1980", "", "", "", "", "", "6"}) + gen("8", {}) + gen("9", {"1926"}) +
              gen("10", {"1 MAY 1926"}) + gen("11", {"1990", "", "DECEASED"}) +
              gen("13", {"", "", "", "", "", "", "1"}) + gen("14", {"1990-12-25"}) +
              gen("15", {"2001", "", "", "", "14"}));
  const WebTree tree = load();
  const struct {
    unsigned number;
    bool living;
    const char* why;
  } cases[] = {
      {1, false, "born 126 years ago"},
      {2, true, "born 76 years ago, no death"},
      {3, false, "died"},
      {4, true, "no dates, a child born 36 years ago"},
      {5, true, "born 36 years ago"},
      {6, true, "no dates, a spouse (named on the spouse's record only) born recently"},
      {8, false, "no dates, no family"},
      {9, true, "born in 1926 on a day that may still be under 100 years ago"},
      {10, false, "born 100 years and a month ago"},
      {11, false, "a death date without a year is a death"},
      {12, true, "the name list's birth date when there is no genealogy record"},
      {13, false, "no dates, married to someone born long ago"},
      {14, true, "a birth year misread as 25 tells nothing; a child born 25 years ago"},
  };
  // ASSERT stops at a missing person before the next line dereferences it.
  for (const auto& c : cases) {
    ASSERT_NE(tree.find(c.number), nullptr) << c.number;
    EXPECT_EQ(tree.find(c.number)->hidden, c.living) << c.number << ": " << c.why;
  }
  const WebPerson& young = *tree.find(2);
  EXPECT_EQ(shown_name(young), "Living");
  EXPECT_EQ(shown_years(young), "");
  EXPECT_EQ(shown_years(*tree.find(3)), "1950-2000");
  // No death year gives the open form "1900-"; person 8 has neither year, so nothing is shown.
  EXPECT_EQ(shown_years(*tree.find(1)), "1900-");
  EXPECT_EQ(shown_years(*tree.find(8)), "");
  // Shown when the living are not hidden.
  EXPECT_FALSE(load(false).find(2)->hidden);
}

// Of the eight records, the second "1", the "0" and "abc" give no person, which leaves five.
TEST_F(WebTreeTest, SurnameOrderOfTheNameListAndOneEntryPerNumber) {
  put_dos("SAMPLE10.NAM",
          "John SMITH|1||\nAnn SMITH|2||\nPeter ADAMS|3||\nAnna \x99STERBERG|4||\n"
          "Twice SMITH|1||\nNobody NONE|0||\nText WORD|abc||\nZed ADAMS, Jr.|5||\n");
  const WebTree tree = load();
  ASSERT_EQ(tree.persons.size(), 5u);
  EXPECT_EQ(tree.find(1)->name, "John SMITH");  // the first record of a number counts
  std::vector<std::string> order;
  for (uint32_t i : tree.surname_order) order.push_back(tree.persons[i].name);
  // Signed byte order, as the sort program sorts: letters above 127 first.
  EXPECT_EQ(order, (std::vector<std::string>{"Anna \x99STERBERG", "Peter ADAMS", "Zed ADAMS, Jr.",
                                             "Ann SMITH", "John SMITH"}));
}

// Parents 1 and 2 are each other's parents, so a walk through the links would never end. Person 6
// has only a father.
TEST_F(WebTreeTest, ChildrenAndSiblingsByBirthEvenWithALoopInTheLinks) {
  put_dos("SAMPLE10.NAM",
          "Father F|1||\nMother M|2||\nOlder O|3|1880|\nYounger Y|4|1885|\nUndated U|5||\n"
          "Half H|6|1890|\n");
  // 1 and 2 are each other's parents too: a loop.
  put_dos("SAMPLE10.GEN", gen("1", {"", "", "", "", "2", "2"}) + gen("2", {"", "", "", "", "1", "1"}) +
                              gen("5", {"", "", "", "", "1", "2"}) +
                              gen("4", {"1885", "", "", "", "1", "2"}) +
                              gen("3", {"1880", "", "", "", "1", "2"}) +
                              gen("6", {"1890", "", "", "", "1", ""}));
  const WebTree tree = load();
  // Children of 1 are 2 to 6. The dated ones, 3 (1880), 4 (1885) and 6 (1890), come first by year;
  // then the undated 2 and 5.
  EXPECT_EQ(names(web_children(tree, 1)),
            (std::vector<std::string>{"Older O", "Younger Y", "Half H", "Mother M", "Undated U"}));
  // For 4, person 1's children give 3, 6, 2 and 5 by the same rule. Person 1 is a child only of 2,
  // and comes after them. Person 4 itself is left out, and 3 and 5 appear once although both
  // parents name them.
  EXPECT_EQ(names(web_siblings(tree, *tree.find(4))),
            (std::vector<std::string>{"Older O", "Half H", "Mother M", "Undated U", "Father F"}));
}

TEST_F(WebTreeTest, MarriagesOfBothSidesEachOnce) {
  put_dos("SAMPLE10.NAM", "John SMITH|1||\nMary JONES|2||\nAnn LEE|3||\nTom BROWN|4||\n");
  // John names Mary twice; Ann names John, who does not name her; Tom names
  // John in his second slot.
  put_dos("SAMPLE10.GEN", gen("1", {"", "", "", "", "", "", "2", "Boston", "1 JUN 1874", "2", "Dup", "1875"}) +
                              gen("3", {"", "", "", "", "", "", "1", "Salem", "1890"}) +
                              gen("4", {"", "", "", "", "", "", "3", "", "", "1", "York", "1899"}));
  const WebTree tree = load();
  // Fills current_genealogy from the store that load_web_tree left loaded; it is copied at once
  // for web_marriages.
  find_person_record("1");
  const GenealogyRecord john = current_genealogy;
  std::vector<std::string> seen;
  for (const Marriage& m : web_marriages(tree, *tree.find(1), john)) {
    seen.push_back(std::string(m.spouse) + " " + m.place + " " + m.date);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"2 Boston 1 JUN 1874", "3 Salem 1890", "4 York 1899"}));
}

TEST_F(WebTreeTest, AllBlocksOfAPersonInFileOrder) {
  put_dos("SAMPLE10.NAM", "John SMITH|1||\nAnn SMITH|2||\n");
  // Blocks open with "|number" and close with "|". The "|01" block is not counted as person 1's.
  put_dos("SAMPLE10.BIO", "\n|1\nFirst line.\nSecond line.\n|\n\n|2\nAnn's.\n|\n\n|01\nNot his.\n|\n\n|1\nLater.\n|\n");
  const WebTree tree = load();
  // One open file serves all three calls. Person 2's block is found after person 1's later block
  // was read, so each block is read from its stored offset.
  DosFile* file = dos_open("SAMPLE10.BIO", "r");
  EXPECT_EQ(web_block_lines(file, tree.biographies, 1),
            (std::vector<std::string>{"First line.", "Second line.", "", "Later."}));
  EXPECT_EQ(web_block_lines(file, tree.biographies, 2), std::vector<std::string>{"Ann's."});
  EXPECT_TRUE(web_block_lines(file, tree.biographies, 3).empty());
  dos_close(file);
}

// No name list was written, so there is nothing to open.
TEST_F(WebTreeTest, AMissingNameListIsNoTree) {
  WebTree tree;
  EXPECT_EQ(load_web_tree(true, kToday, &tree), WEB_TREE_NO_NAME_LIST);
}

}  // namespace
