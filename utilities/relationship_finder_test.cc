// The relationship finder: every wording on one small fixture tree, a tree
// whose parent links loop, and the screen of a query from form to pause.
#include "utilities/relationship_finder.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "shared/console/prompt_form.h"
#include "shared/console/screen_test_support.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"

namespace {

using namespace knf_test;

// One genealogy line: the links the finder reads, every other field empty.
std::string gen_line(const std::string& number, const std::string& father,
                     const std::string& mother, const std::string& spouse1 = "",
                     const std::string& spouse2 = "") {
  return number + "|||||" + father + "|" + mother + "|" + spouse1 + "|||" + spouse2 +
         "|||||||||||||\r\n";
}

// The fixture tree:
// - Adam ROOT (1) and Eve ROOT (2), married (both records say so); Adam also
//   names Lilith OTHER (3) as a spouse, whose own record names nobody;
//   Noah OTHER (4) has no parents; Ghost NORECORD (99) is in the name list
//   only.
// - Two lines of descent from Adam and Eve, 24 generations each: A1 ALPHA
//   (101) to A24 ALPHA (124) and B1 BETA (201) to B24 BETA (224), each the
//   child of the one before (only the father recorded).
// - Hal FATHERSIDE (31): father Adam, mother Lilith; Hank MOTHERSIDE (32):
//   father Noah, mother Eve; Sib ONE (41) and Sib TWO (42): children of Adam
//   and Eve recorded as each other's spouses.
// - Pat CROSS (50) is recorded as father of Kit CROSS (51) and as mother of
//   Kim CROSS (52).
// - Lou LOOP (60), Lee LOOP (61) and Lon LOOP (65) loop: Lou's father is
//   Lee, Lee's is Lon, Lon's is Lou; Lee's mother is Liz LOOP (66). Ray LOOP
//   (62) is Lou's child, Roy LOOP (63) Lee's.
void write_fixture_tree() {
  std::string nam;
  std::string gen;
  auto person = [&](const std::string& number, const std::string& name) {
    nam += name + "|" + number + "||\r\n";
  };
  person("1", "Adam ROOT");
  person("2", "Eve ROOT");
  person("3", "Lilith OTHER");
  person("4", "Noah OTHER");
  person("99", "Ghost NORECORD");
  gen += gen_line("1", "", "", "2", "3");
  gen += gen_line("2", "", "", "1");
  gen += gen_line("3", "", "");
  gen += gen_line("4", "", "");
  for (int k = 1; k <= 24; ++k) {
    person(std::to_string(100 + k), "A" + std::to_string(k) + " ALPHA");
    person(std::to_string(200 + k), "B" + std::to_string(k) + " BETA");
    gen +=
        gen_line(std::to_string(100 + k), k == 1 ? "1" : std::to_string(99 + k), k == 1 ? "2" : "");
    gen += gen_line(std::to_string(200 + k), k == 1 ? "1" : std::to_string(199 + k),
                    k == 1 ? "2" : "");
  }
  person("31", "Hal FATHERSIDE");
  person("32", "Hank MOTHERSIDE");
  person("41", "Sib ONE");
  person("42", "Sib TWO");
  gen += gen_line("31", "1", "3");
  gen += gen_line("32", "4", "2");
  gen += gen_line("41", "1", "2", "42");
  gen += gen_line("42", "1", "2", "41");
  person("50", "Pat CROSS");
  person("51", "Kit CROSS");
  person("52", "Kim CROSS");
  gen += gen_line("50", "", "");
  gen += gen_line("51", "50", "");
  gen += gen_line("52", "", "50");
  person("60", "Lou LOOP");
  person("61", "Lee LOOP");
  person("62", "Ray LOOP");
  person("63", "Roy LOOP");
  person("65", "Lon LOOP");
  gen += gen_line("60", "61", "");
  gen += gen_line("61", "65", "66");
  person("66", "Liz LOOP");
  gen += gen_line("66", "", "");
  gen += gen_line("65", "60", "");
  gen += gen_line("62", "60", "");
  gen += gen_line("63", "61", "");
  std::ofstream("T.NAM", std::ios::binary) << nam;
  std::ofstream("T.GEN", std::ios::binary) << gen;
}

const std::string kDirect = "\n\nThis will take a little research\r";
const std::string kUp = kDirect + "This will take a little more research...\r";
const std::string kCommon = kUp + "This will take just a little more research...\r";

class RelationshipFinderTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    write_fixture_tree();
    set_base_name("T");
    derive_data_file_names();
    release_name_cache();
    release_family_links();
  }
  void TearDown() override {
    release_family_links();
    release_name_cache();
    ScreenTest::TearDown();
  }

  // The finder's whole text for two person numbers, the names as the name
  // list gives them.
  static std::string describe(const std::string& first, const std::string& second) {
    std::string text;
    describe_relationship(named(first), named(second),
                          [&text](const std::string& piece) { text += piece; });
    return text;
  }
  // The rows of a screen, blanks at their ends dropped.
  static std::vector<std::string> rows(const ScreenShot& shot) {
    std::vector<std::string> out;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
      std::string text = picture(shot, 1, row, SCREEN_COLUMNS, row);
      text.pop_back();
      while (!text.empty() && text.back() == ' ') text.pop_back();
      out.push_back(text);
    }
    return out;
  }
  static NamedPerson named(const std::string& number) {
    char name[NAME_SIZE] = "";
    char buffer[NUMBER_SIZE];
    std::snprintf(buffer, sizeof buffer, "%s", number.c_str());
    lookup_person(name, buffer);
    return {name, number};
  }
};

struct WordingCase {
  const char* first;
  const char* second;
  std::string text;
};

TEST_F(RelationshipFinderTest, EveryWording) {
  const std::string eight_greats = "GREAT GREAT GREAT GREAT GREAT GREAT GREAT GREAT \n\n\t";
  const WordingCase cases[] = {
      {"101", "101", "\n\n\tVery funny!\n\n"},
      {"101", "201",
       kDirect + "\n\n\tA1 ALPHA (#101) and \n\n\tB1 BETA (#201) are\n\n\tSIBLINGS\n\n"},
      // Recorded as spouses too: the sibling test comes first.
      {"41", "42", kDirect + "\n\n\tSib ONE (#41) and \n\n\tSib TWO (#42) are\n\n\tSIBLINGS\n\n"},
      {"101", "31",
       kDirect + "\n\n\tA1 ALPHA (#101) and \n\n\tHal FATHERSIDE (#31) are\n\n\tHALF-SIBLINGS\n\n"},
      {"32", "101",
       kDirect +
           "\n\n\tHank MOTHERSIDE (#32) and \n\n\tA1 ALPHA (#101) are\n\n\tHALF-SIBLINGS\n\n"},
      {"1", "2", kDirect + "\n\n\tAdam ROOT (#1) and \n\n\tEve ROOT (#2) are\n\n\tSPOUSES\n\n"},
      // The marriage is recorded only in Adam's record, either way round.
      {"3", "1", kDirect + "\n\n\tLilith OTHER (#3) and \n\n\tAdam ROOT (#1) are\n\n\tSPOUSES\n\n"},
      {"1", "3", kDirect + "\n\n\tAdam ROOT (#1) and \n\n\tLilith OTHER (#3) are\n\n\tSPOUSES\n\n"},
      {"1", "101", kDirect + "\n\n\tAdam ROOT (#1) is the\n\n\tFATHER\n\n\tof A1 ALPHA (#101)\n\n"},
      {"101", "1", kDirect + "\n\n\tAdam ROOT (#1) is the\n\n\tFATHER\n\n\tof A1 ALPHA (#101)\n\n"},
      {"2", "201", kDirect + "\n\n\tEve ROOT (#2) is the\n\n\tMOTHER\n\n\tof B1 BETA (#201)\n\n"},
      {"201", "2", kDirect + "\n\n\tEve ROOT (#2) is the\n\n\tMOTHER\n\n\tof B1 BETA (#201)\n\n"},
      // Pat CROSS is a father and a mother: the father test comes first.
      {"50", "51",
       kDirect + "\n\n\tPat CROSS (#50) is the\n\n\tFATHER\n\n\tof Kit CROSS (#51)\n\n"},
      {"52", "50",
       kDirect + "\n\n\tPat CROSS (#50) is the\n\n\tMOTHER\n\n\tof Kim CROSS (#52)\n\n"},
      // Found from the first person's side, then from the second's.
      {"102", "1",
       kUp + "\n\n\tAdam ROOT (#1) is the\n\n\tGRAND FATHER\n\n\tof A2 ALPHA (#102)\n\n"},
      {"2", "202", kUp + "\n\n\tEve ROOT (#2) is the\n\n\tGRAND MOTHER\n\n\tof B2 BETA (#202)\n\n"},
      {"101", "104",
       kUp + "\n\n\tA1 ALPHA (#101) is the\n\n\tGREAT GRAND FATHER\n\n\tof A4 ALPHA (#104)\n\n"},
      // Ten generations up: eight GREATs, a line break, no third GREAT line.
      {"110", "1",
       kUp + "\n\n\tAdam ROOT (#1) is the\n\n\t" + eight_greats +
           "GRAND FATHER\n\n\tof A10 ALPHA (#110)\n\n"},
      {"1", "212",
       kUp + "\n\n\tAdam ROOT (#1) is the\n\n\t" + eight_greats +
           "GREAT GREAT GRAND FATHER\n\n\tof B12 BETA (#212)\n\n"},
      {"2", "218",
       kUp + "\n\n\tEve ROOT (#2) is the\n\n\t" + eight_greats + eight_greats +
           "GRAND MOTHER\n\n\tof B18 BETA (#218)\n\n"},
      // The common ancestor is a parent of one of the two.
      {"101", "202",
       kCommon + "\n\n\tA1 ALPHA (#101) is the\n\n\tAUNT or UNCLE\n\n\tof B2 BETA (#202)\n\n"},
      {"202", "101",
       kCommon + "\n\n\tA1 ALPHA (#101) is the\n\n\tAUNT or UNCLE\n\n\tof B2 BETA (#202)\n\n"},
      {"204", "101",
       kCommon + "\n\n\tA1 ALPHA (#101) is the\n\n\tGREAT GREAT AUNT or UNCLE" +
           "\n\n\tof B4 BETA (#204)\n\n"},
      {"102", "202",
       kCommon + "\n\n\tA2 ALPHA (#102) and\n\n\tB2 BETA (#202) are\n\n\t1st COUSINS\n\n"},
      {"102", "203",
       kCommon +
           "\n\n\tA2 ALPHA (#102) and\n\n\tB3 BETA (#203) are\n\n\t1st COUSINS ONCE REMOVED\n\n"},
      {"204", "102",
       kCommon +
           "\n\n\tB4 BETA (#204) and\n\n\tA2 ALPHA (#102) are\n\n\t1st COUSINS TWICE REMOVED\n\n"},
      {"103", "203",
       kCommon + "\n\n\tA3 ALPHA (#103) and\n\n\tB3 BETA (#203) are\n\n\t2nd COUSINS\n\n"},
      {"104", "207",
       kCommon + "\n\n\tA4 ALPHA (#104) and\n\n\tB7 BETA (#207) are" +
           "\n\n\t3rd COUSINS 3 TIMES REMOVED\n\n"},
      {"105", "205",
       kCommon + "\n\n\tA5 ALPHA (#105) and\n\n\tB5 BETA (#205) are\n\n\t4th COUSINS\n\n"},
      {"112", "212",
       kCommon + "\n\n\tA12 ALPHA (#112) and\n\n\tB12 BETA (#212) are\n\n\t11th COUSINS\n\n"},
      {"113", "213",
       kCommon + "\n\n\tA13 ALPHA (#113) and\n\n\tB13 BETA (#213) are\n\n\t12th COUSINS\n\n"},
      {"114", "224",
       kCommon + "\n\n\tA14 ALPHA (#114) and\n\n\tB24 BETA (#224) are" +
           "\n\n\t13th COUSINS 10 TIMES REMOVED\n\n"},
      {"121", "221",
       kCommon + "\n\n\tA21 ALPHA (#121) and\n\n\tB21 BETA (#221) are\n\n\t20th COUSINS\n\n"},
      {"122", "222",
       kCommon + "\n\n\tA22 ALPHA (#122) and\n\n\tB22 BETA (#222) are\n\n\t21st COUSINS\n\n"},
      {"123", "223",
       kCommon + "\n\n\tA23 ALPHA (#123) and\n\n\tB23 BETA (#223) are\n\n\t22nd COUSINS\n\n"},
      {"224", "124",
       kCommon + "\n\n\tB24 BETA (#224) and\n\n\tA24 ALPHA (#124) are\n\n\t23rd COUSINS\n\n"},
      // One person recorded as father of the first and mother of the second:
      // they share one parent.
      {"51", "52",
       kCommon + "\n\n\tKit CROSS (#51) and \n\n\tKim CROSS (#52) are\n\n\tHALF-SIBLINGS\n\n"},
      // No record, no parents, unrelated.
      {"99", "101", kCommon + "\tSorry, no direct relationship found.   \n\n"},
      {"101", "99", kCommon + "\tSorry, no direct relationship found.   \n\n"},
      {"4", "3", kCommon + "\tSorry, no direct relationship found.   \n\n"},
  };
  for (const WordingCase& c : cases) {
    EXPECT_EQ(describe(c.first, c.second), c.text) << c.first << " and " << c.second;
  }
}

TEST_F(RelationshipFinderTest, ParentLinksThatLoopEndWithAnAnswer) {
  // Lou, Lee and Lon are each other's ancestors. A guard well above the
  // expected time ends the test binary should the search never stop. Each
  // answer is the one the nearest lines of descent give.
  alarm(60);
  const WordingCase cases[] = {
      // Lou, Ray's father, is Roy's great-grandfather.
      {"62", "63",
       kCommon + "\n\n\tRay LOOP (#62) is the\n\n\tGREAT AUNT or UNCLE\n\n\tof Roy LOOP (#63)\n\n"},
      {"62", "66",
       kUp + "\n\n\tLiz LOOP (#66) is the\n\n\tGREAT GRAND MOTHER\n\n\tof Ray LOOP (#62)\n\n"},
      {"62", "4", kCommon + "\tSorry, no direct relationship found.   \n\n"},
      {"4", "63", kCommon + "\tSorry, no direct relationship found.   \n\n"},
  };
  for (const WordingCase& c : cases) {
    EXPECT_EQ(describe(c.first, c.second), c.text) << c.first << " and " << c.second;
  }
  alarm(0);
}

TEST_F(RelationshipFinderTest, QueryFromFormToPauseAndAgain) {
  // Two persons typed by number, the answer, ENTER at the pause, and ESC in
  // the next form.
  keys("\"102\" ENTER ENTER ENTER \"?b2 be\" ENTER ENTER ENTER ENTER ENTER ESC");
  find_relationships();
  EXPECT_TRUE(backend().all_keys_used()) << backend().keys_left_text();
  // At the pause: the form as answered, the last progress line overwritten
  // by none, the answer below it.
  const std::vector<std::string> at_pause = {
      "",
      "",
      "",
      "FIND RELATIONSHIP BETWEEN TWO PERSONS",
      "",
      "",
      "FIRST RELATIVE'S NAME: A2 ALPHA______________________  NUMBER: 102__",
      "",
      "SECOND RELATIVE'S NAME: B2 BETA_______________________  NUMBER: 202__",
      "",
      "Is the Information correct? Y",
      "",
      "This will take just a little more research...",
      "",
      "        A2 ALPHA (#102) and",
      "",
      "        B2 BETA (#202) are",
      "",
      "        1st COUSINS",
      "",
      "",
      "        Press <ENTER> to continue _",
      "",
      "",
      "",
  };
  EXPECT_EQ(rows(backend().shots.at(backend().shots.size() - 2)), at_pause);
  // The next query starts on a cleared screen with empty answers.
  const std::vector<std::string> next = rows(backend().shots.back());
  EXPECT_EQ(next[6], "FIRST RELATIVE'S NAME: ______________________________  NUMBER: _____");
  EXPECT_EQ(next[12], "");
}

TEST_F(RelationshipFinderTest, FormLeftWithoutBothNumbersEndsTheFinder) {
  for (const char* script : {"ESC", "ENTER ENTER ENTER ENTER ENTER", "\"101\" ENTER ENTER ESC"}) {
    keys(script);
    find_relationships();
    EXPECT_TRUE(backend().all_keys_used()) << script;
  }
}

}  // namespace
