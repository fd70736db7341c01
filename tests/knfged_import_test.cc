// knfged IMPORT in scripted mode: the dialog and its checks, and the road
// from kinfolio through knfutil's item 5 to a new current tree made from a
// GEDCOM sample.
#include <string>

#include "tests/scripted_run.h"

namespace {

class KnfgedImport : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    copy_sample();
  }
  static std::filesystem::path samples() {
    return std::filesystem::path(KINFOLIO_TEST_SOURCE_DIR) / ".." / "shared" / "gedcom-samples";
  }
  std::string first_line(const std::string& name) const {
    std::string bytes = get(name);
    return bytes.substr(0, bytes.find('\r'));
  }
  static int count_lines(const std::string& bytes) {
    int n = 0;
    for (char c : bytes) n += c == '\n';
    return n;
  }
};

const char kGedcom[] =
    "0 HEAD\n0 @I1@ INDI\n1 NAME Ren\xC3\xA9 /G\xC3\xB6" "del/\n0 @I2@ INDI\n1 NAME Ann /LEE/\n0 TRLR\n";

TEST_F(KnfgedImport, TheFormProposesTheFirstGedcomFileAndItsBaseName) {
  put("family tree.ged", std::string("0 HEAD\n1 CHAR UTF-8\n") + (kGedcom + 7));
  ScriptedRun r = run(bin("knfged"), {"IMPORT"}, "ENTER ENTER");  // the second ENTER after the count
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(get("FAMILY_TREE.NAM"), "Ren\x82 G\x94" "del|1||\r\nAnn LEE|2||\r\n");
  EXPECT_EQ(first_line("KINFO.DAT"), "FAMILY_TREE");
  EXPECT_FALSE(exists("IDENT.TMP"));
  EXPECT_FALSE(exists("FGROUP.TMP"));
}

TEST_F(KnfgedImport, TheImportEndsWithItsCount) {
  if (!std::filesystem::exists(samples() / "kennedy.ged")) GTEST_SKIP() << "no GEDCOM samples at " << samples();
  std::filesystem::copy_file(samples() / "kennedy.ged", work_ / "KENNEDY.GED");
  ScriptedRun r = run(bin("knfged"), {"IMPORT"}, "ENTER");  // the tree is made; the count waits for ENTER
  EXPECT_EQ(r.exit_code, 254);
  EXPECT_TRUE(screen_shows(r.screen, "208 PERSONS, 75 FAMILIES IMPORTED")) << r.screen;
  EXPECT_TRUE(screen_shows(r.screen, "LINES KEPT AS REFERENCES")) << r.screen;
  EXPECT_EQ(count_lines(get("KENNEDY.NAM")), 208);
}

TEST_F(KnfgedImport, DialogScreen) {
  put("KENNEDY.GED", kGedcom);
  put("ROYAL92.GED", kGedcom);
  ScriptedRun r = run(bin("knfged"), {"IMPORT"}, "");
  EXPECT_EQ(r.exit_code, 254);
  expect_screen(r.screen, "knfged_import.screen");
}

TEST_F(KnfgedImport, AnExistingTreeIsNeverOverwritten) {
  put("SAMPLE10.GED", kGedcom);
  const std::string names = get("SAMPLE10.NAM");
  ScriptedRun r = run(bin("knfged"), {"IMPORT"}, "ENTER");  // the pause takes the next key
  EXPECT_EQ(r.exit_code, 254);
  EXPECT_TRUE(screen_shows(r.screen, "Cannot over-write existing files"));
  // Back in the dialog, a new base name makes a new tree.
  r = run(bin("knfged"), {"IMPORT"}, "ENTER ENTER \"N\" ENTER ENTER \"OTHER\" ENTER ENTER ENTER");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(get("SAMPLE10.NAM"), names);
  EXPECT_EQ(count_lines(get("OTHER.NAM")), 2);
  EXPECT_EQ(first_line("KINFO.DAT"), "OTHER");
}

TEST_F(KnfgedImport, EscLeavesEverythingAsItWas) {
  put("NEW.GED", kGedcom);
  const std::string configuration = get("KINFO.DAT");
  ScriptedRun r = run(bin("knfged"), {"IMPORT"}, "ESC");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(exists("NEW.NAM"));
  EXPECT_EQ(get("KINFO.DAT"), configuration);
  // A GEDCOM file that is not there: the alert, then nothing made.
  r = run(bin("knfged"), {"IMPORT"}, "\"N\" ENTER \"NONE.GED\" ENTER ENTER ENTER ENTER");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(exists("NEW.NAM"));
  EXPECT_FALSE(exists("NONE.NAM"));
  EXPECT_EQ(get("KINFO.DAT"), configuration);
}

TEST_F(KnfgedImport, ImportedNamesShowTheirLettersInTheNameList) {
  if (!std::filesystem::exists(samples() / "utf8-unicode.ged")) GTEST_SKIP() << "no GEDCOM samples at " << samples();
  std::filesystem::copy_file(samples() / "utf8-unicode.ged", work_ / "UNICODE.GED");
  ASSERT_EQ(run(bin("knfged"), {"IMPORT"}, "ENTER ENTER").exit_code, 0);
  ScriptedRun r = run(bin("name_list_tool"), {}, "");  // the window over the new tree
  // Letters of other scripts in Latin letters, word by word; "?" only where
  // there is no Latin reading, and then the numbers tell the persons apart.
  for (const char* name : {"François Müller", "José García", "Soren Nielsen", "Lukasz Kowalski",
                           "Björk Gudmundsdóttir", "Niño José", "Aleksei Ivanov", "Eleni Papadopoulos",
                           "Mhmd Ahmd"}) {
    EXPECT_TRUE(screen_shows(r.screen, name)) << name;
  }
}

TEST_F(KnfgedImport, ThroughKinfolioAndKnfutilItemFive) {
  if (!std::filesystem::exists(samples() / "kennedy.ged")) GTEST_SKIP() << "no GEDCOM samples at " << samples();
  std::filesystem::copy_file(samples() / "kennedy.ged", work_ / "KENNEDY.GED");
  // After the import's count ENTER goes back to the utilities menu, whose Q
  // leads to the main menu, whose Q ends kinfolio.
  ScriptedRun r = run(bin("kinfolio"), {}, "\"2\" ENTER \"5\" ENTER ENTER ENTER \"Q\" ENTER \"Q\" ENTER");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(count_lines(get("KENNEDY.NAM")), 208);
  EXPECT_EQ(first_line("KINFO.DAT"), "KENNEDY");
  EXPECT_NE(get("KENNEDY.NAM").find("John Fitzgerald KENNEDY|"), std::string::npos);
  EXPECT_FALSE(exists("IDENT.TMP"));
  EXPECT_FALSE(exists("FGROUP.TMP"));
}

}  // namespace
