// The FAMILY RECORDS screen, driven by keys: choosing a person, entering a
// record, the marriage on both sides, the birth date in both files, the
// refusals and the question, and leaving without a trace.
#include "menu/family_records.h"

#include "menu/family_test_support.h"
#include "shared/data/configuration.h"
#include "shared/data/name_lookup.h"

namespace {

class FamilyRecordsTest : public FamilyTest {
 protected:
  // Runs the screen with `script`; true when every key was used.
  bool run(const std::string& script) {
    keys(script);
    run_family_records();
    return keys_->all_keys_used();
  }
  // The screen shown when the `n`-th key from the end was awaited.
  const std::vector<std::string>& screen_before_last(size_t n) const {
    return screens()[screens().size() - n];
  }
  static bool has(const std::vector<std::string>& screen, int row, const std::string& text) {
    return screen[row - 1].find(text) != std::string::npos;
  }
};

// Seven ENTERs lead from SEX to SPOUSE 1.
const char* const kToSpouse1 = "ENTER ENTER ENTER ENTER ENTER ENTER ENTER";

TEST_F(FamilyRecordsTest, LoadsByNumberByNameAndByWords) {
  for (const char* chosen : {"\"1\"", "\"John SMITH\"", "\"?jo smi\""}) {
    SCOPED_TRACE(chosen);
    ASSERT_TRUE(run(std::string(chosen) + " ENTER ESC"));
    const std::vector<std::string>& s = screen_before_last(1);  // at ESC
    EXPECT_TRUE(has(s, 3, "NAME John SMITH____")) << s[2];
    EXPECT_TRUE(has(s, 3, "NUMBER 1____"));
    EXPECT_TRUE(has(s, 3, "SEX M"));
    EXPECT_TRUE(has(s, 5, "BIRTH DATE 3 MAR 1850_") && has(s, 5, "Springfield"));
    EXPECT_TRUE(has(s, 12, "1 2____ Mary JONES")) << s[11];
    EXPECT_TRUE(has(s, 12, "Boston") && has(s, 12, "1 JUN 1874"));
    EXPECT_EQ(tree_files()[1], get("SAMPLE10.GEN"));
  }
}

TEST_F(FamilyRecordsTest, AllFieldsOfANewPerson) {
  // The new name is offered; "y" accepts; the cursor then stands on SEX,
  // where a lower-case m is typed as M.
  ASSERT_TRUE(run(std::string("\"Zed NEWMAN\" ENTER \"y\" \"m\" ENTER \"1 JAN 1900\" ENTER \"Leeds\" ENTER "
                              "\"2 FEB 1970\" ENTER \"York\" ENTER \"1\" ENTER \"2\" ENTER \"5\" ENTER "
                              "\"Hull\" ENTER \"3 MAR 1925\" ENTER ") +
                  "ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER "
                  "\"CARPENTER\" ENTER \"two\" ENTER \"three\" ENTER \"four\" ENTER \"five\" F8 ESC"));
  EXPECT_EQ(lines_of("SAMPLE10.GEN"),
            kGenealogy +
                gen("6", {"1 JAN 1900", "Leeds", "2 FEB 1970", "York", "1", "2", "5", "Hull",
                          "3 MAR 1925", "", "", "", "", "", "", "", "", "", "CARPENTER", "two",
                          "three", "four", "five"},
                    "M") +
                gen("5", {"", "", "", "", "", "", "6", "Hull", "3 MAR 1925"}, ""));
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), kNames + "Zed NEWMAN|6|1 JAN 1900|\n");
  EXPECT_FALSE(shown("Save changes?"));
  EXPECT_TRUE(shown("SEX M")) << "typed in upper case";
  EXPECT_FALSE(shown("SEX m"));
}

// A name typed over a person shown is offered as a new person on an empty
// form: none of the facts shown stays on the screen at the offer, after ESC
// at it, or once the new person is added, and none is saved to her.
TEST_F(FamilyRecordsTest, ANewNameIsOfferedOnAnEmptyForm) {
  const std::string typed = "\"1\" ENTER HOME \"Mary Catherine O'BRIEN\" ENTER ";
  auto no_fact_of_john = [](const std::vector<std::string>& s) {
    for (const char* fact : {"3 MAR 1850", "Springfield", "SEX M", "Mary JONES", "Boston", "1 JUN 1874"}) {
      for (const std::string& row : s) {
        if (row.find(fact) != std::string::npos) return ::testing::AssertionFailure() << fact << " in " << row;
      }
    }
    return ::testing::AssertionSuccess();
  };
  // At the offer: the name and the next number in the offer's colours, the
  // bell. ESC there: an empty form, nobody added; ESC again leaves.
  ASSERT_TRUE(run(typed + "ESC ESC"));
  const std::vector<std::string>& offer = screen_before_last(2);
  EXPECT_TRUE(has(offer, 3, "NAME Mary Catherine O'BRIEN           NUMBER 6       SEX _")) << offer[2];
  const knf_test::ScreenShot& offer_cells = keys_->shots[keys_->shots.size() - 2];
  EXPECT_EQ(offer_cells[2][7].attr, 0xCE);   // NAME
  EXPECT_EQ(offer_cells[2][47].attr, 0xCE);  // NUMBER
  EXPECT_EQ(keys_->bells, 1);
  EXPECT_TRUE(no_fact_of_john(offer));
  const std::vector<std::string>& after_esc = screen_before_last(1);
  EXPECT_TRUE(has(after_esc, 3, "NAME ______________________________   NUMBER _____   SEX _")) << after_esc[2];
  EXPECT_TRUE(no_fact_of_john(after_esc));
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), kNames);
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), kGenealogy);

  // Accepted, then F8: she is in the name list with no date, and has no
  // genealogy record, not even one with John's facts.
  ASSERT_TRUE(run(typed + "\"y\" F8 ESC"));
  const std::vector<std::string>& added = screen_before_last(1);
  EXPECT_TRUE(has(added, 3, "NAME Mary Catherine O'BRIEN________   NUMBER 6____   SEX _")) << added[2];
  EXPECT_TRUE(no_fact_of_john(added));
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), kNames + "Mary Catherine O'BRIEN|6||\n");
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), kGenealogy);
}

// Changes to the person shown are settled before the offer, as on leaving
// the person any other way; they stay that person's.
TEST_F(FamilyRecordsTest, ChangesToThePersonShownAreSettledBeforeTheOffer) {
  struct Case {
    const char* answer;  // to "Save changes?"
    std::string genealogy;
    std::string names;
  };
  const Case cases[] = {
      {"\"N\" ENTER \"y\" F8", kGenealogy, kNames + "Zed NEWMAN|6||\n"},
      {"ENTER \"y\" F8",
       gen("1", {"3 MAR 1850", "Leeds", "", "", "", "", "2", "Boston", "1 JUN 1874"}, "M") + kMary + kPeter + kAnn,
       kNames + "Zed NEWMAN|6||\n"},
      // ESC at the question: back to John with the change, nobody offered.
      {"ESC F8", gen("1", {"3 MAR 1850", "Leeds", "", "", "", "", "2", "Boston", "1 JUN 1874"}, "M") + kMary +
                     kPeter + kAnn,
       kNames},
  };
  const std::vector<std::string> before = tree_files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    put_tree_files(before);
    release_name_cache();  // the name list was put back behind its copy
    ASSERT_TRUE(run(std::string("\"1\" ENTER ENTER ENTER \"Leeds\" HOME \"Zed NEWMAN\" ENTER ") + c.answer + " ESC"));
    EXPECT_TRUE(shown("Save changes?"));
    EXPECT_EQ(lines_of("SAMPLE10.GEN"), c.genealogy);
    EXPECT_EQ(lines_of("SAMPLE10.NAM"), c.names);
  }
}

TEST_F(FamilyRecordsTest, MarriageOnBothSidesThenRemovedOnBoth) {
  ASSERT_TRUE(run(std::string("\"4\" ENTER ") + kToSpouse1 + " \"5\" ENTER \"Leeds\" ENTER \"1900\" F8 ESC"));
  EXPECT_EQ(lines_of("SAMPLE10.GEN"),
            kJohn + kMary + kPeter + gen("4", {"1877", "", "", "", "1", "2", "5", "Leeds", "1900"}, "F") +
                gen("5", {"", "", "", "", "", "", "4", "Leeds", "1900"}, ""));
  EXPECT_TRUE(shown("1 5____ Tom BROWN"));

  // A blank typed into SPOUSE 1 empties it; the slot's place and date go too.
  ASSERT_TRUE(run(std::string("\"4\" ENTER ") + kToSpouse1 + " \" \" ENTER F8 ESC"));
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), kJohn + kMary + kPeter +
                                          gen("4", {"1877", "", "", "", "1", "2"}, "F") +
                                          gen("5", {}, ""));
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), kNames);
  EXPECT_TRUE(shown("MARRIAGE REMOVED:"));
  EXPECT_TRUE(shown("4 AND 5"));
  EXPECT_TRUE(shown("UNDO CHANGES (MAIN MENU 7) BRINGS IT BACK"));
}

TEST_F(FamilyRecordsTest, ChangedBirthDateGoesToBothFiles) {
  ASSERT_TRUE(run("\"3\" ENTER ENTER \"4 APR 1875\" F8 ESC"));
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), kJohn + kMary + gen("3", {"4 APR 1875", "", "", "", "1", "2"}, "M") + kAnn);
  EXPECT_EQ(lines_of("SAMPLE10.NAM"),
            "John SMITH|1|3 MAR 1850|\nMary JONES|2|1852|\nPeter SMITH|3|4 APR 1875|\n"
            "Ann SMITH|4|1877|x\nTom BROWN|5||\n");
}

TEST_F(FamilyRecordsTest, ASavedPersonKeepsTheLinesAGedcomImportKept) {
  const std::string references = "\n|3\n_=BIRT DATE:ABT 1875\n_@BIRT\n_2 SOUR @S1@\n_@FAM 0\n_1 DIV\n|\n";
  put_dos("SAMPLE10.REF", references);
  ASSERT_TRUE(run("\"3\" ENTER ENTER \"4 APR 1875\" F8 ESC"));
  EXPECT_EQ(lines_of("SAMPLE10.REF"), references);
}

TEST_F(FamilyRecordsTest, RefusalsWriteNothing) {
  struct Case {
    const char* person;
    const char* father;
    const char* message;
  };
  const Case cases[] = {
      {"3", "3", "IS THE PERSON"},
      {"1", "3", "IS A DESCENDANT OF THE PERSON"},  // Peter is John's son
      {"1", "4", "IS A DESCENDANT OF THE PERSON"},
      {"3", "99", "NO SUCH PERSON"},
      {"3", "x", "NO SUCH PERSON"},
  };
  const std::vector<std::string> before = tree_files();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.person) + " " + c.father);
    // To FATHER (five ENTERs from SEX), F8, the alert's ENTER, ESC and "N"
    // to "Save changes?".
    ASSERT_TRUE(run(std::string("\"") + c.person + "\" ENTER ENTER ENTER ENTER ENTER ENTER \"" +
                    c.father + "\" ENTER F8 ENTER ESC \"N\" ENTER"));
    EXPECT_TRUE(shown(c.message));
    EXPECT_EQ(tree_files(), before);
  }
}

TEST_F(FamilyRecordsTest, FatherRecordedAsFemaleIsAQuestion) {
  const std::vector<std::string> before = tree_files();
  const std::string to_father = "\"5\" ENTER ENTER ENTER ENTER ENTER ENTER \"2\" ENTER F8 ";
  ASSERT_TRUE(run(to_father + "ENTER ESC \"N\" ENTER"));  // the answer stays N
  EXPECT_TRUE(shown("FATHER IS RECORDED AS FEMALE. SAVE ANYWAY?"));
  EXPECT_EQ(tree_files(), before);
  ASSERT_TRUE(run(to_father + "\"y\" ENTER ESC"));
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), kGenealogy + gen("5", {"", "", "", "", "2"}, ""));
}

TEST_F(FamilyRecordsTest, EscWithoutSavingLeavesEveryFileAsItWas) {
  put_dos("SAMPLE10.BIO", "\n|1\nBorn on a farm.\n|\n");
  const std::vector<std::string> before = tree_files();
  // Nothing changed: no question. Changed and "N": nothing written.
  ASSERT_TRUE(run("\"1\" ENTER ESC"));
  EXPECT_FALSE(shown("Save changes?"));
  ASSERT_TRUE(run("\"1\" ENTER \"F\" ENTER \"1 JAN 1851\" ENTER \"Leeds\" ESC \"N\" ENTER"));
  EXPECT_TRUE(shown("Save changes?"));
  EXPECT_EQ(tree_files(), before);
  EXPECT_FALSE(on_disk("FAMILY1.TMP") || on_disk("FAMILY2.TMP"));
}

TEST_F(FamilyRecordsTest, LeavingAChangedPersonAsksAndSaves) {
  // PgDn from Peter with a changed death place: "Save changes?" Y saves
  // Peter, then Ann is loaded.
  ASSERT_TRUE(run("\"3\" ENTER ENTER ENTER ENTER ENTER \"York\" PGDN ENTER ESC"));
  EXPECT_EQ(lines_of("SAMPLE10.GEN"),
            kJohn + kMary + gen("3", {"1875", "", "", "York", "1", "2"}, "M") + kAnn);
  EXPECT_TRUE(has(screen_before_last(1), 3, "NAME Ann SMITH"));
}

TEST_F(FamilyRecordsTest, F9PrintsAReportOfThePersonShown) {
  std::snprintf(print_destination, sizeof print_destination, "REPORT.TXT");
  ASSERT_TRUE(run("\"1\" ENTER F9 ENTER ESC"));
  const std::string report = get("REPORT.TXT");
  EXPECT_NE(report.find("FAMILY GROUP SHEET"), std::string::npos) << report;
  EXPECT_NE(report.find("John SMITH"), std::string::npos) << report;
  const std::vector<std::string>& s = screen_before_last(1);  // at ESC: the form again
  EXPECT_TRUE(has(s, 3, "NAME John SMITH____")) << s[2];
  EXPECT_TRUE(has(s, 25, "PRINT")) << s[24];
}

TEST_F(FamilyRecordsTest, F1ShowsTheHelpFile) {
  ASSERT_TRUE(run("F1 ESC ESC"));
  EXPECT_TRUE(shown("FAMILY RECORDS - HELP"));
}

TEST_F(FamilyRecordsTest, PgUpAndPgDnSkipNumbersNobodyHas) {
  put_dos("SAMPLE10.NAM", kNames + "Far AWAY|9||\n");
  ASSERT_TRUE(run("\"5\" ENTER PGDN PGUP PGUP ESC"));
  EXPECT_TRUE(shown("NAME Far AWAY"));
  EXPECT_TRUE(has(screen_before_last(1), 3, "NAME Ann SMITH"));
}

TEST_F(FamilyRecordsTest, NamesWindowFillsTheNumberFieldOrLoadsThePerson) {
  // F2 on FATHER holding 1: the list opens at John; DOWN to Mary and F10.
  ASSERT_TRUE(run("\"5\" ENTER ENTER ENTER ENTER ENTER ENTER \"1\" F2 DOWN F10 F8 \"y\" ENTER ESC"));
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), kGenealogy + gen("5", {"", "", "", "", "2"}, ""));
  // F2 on NAME loads the person selected.
  ASSERT_TRUE(run("F2 DOWN DOWN F10 ESC"));
  EXPECT_TRUE(has(screen_before_last(1), 3, "NAME Peter SMITH"));
}

// Two records of one number: the screen shows the one every lookup takes
// (the later one, through the index), and the save replaces that one; the
// other keeps its dates, places and items.
TEST_F(FamilyRecordsTest, TheRecordShownIsTheRecordSaved) {
  const std::string first = gen("1", {"1900", "Leeds", "1950", "York", "", "", "", "", "", "", "", "", "",
                                      "", "", "", "", "", "FARMER"},
                                "M");
  put_dos("SAMPLE10.GEN", first + kMary + gen("1", {"1900", "Dup"}, "M"));
  ASSERT_TRUE(run("\"1\" ENTER ENTER ENTER ENTER ENTER \"Hull\" F8 ESC"));
  EXPECT_TRUE(shown("Dup"));
  // Mary's record names 1 as her husband: the screen shows the marriage and
  // the save writes it.
  EXPECT_EQ(lines_of("SAMPLE10.GEN"),
            first + kMary + gen("1", {"1900", "Dup", "", "Hull", "", "", "2", "Boston", "1 JUN 1874"}, "M"));
}

// PgDn and PgUp look for the next person in the name list; a tree whose
// name list cannot be read has none, and every key answers at once (before,
// each looked up every number up to 65,535, each lookup searching the
// folder: minutes for these keys with a full folder).
TEST_F(FamilyRecordsTest, PageKeysWithoutANameListAnswerAtOnce) {
  std::filesystem::remove("SAMPLE10.NAM");
  for (int i = 0; i < 200; ++i) put("OTHER" + std::to_string(i) + ".TXT", "x");
  std::string script;
  for (int i = 0; i < 20; ++i) script += "PGDN PGUP ";
  ASSERT_TRUE(run(script + "ESC"));
  EXPECT_EQ(keys_->bells, 40);
}

}  // namespace
