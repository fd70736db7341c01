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
  // Main menu 2 (utilities), 6 (export), Y to the defaults; back at the main
  // menu, Q.
  ScriptedRun r = run(bin("kinfolio"), {}, "\"2\" ENTER \"6\" ENTER ENTER \"q\" ENTER",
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
  ScriptedRun r = run(bin("kinfolio"), {}, "\"2\" ENTER \"6\" ENTER ENTER \"q\" ENTER",
                      {{"KINFOLIO_TODAY", "2026-12-16"}});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string gedcom = get("SAMPLE10.GED");
  EXPECT_NE(gedcom.find("0 @I2@ INDI\r\n1 NAME Bob /SMITH/"), std::string::npos) << gedcom;
  EXPECT_EQ(gedcom.find("@IBob"), std::string::npos);
}

TEST_F(KnfgedExport, TypedNamesAreCleanedAndTheTreeBecomesCurrent) {
  std::filesystem::copy_file(work_ / "SAMPLE10.NAM", work_ / "SMITH_TREE.NAM");
  ScriptedRun r = export_phase1("\"N\" ENTER \"smith tree.x\" ENTER \"my file.ged\" ENTER ENTER");
  EXPECT_EQ(r.exit_code, 101);
  EXPECT_EQ(get("GEDCOM.TMP"), "SMITH_TREE\r\nMY_FILE.GED\r\n");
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
  // The GEDCOM file exists: the message, then the form with its defaults.
  ScriptedRun exists_already = export_phase1("ENTER");
  EXPECT_EQ(exists_already.exit_code, 254);
  EXPECT_EQ(screen_row(exists_already.screen, 3), std::string("Cannot over-write GEDCOM file") +
                                                      std::string(51, ' '));
  ScriptedRun again = export_phase1("ENTER ENTER");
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

}  // namespace
