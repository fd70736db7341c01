// The relationship finder on the sample tree: through kinfolio (the
// utilities menu, item 4, two queries, ESC back to the main menu), and the
// same queries in knfutil alone, whose screen file shows the last answer
// (a program's screen file is its own, and kinfolio redraws its menu when
// knfutil ends); the common ancestors below an answer, and a relationship
// by marriage.
#include <string>

#include "tests/scripted_run.h"

namespace {

class RelationshipFinderRun : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    copy_sample();
  }
};

// Item 4, then Nancy (37) and Emily (40) by number: great-granddaughters of
// two brothers; then Josiah by name and Nancy by "?" and words: her
// great-great-great-grandfather. The script ends at the second answer's
// pause.
const std::string kFirstQuery =
    "\"4\" ENTER \"37\" ENTER ENTER ENTER \"40\" ENTER ENTER ENTER ENTER";
const std::string kSecondQuery =
    " ENTER \"Josiah ASHBURN\" ENTER ENTER ENTER \"?nancy ash\" ENTER ENTER ENTER ENTER";

TEST_F(RelationshipFinderRun, ThroughKinfolioAndBack) {
  // ENTER at the pause, ESC in the next form (back in the utilities menu),
  // ESC there: kinfolio's main menu again, where the script runs out.
  ScriptedRun r =
      run(bin("kinfolio"), {}, "\"2\" ENTER " + kFirstQuery + kSecondQuery + " ENTER ESC ESC");
  EXPECT_EQ(r.exit_code, 254);
  expect_screen(r.screen, "kinfolio_menu.screen");
  // The ancestor lists are kept in memory: no temporary file is left.
  EXPECT_FALSE(exists("FIRST.TMP"));
  EXPECT_FALSE(exists("SECOND.TMP"));
  EXPECT_FALSE(exists("GEN.TMP"));
}

TEST_F(RelationshipFinderRun, AnswersOnTheScreen) {
  ScriptedRun first = run(bin("knfutil"), {}, kFirstQuery);
  EXPECT_EQ(first.exit_code, 254);
  EXPECT_TRUE(screen_shows(first.screen, "        Nancy ASHBURN (#37) and"));
  EXPECT_TRUE(screen_shows(first.screen, "        Emily ASHBURN (#40) are"));
  EXPECT_TRUE(screen_shows(first.screen, "        3rd COUSINS"));
  // Below the answer, the couple they both descend from, broken between
  // words to stay on the screen.
  EXPECT_TRUE(screen_shows(first.screen,
                           "        COMMON ANCESTORS: William Josiah ASHBURN (#5) and"));
  EXPECT_TRUE(screen_shows(first.screen, "        Anna Marie DUNMORE (#8)"));

  ScriptedRun second = run(bin("knfutil"), {}, kFirstQuery + kSecondQuery);
  EXPECT_EQ(second.exit_code, 254);
  expect_screen(second.screen, "relationship_finder.screen");
}

TEST_F(RelationshipFinderRun, ByMarriageBelowNoDirectRelationship) {
  // Henrik DUNMORE (3) and William Josiah ASHBURN (5), who married Henrik's
  // daughter Anna Marie: no blood relationship, but one by marriage.
  ScriptedRun r =
      run(bin("knfutil"), {}, "\"4\" ENTER \"3\" ENTER ENTER ENTER \"5\" ENTER ENTER ENTER ENTER");
  EXPECT_EQ(r.exit_code, 254);
  expect_screen(r.screen, "relationship_by_marriage.screen");
}

TEST_F(RelationshipFinderRun, AnotherTreeChosenInSetupIsSearched) {
  // OTHER is the sample tree with Emily (40) made a daughter of Nancy's
  // father (30): after S names it, the same query reads its links, not the
  // ones held for SAMPLE10.
  std::string gen = get("SAMPLE10.GEN");
  const std::string emily = "40|DEC 24 1980|Dayton, OH|||32|39|";
  ASSERT_NE(gen.find(emily), std::string::npos);
  gen.replace(gen.find(emily), emily.size(), "40|DEC 24 1980|Dayton, OH|||30|39|");
  put("OTHER.GEN", gen);
  put("OTHER.NAM", get("SAMPLE10.NAM"));
  ScriptedRun r = run(bin("knfutil"), {},
                      kFirstQuery + " ENTER ESC \"S\" ENTER \"other\" ENTER ESC " + kFirstQuery);
  EXPECT_EQ(r.exit_code, 254);
  EXPECT_TRUE(screen_shows(r.screen, "        HALF-SIBLINGS"));
  EXPECT_FALSE(screen_shows(r.screen, "COUSINS"));
}

}  // namespace
