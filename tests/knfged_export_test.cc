// The GEDCOM export from end to end: through kinfolio (knfutil item 6,
// knfged EXPORT, the sort, knfged EXPORT1) on the sample tree, compared with
// the expected GEDCOM 5.5.1 file; and the dialog of knfged EXPORT with its
// checks. (tests/fixtures/gedcom/SAMPLE10.GED is the sample tree as earlier
// versions exported it: the import tests read that dialect.)
#include <string>
#include <vector>

#include "tests/scripted_run.h"

namespace {

const std::vector<std::string> kTempFiles = {
    "NAMFILE.TMP", "ADR.TMP", "BIO.TMP", "REF.TMP", "GENCK.TMP",
    "GEDCOM.TMP",  "NUMBERS.TMP", "GRP.TMP", "GRP1.TMP"};

class KnfgedExport : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    copy_sample();
  }
  ScriptedRun export_phase1(const std::string& keys) {
    return run(bin("knfged"), {"EXPORT"}, keys);
  }
  bool any_temp_file() const {
    for (const std::string& name : kTempFiles) {
      if (exists(name)) return true;
    }
    return false;
  }
};

TEST_F(KnfgedExport, SampleTreeThroughTheMainMenu) {
  // Main menu 2 (utilities), 6 (export), Y to the defaults, ENTER after the
  // count; back at the main menu, Q.
  ScriptedRun r = run(bin("kinfolio"), {}, "\"2\" ENTER \"6\" ENTER ENTER ENTER \"q\" ENTER",
                      {{"KINFOLIO_TODAY", "2026-12-16"}});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(get("SAMPLE10.GED"), read_file(source("tests/fixtures/gedcom/SAMPLE10_EXPORT.GED")));
  EXPECT_FALSE(any_temp_file());
  EXPECT_TRUE(screen_shows(r.screen, "MAIN MENU"));
}

// An empty line in the name list is no person and shifts nobody: the person
// after it is exported under his own number and name.
TEST_F(KnfgedExport, AnEmptyLineInTheNameListShiftsNobody) {
  put("SAMPLE10.NAM", "Ann SMITH|1|1900|\r\n\r\nBob SMITH|2|3 MAR 1901|\r\n");
  ScriptedRun r = run(bin("kinfolio"), {}, "\"2\" ENTER \"6\" ENTER ENTER ENTER \"q\" ENTER",
                      {{"KINFOLIO_TODAY", "2026-12-16"}});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string gedcom = get("SAMPLE10.GED");
  EXPECT_NE(gedcom.find("0 @I2@ INDI\r\n1 NAME Bob /SMITH/"), std::string::npos) << gedcom;
  EXPECT_EQ(gedcom.find("@IBob"), std::string::npos);
}

// The base name is cleaned and upper-cased; the GEDCOM file name is a
// name of the system's, kept as typed.
TEST_F(KnfgedExport, TypedNamesAreCleanedAndTheTreeBecomesCurrent) {
  std::filesystem::copy_file(work_ / "SAMPLE10.NAM", work_ / "SMITH_TREE.NAM");
  ScriptedRun r = export_phase1("\"N\" ENTER \"smith tree.x\" ENTER \"my file.ged\" ENTER ENTER");
  EXPECT_EQ(r.exit_code, 101);
  EXPECT_EQ(get("GEDCOM.TMP"), "SMITH_TREE\r\nmy file.ged\r\n");
  EXPECT_EQ(get("KINFO.DAT").rfind("SMITH_TREE\r\n", 0), 0u);
  for (const std::string& name : kTempFiles) {
    if (name != "GRP1.TMP") {
      EXPECT_TRUE(exists(name)) << name;
    }
  }
}

struct EndCase {
  const char* keys;
  const char* why;
};

TEST_F(KnfgedExport, CancelledOrEmptyNamesEndWithoutFiles) {
  const EndCase cases[] = {
      {"ESC", "ESC at the question"},
      {"\"N\" ENTER ESC", "ESC in a field"},
      {"\"N\" ENTER \"..\\\\TREE\" ENTER ENTER ENTER", "a base name cut to nothing at its dot"},
      {"\"N\" ENTER ENTER DEL DEL DEL DEL DEL DEL DEL DEL DEL DEL DEL DEL ENTER ENTER",
       "an empty GEDCOM file name"},
  };
  for (const EndCase& c : cases) {
    ScriptedRun r = export_phase1(c.keys);
    EXPECT_EQ(r.exit_code, 0) << c.why;
    EXPECT_FALSE(any_temp_file()) << c.why;
    EXPECT_EQ(get("KINFO.DAT"), read_file(source("sample/KINFO.DAT"))) << c.why;
  }
}

TEST_F(KnfgedExport, RefusalsShowTheirMessageAndTheFormAgain) {
  put("SAMPLE10.GED", "0 HEAD\r\n");
  put("OTHER.GED", "");
  // The GEDCOM file exists (in any case): the message, then the form with
  // its defaults.
  const std::string name_it = "\"N\" ENTER ENTER \"sample10.ged\" ENTER ENTER";
  ScriptedRun exists_already = export_phase1(name_it);
  EXPECT_EQ(exists_already.exit_code, 254);
  EXPECT_EQ(screen_row(exists_already.screen, 3), std::string("Cannot over-write GEDCOM file") +
                                                      std::string(51, ' '));
  ScriptedRun again = export_phase1(name_it + " ENTER");
  EXPECT_EQ(again.exit_code, 254);
  EXPECT_TRUE(screen_shows(again.screen, "KINFOLIO base file name:  SAMPLE10"));
  EXPECT_TRUE(screen_shows(again.screen, "Existing GEDCOM files..."));
  EXPECT_TRUE(screen_shows(again.screen, "OTHER.GED   SAMPLE10.GED"));
  EXPECT_TRUE(screen_shows(again.screen, "SAMPLE10"));
  // No such tree.
  ScriptedRun missing = export_phase1("\"N\" ENTER \"NOTREE\" ENTER ENTER ENTER");
  EXPECT_EQ(missing.exit_code, 254);
  EXPECT_TRUE(screen_shows(missing.screen, "        Cannot find Kinfolio data files"));
  EXPECT_FALSE(any_temp_file());
}

// The suggested file name is one that is free: a tree imported from
// kennedy.ged is not offered KENNEDY.GED again.
TEST_F(KnfgedExport, TheSuggestedFileDoesNotExistYet) {
  put("sample10.ged", "0 HEAD\r\n");
  put("SAMPLE10-1.GED", "0 HEAD\r\n");
  ScriptedRun shown = export_phase1("");
  EXPECT_EQ(shown.exit_code, 254);
  EXPECT_TRUE(screen_shows(shown.screen, "Name of GEDCOM FILE:  SAMPLE10-2.GED___")) << shown.screen;
  ScriptedRun taken = export_phase1("ENTER");
  EXPECT_EQ(taken.exit_code, 101);
  EXPECT_EQ(get("GEDCOM.TMP"), "SAMPLE10\r\nSAMPLE10-2.GED\r\n");
}

// A path elsewhere, longer than the old 31 characters, in its own case, with
// "~" for the home folder: the file is written there and the export ends
// with its count. A folder that is not there as spelled is refused.
TEST_F(KnfgedExport, APathElsewhereKeepsItsCase) {
  const std::filesystem::path home = work_ / "home";
  std::filesystem::create_directories(home / "Family Trees");
  const std::vector<std::pair<std::string, std::string>> env = {{"HOME", home.string()},
                                                                {"KINFOLIO_TODAY", "2026-12-16"}};
  const std::string typed = "~/Family Trees/The Tree of Mary Catherine O'BRIEN.ged";
  ScriptedRun wrong_case =
      run(bin("knfged"), {"EXPORT"}, "\"N\" ENTER ENTER \"~/family trees/x.ged\" ENTER ENTER", env);
  EXPECT_EQ(wrong_case.exit_code, 254);
  EXPECT_TRUE(screen_shows(wrong_case.screen, "CANNOT OPEN:")) << wrong_case.screen;
  EXPECT_FALSE(exists("GEDCOM.TMP"));

  // Both phases as kinfolio runs them, the sorts between them.
  ASSERT_EQ(run(bin("knfged"), {"EXPORT"}, "\"N\" ENTER ENTER \"" + typed + "\" ENTER ENTER", env).exit_code, 101);
  for (const char* sorted : {"NAMFILE.TMP", "GRP.TMP"}) ASSERT_EQ(run(bin("knfsort"), {sorted}, "").exit_code, 0);
  ScriptedRun r = run(bin("knfged"), {"EXPORT1"}, "", env);
  EXPECT_EQ(r.exit_code, 254) << r.err;  // the count waits for ENTER
  const std::filesystem::path written = home / "Family Trees" / "The Tree of Mary Catherine O'BRIEN.ged";
  ASSERT_TRUE(std::filesystem::exists(written)) << r.screen;
  std::string screen_text;
  for (int row = 1; row <= 25; ++row) screen_text += screen_row(r.screen, row);
  const std::string message = "40 PERSONS, 14 FAMILIES EXPORTED TO " + written.string();
  EXPECT_NE(screen_text.find(message), std::string::npos) << r.screen;
  const std::string gedcom = read_file(written);
  EXPECT_NE(gedcom.find("1 FILE The Tree of Mary Catherine O'BRIEN.ged\r\n"), std::string::npos);
  EXPECT_EQ(gedcom.substr(gedcom.size() - 8), "0 TRLR\r\n");
  EXPECT_FALSE(any_temp_file());
}

}  // namespace
