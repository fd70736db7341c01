// MERGE PERSONS through kinfolio (main menu item 5) on the sample tree with
// William Josiah ASHBURN (5) entered a second time as "Wm. J. ASHBURN"
// (41), who has a son, an address, a biography and a reference of his own:
// the list offers the pair, ENTER opens it, F8 and Y merge, and the five
// files hold exactly the merge.
#include <string>

#include "tests/scripted_run.h"

namespace {

class MergePersonsRun : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    copy_sample();
    put("SAMPLE10.NAM", get("SAMPLE10.NAM") + "Wm. J. ASHBURN|41|1868|q\r\nKid ASHBURN|42|1895|\r\n");
    put("SAMPLE10.GEN", get("SAMPLE10.GEN") +
                            "41|1868|Greenfield, OH||||||||||||||||||||||M\r\n"
                            "42|1895||||41|8||||||||||||||||||M\r\n");
    put("SAMPLE10.ADR", get("SAMPLE10.ADR") + "41|Wm. Ashburn|4 Elm St|Greenfield, OH|45123|||\r\n");
    put("SAMPLE10.BIO", get("SAMPLE10.BIO") + "\r\n|41\r\nKept the store on Main Street.\r\n|\r\n");
    put("SAMPLE10.REF", get("SAMPLE10.REF") + "\r\n|41\r\nCensus 1900.\r\n|\r\n");
  }
  static std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
};

TEST_F(MergePersonsRun, TheListedPairMergedThroughTheScreen) {
  const std::string names = get("SAMPLE10.NAM");
  const std::string genealogy = get("SAMPLE10.GEN");
  const std::string addresses = get("SAMPLE10.ADR");
  const std::string biographies = get("SAMPLE10.BIO");
  const std::string references = get("SAMPLE10.REF");

  ScriptedRun r = run(bin("kinfolio"), {}, "\"5\" ENTER ENTER F8 \"Y\" ENTER ESC");
  EXPECT_EQ(r.exit_code, 254);
  expect_screen(r.screen, "kinfolio_menu.screen");

  // The name list: 41 gone, 5 takes his subgroup flag.
  EXPECT_EQ(get("SAMPLE10.NAM"),
            replaced(replaced(names, "Wm. J. ASHBURN|41|1868|q\r\n", ""), "William Josiah ASHBURN|5|3 APR 1868|\r\n",
                     "William Josiah ASHBURN|5|3 APR 1868|q\r\n"));
  // The genealogy: 41's record gone, his son's father is 5; 5's record as
  // it was (every field of his own is kept).
  EXPECT_EQ(get("SAMPLE10.GEN"),
            replaced(replaced(genealogy, "41|1868|Greenfield, OH||||||||||||||||||||||M\r\n", ""),
                     "42|1895||||41|8|", "42|1895||||5|8|"));
  EXPECT_EQ(get("SAMPLE10.ADR"), replaced(addresses, "41|Wm. Ashburn|", "5|Wm. Ashburn|"));
  // Biography: 5 had none, so 41's block takes his number.
  EXPECT_EQ(get("SAMPLE10.BIO"), replaced(biographies, "|41\r\n", "|5\r\n"));
  // References: 41's text goes to the end of 5's block; the lines around
  // his block stay, as a deletion leaves them.
  EXPECT_EQ(get("SAMPLE10.REF"),
            replaced(replaced(references, "|41\r\nCensus 1900.\r\n|", ""),
                     "Marriage license, Fairview county clerk, 1891.\r\n|",
                     "Marriage license, Fairview county clerk, 1891.\r\nCensus 1900.\r\n|"));
  EXPECT_FALSE(exists("MERGE1.TMP"));
}

TEST_F(MergePersonsRun, EscLeavesTheTreeAsItWas) {
  const std::string names = get("SAMPLE10.NAM");
  const std::string genealogy = get("SAMPLE10.GEN");
  ScriptedRun r = run(bin("kinfolio"), {}, "\"5\" ENTER ENTER TAB F8 ENTER ESC ESC");
  EXPECT_EQ(r.exit_code, 254);
  EXPECT_EQ(get("SAMPLE10.NAM"), names);
  EXPECT_EQ(get("SAMPLE10.GEN"), genealogy);
}

}  // namespace
