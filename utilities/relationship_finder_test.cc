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
                     const std::string& spouse2 = "", const std::string& sex = "") {
  return number + "|||||" + father + "|" + mother + "|" + spouse1 + "|||" + spouse2 +
         "||||||||||||||" + sex + "\r\n";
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
// - In-laws: Otto (701) and Olga INLAW (702), married, have Carl (703),
//   Cora (704) and Kris INLAW (707, sex unknown). Carl married Wanda WIFE
//   (705), whose son Sam STEP (708) has no father recorded; Carl and Wanda
//   have Tim INLAW (711). Wanda's father Walter WIFE (706) is the son of
//   Gert WIFE (709) and married Vera STEPGRAN (710), who is not Wanda's
//   mother (only Walter's record names that marriage). Cora married Hugo
//   HUSBAND (712; only her record names him); their daughter Ivy HUSBAND
//   (713) married Jack OUTSIDE (714).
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
  const char* const in_laws[][7] = {
      // number, name, father, mother, spouse, second spouse, sex
      {"701", "Otto INLAW", "", "", "702", "", "M"},
      {"702", "Olga INLAW", "", "", "701", "", "F"},
      {"703", "Carl INLAW", "701", "702", "705", "", "M"},
      {"704", "Cora INLAW", "701", "702", "712", "", "F"},
      {"705", "Wanda WIFE", "706", "", "703", "", "F"},
      {"706", "Walter WIFE", "", "709", "710", "", "M"},
      {"707", "Kris INLAW", "701", "702", "", "", ""},
      {"708", "Sam STEP", "", "705", "", "", "M"},
      {"709", "Gert WIFE", "", "", "", "", "F"},
      {"710", "Vera STEPGRAN", "", "", "", "", "F"},
      {"711", "Tim INLAW", "703", "705", "", "", "M"},
      {"712", "Hugo HUSBAND", "", "", "", "", "M"},
      {"713", "Ivy HUSBAND", "712", "704", "714", "", "F"},
      {"714", "Jack OUTSIDE", "", "", "", "", "M"},
  };
  for (const auto& p : in_laws) {
    person(p[0], p[1]);
    gen += gen_line(p[0], p[2], p[3], p[4], p[5], p[6]);
  }
  std::ofstream("T.NAM", std::ios::binary) << nam;
  std::ofstream("T.GEN", std::ios::binary) << gen;
}

const std::string kDirect = "\n\nThis will take a little research\r";
const std::string kUp = kDirect + "This will take a little more research...\r";
const std::string kCommon = kUp + "This will take just a little more research...\r";
const std::string kAdamAndEve = "\tCOMMON ANCESTORS: Adam ROOT (#1) and Eve ROOT (#2)\n";
const std::string kNotFound = kCommon + "\tSorry, no direct relationship found.   \n\n";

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
       kDirect + "\n\n\tA1 ALPHA (#101) and \n\n\tB1 BETA (#201) are\n\n\tSIBLINGS\n\n" +
           kAdamAndEve},
      // Recorded as spouses too: the sibling test comes first.
      {"41", "42",
       kDirect + "\n\n\tSib ONE (#41) and \n\n\tSib TWO (#42) are\n\n\tSIBLINGS\n\n" + kAdamAndEve},
      {"101", "31",
       kDirect + "\n\n\tA1 ALPHA (#101) and \n\n\tHal FATHERSIDE (#31) are\n\n\tHALF-SIBLINGS\n\n" +
           "\tCOMMON ANCESTOR: Adam ROOT (#1)\n"},
      {"32", "101",
       kDirect +
           "\n\n\tHank MOTHERSIDE (#32) and \n\n\tA1 ALPHA (#101) are\n\n\tHALF-SIBLINGS\n\n" +
           "\tCOMMON ANCESTOR: Eve ROOT (#2)\n"},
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
       kCommon + "\n\n\tA1 ALPHA (#101) is the\n\n\tAUNT or UNCLE\n\n\tof B2 BETA (#202)\n\n" +
           kAdamAndEve},
      {"202", "101",
       kCommon + "\n\n\tA1 ALPHA (#101) is the\n\n\tAUNT or UNCLE\n\n\tof B2 BETA (#202)\n\n" +
           kAdamAndEve},
      {"204", "101",
       kCommon + "\n\n\tA1 ALPHA (#101) is the\n\n\tGREAT GREAT AUNT or UNCLE" +
           "\n\n\tof B4 BETA (#204)\n\n" + kAdamAndEve},
      {"102", "202",
       kCommon + "\n\n\tA2 ALPHA (#102) and\n\n\tB2 BETA (#202) are\n\n\t1st COUSINS\n\n" +
           kAdamAndEve},
      {"102", "203",
       kCommon +
           "\n\n\tA2 ALPHA (#102) and\n\n\tB3 BETA (#203) are\n\n\t1st COUSINS ONCE REMOVED\n\n" +
               kAdamAndEve},
      {"204", "102",
       kCommon +
           "\n\n\tB4 BETA (#204) and\n\n\tA2 ALPHA (#102) are\n\n\t1st COUSINS TWICE REMOVED\n\n" +
               kAdamAndEve},
      {"103", "203",
       kCommon + "\n\n\tA3 ALPHA (#103) and\n\n\tB3 BETA (#203) are\n\n\t2nd COUSINS\n\n" +
           kAdamAndEve},
      {"104", "207",
       kCommon + "\n\n\tA4 ALPHA (#104) and\n\n\tB7 BETA (#207) are" +
           "\n\n\t3rd COUSINS 3 TIMES REMOVED\n\n" + kAdamAndEve},
      {"105", "205",
       kCommon + "\n\n\tA5 ALPHA (#105) and\n\n\tB5 BETA (#205) are\n\n\t4th COUSINS\n\n" +
           kAdamAndEve},
      {"112", "212",
       kCommon + "\n\n\tA12 ALPHA (#112) and\n\n\tB12 BETA (#212) are\n\n\t11th COUSINS\n\n" +
           kAdamAndEve},
      {"113", "213",
       kCommon + "\n\n\tA13 ALPHA (#113) and\n\n\tB13 BETA (#213) are\n\n\t12th COUSINS\n\n" +
           kAdamAndEve},
      {"114", "224",
       kCommon + "\n\n\tA14 ALPHA (#114) and\n\n\tB24 BETA (#224) are" +
           "\n\n\t13th COUSINS 10 TIMES REMOVED\n\n" + kAdamAndEve},
      {"121", "221",
       kCommon + "\n\n\tA21 ALPHA (#121) and\n\n\tB21 BETA (#221) are\n\n\t20th COUSINS\n\n" +
           kAdamAndEve},
      {"122", "222",
       kCommon + "\n\n\tA22 ALPHA (#122) and\n\n\tB22 BETA (#222) are\n\n\t21st COUSINS\n\n" +
           kAdamAndEve},
      {"123", "223",
       kCommon + "\n\n\tA23 ALPHA (#123) and\n\n\tB23 BETA (#223) are\n\n\t22nd COUSINS\n\n" +
           kAdamAndEve},
      {"224", "124",
       kCommon + "\n\n\tB24 BETA (#224) and\n\n\tA24 ALPHA (#124) are\n\n\t23rd COUSINS\n\n" +
           kAdamAndEve},
      // One person recorded as father of the first and mother of the second:
      // they share one parent.
      {"51", "52",
       kCommon + "\n\n\tKit CROSS (#51) and \n\n\tKim CROSS (#52) are\n\n\tHALF-SIBLINGS\n\n" +
           "\tCOMMON ANCESTOR: Pat CROSS (#50)\n"},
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
       kCommon + "\n\n\tRay LOOP (#62) is the\n\n\tGREAT AUNT or UNCLE\n\n\tof Roy LOOP (#63)\n\n" +
           "\tCOMMON ANCESTOR: Lou LOOP (#60)\n"},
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

TEST_F(RelationshipFinderTest, ByMarriageBelowNoDirectRelationship) {
  const std::string kBy = kNotFound + "\tBY MARRIAGE: ";
  const WordingCase cases[] = {
      // A spouse's parent, and the other way round.
      {"706", "703", kBy + "Walter WIFE (#706) is the FATHER-IN-LAW of\n\tCarl INLAW (#703)\n"},
      {"703", "706", kBy + "Carl INLAW (#703) is the SON-IN-LAW of Walter WIFE (#706)\n"},
      {"702", "705", kBy + "Olga INLAW (#702) is the MOTHER-IN-LAW of\n\tWanda WIFE (#705)\n"},
      {"705", "701", kBy + "Wanda WIFE (#705) is the DAUGHTER-IN-LAW of\n\tOtto INLAW (#701)\n"},
      // A spouse's sister; a sister's wife; one of unknown sex. Lines that
      // would pass the 79th column break between words, not inside a name.
      {"704", "705", kBy + "Cora INLAW (#704) is the SISTER-IN-LAW of\n\tWanda WIFE (#705)\n"},
      {"705", "704", kBy + "Wanda WIFE (#705) is the SISTER-IN-LAW of\n\tCora INLAW (#704)\n"},
      {"707", "705",
       kBy + "Kris INLAW (#707) is the BROTHER- or SISTER-IN-LAW of\n"
             "\tWanda WIFE (#705)\n"},
      // A parent's spouse who is not the other parent; recorded on one side.
      {"703", "708", kBy + "Carl INLAW (#703) is the STEP-FATHER of Sam STEP (#708)\n"},
      {"708", "703", kBy + "Sam STEP (#708) is the STEP-SON of Carl INLAW (#703)\n"},
      {"710", "705", kBy + "Vera STEPGRAN (#710) is the STEP-MOTHER of\n\tWanda WIFE (#705)\n"},
      {"705", "710", kBy + "Wanda WIFE (#705) is the STEP-DAUGHTER of\n\tVera STEPGRAN (#710)\n"},
      // A spouse's grandmother and a grandfather's wife: named from the
      // older side whichever is asked first.
      {"709", "703",
       kBy + "Gert WIFE (#709) is the GRAND MOTHER BY MARRIAGE of\n\tCarl INLAW (#703)\n"},
      {"703", "709",
       kBy + "Gert WIFE (#709) is the GRAND MOTHER BY MARRIAGE of\n\tCarl INLAW (#703)\n"},
      {"711", "710",
       kBy + "Vera STEPGRAN (#710) is the GRAND MOTHER BY MARRIAGE of\n"
             "\tTim INLAW (#711)\n"},
      // An aunt's husband (recorded by her only), a cousin's husband.
      {"712", "711",
       kBy + "Hugo HUSBAND (#712) is the AUNT or UNCLE BY MARRIAGE of\n"
             "\tTim INLAW (#711)\n"},
      {"711", "712",
       kBy + "Hugo HUSBAND (#712) is the AUNT or UNCLE BY MARRIAGE of\n"
             "\tTim INLAW (#711)\n"},
      {"714", "711",
       kBy + "Jack OUTSIDE (#714) is the 1st COUSIN BY MARRIAGE of\n\tTim INLAW (#711)\n"},
      // A son's wife's son from before: two marriages away, none.
      {"701", "708", kNotFound},
  };
  for (const WordingCase& c : cases) {
    EXPECT_EQ(describe(c.first, c.second), c.text) << c.first << " and " << c.second;
  }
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
      "        COMMON ANCESTORS: Adam ROOT (#1) and Eve ROOT (#2)",
      "",
      "        Press <ENTER> to continue _",
      "",
      "",
  };
  EXPECT_EQ(rows(backend().shots.at(backend().shots.size() - 2)), at_pause);
  // The next query starts on a cleared screen with empty answers.
  const std::vector<std::string> next = rows(backend().shots.back());
  EXPECT_EQ(next[6], "FIRST RELATIVE'S NAME: ______________________________  NUMBER: _____");
  EXPECT_EQ(next[12], "");
}

TEST_F(RelationshipFinderTest, F1AtTheAnswerExplainsItsAddedLines) {
  // F1 at the pause opens the help on the answer; ESC gives the answer back
  // as it was and the pause waits again; ENTER goes on to the next query.
  keys("\"102\" ENTER ENTER ENTER \"?b2 be\" ENTER ENTER ENTER ENTER F1 ESC ENTER ESC");
  find_relationships();
  EXPECT_TRUE(backend().all_keys_used()) << backend().keys_left_text();
  const auto& shots = backend().shots;
  ASSERT_GE(shots.size(), 4u);
  const std::vector<std::string> at_pause = rows(shots[shots.size() - 4]);
  EXPECT_EQ(at_pause[20], "        COMMON ANCESTORS: Adam ROOT (#1) and Eve ROOT (#2)");
  const std::string help = picture(shots[shots.size() - 3], 1, 1, 80, 25);
  EXPECT_NE(help.find("FIND RELATIONSHIP - HELP"), std::string::npos) << help;
  EXPECT_NE(help.find("COMMON ANCESTOR: <name> (#n)"), std::string::npos) << help;
  EXPECT_EQ(rows(shots[shots.size() - 2]), at_pause);
  EXPECT_EQ(rows(shots.back())[6], "FIRST RELATIVE'S NAME: ______________________________  NUMBER: _____");
}

TEST_F(RelationshipFinderTest, FormLeftWithoutBothNumbersEndsTheFinder) {
  for (const char* script : {"ESC", "ENTER ENTER ENTER ENTER ENTER", "\"101\" ENTER ENTER ESC"}) {
    keys(script);
    find_relationships();
    EXPECT_TRUE(backend().all_keys_used()) << script;
  }
}

}  // namespace
