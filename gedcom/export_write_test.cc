// The GEDCOM export from a tree in a scratch directory: the worked example
// line for line, and the cases where the family lines, the records and the
// blocks meet.
#include "gedcom/export_test_support.h"

namespace {

using Lines = std::vector<std::string>;

TEST_F(ExportTest, WorkedExampleLineForLine) {
  std::snprintf(item_headings[0], sizeof item_headings[0], "%s", "OCCUPATION");
  put("TREE.NAM", "John SMITH|1|3 MAR 1850|\r\nMary JONES|2|5 APR 1852|\r\nTom SMITH|3|1 JUN 1875|\r\n");
  put_genealogy({
      {.number = "1", .sex = "M", .marriages = {{"2", "Boston", "1 JUN 1874"}},
       .birth_date = "3 MAR 1850", .birth_place = "Springfield"},
      {.number = "2", .sex = "F", .marriages = {{"1", "Boston", "1 JUN 1874"}},
       .birth_date = "5 APR 1852"},
      {.number = "3", .sex = "M", .father = "1", .mother = "2", .birth_date = "1 JUN 1875"},
  });
  ASSERT_EQ(write_export_temp_files("OUT.GED"), 0);
  // Each spouse gives the couple line, the son his child line.
  EXPECT_EQ(get("GRP.TMP"), "00001|00002|00000\r\n00001|00002|00000\r\n00001|00002|00003\r\n");
  EXPECT_EQ(get("GEDCOM.TMP"), "TREE\r\nOUT.GED\r\n");
  sort_file("NAMFILE.TMP");
  sort_file("GRP.TMP");
  write_gedcom_export();
  const Lines expected = {
      "0 HEAD", "1 SOUR KINFO 10.1", "1 DEST KINFO", "1 DATE 16 DEC 2026", "1 FILE TREE",
      "1 MISC LABEL1: OCCUPATION",
      "0 @I1@ INDI", "1 NAME John/SMITH/", "1 BIRT", "2 DATE 3 MAR 1850", "2 PLAC Springfield",
      "1 MARR", "2 SPOU @I2@", "2 DATE 1 JUN 1874", "2 PLAC Boston", "1 SEX M", "1 FAMS @F1@",
      "0 @I2@ INDI", "1 NAME Mary/JONES/", "1 BIRT", "2 DATE 5 APR 1852", "1 MARR",
      "2 SPOU @I1@", "2 DATE 1 JUN 1874", "2 PLAC Boston", "1 SEX F", "1 FAMS @F1@",
      "0 @I3@ INDI", "1 NAME Tom/SMITH/", "1 BIRT", "2 DATE 1 JUN 1875", "1 FATH @I1@",
      "1 MOTH @I2@", "1 SEX M", "1 FAMC @F1@",
      "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1 JUN 1874",
      "2 PLAC Boston", "1 CHIL @I3@",
      "0 TRLR",
  };
  EXPECT_EQ(gedcom_lines("OUT.GED"), expected);
  for (const char* name : export_temp_files) EXPECT_FALSE(on_disk(name)) << name;
}

TEST_F(ExportTest, PersonsWithoutGenealogyAddressesAndTitles) {
  put("TREE.NAM",
      "John Henry SMITH, Jr.|7|c 1850|x\r\nAnn LEE|12|?? JAN 1900|\r\nBob KAY|13||\r\n");
  put("TREE.ADR",
      "12|Mrs. Ann Lee||Springfield|12345|555-1234|555-9999|Church elder\r\n"
      "13||1 Main St||||| \r\n"
      "7|Mr. J. Smith|12 Oak St||||\r\n");
  const Lines lines = export_tree();
  EXPECT_EQ(record(lines, "0 @I7@ INDI"),
            (Lines{"0 @I7@ INDI", "1 NAME John Henry/SMITH/", "1 TITL Jr.", "1 ALIA Mr. J./Smith/",
                   "1 ADDR 12 Oak St", "1 BIRT", "2 DATE Abt. 1850"}));
  // Without a street the ADDR line is still there, empty.
  EXPECT_EQ(record(lines, "0 @I12@ INDI"),
            (Lines{"0 @I12@ INDI", "1 NAME Ann/LEE/", "1 ALIA Mrs. Ann/Lee/", "1 ADDR ",
                   "2 CONT Springfield", "2 CONT 12345", "1 PHON 555-1234", "1 PHON 555-9999",
                   "1 INFO Church elder", "1 BIRT", "2 DATE JAN 1900"}));
  // An address entry without a label name counts as none.
  EXPECT_EQ(record(lines, "0 @I13@ INDI"), (Lines{"0 @I13@ INDI", "1 NAME Bob/KAY/"}));
  // Persons in number order, identifiers with the plain number.
  EXPECT_EQ(lines[5], "0 @I7@ INDI");
}

TEST_F(ExportTest, SexFromTheFamilyLines) {
  // 1 and 2 are married and parents of 3, and none of them has a sex; only
  // 4's record says "F", and 4 is the wife of 5.
  put("TREE.NAM", "A ONE|1||\r\nB TWO|2||\r\nC THREE|3||\r\nD FOUR|4||\r\nE FIVE|5||\r\n");
  put_genealogy({
      {.number = "1", .marriages = {{"2", "", ""}}},
      {.number = "2", .marriages = {{"1", "", ""}}},
      {.number = "3", .father = "1", .mother = "2"},
      {.number = "4", .sex = "F", .marriages = {{"5", "Here", ""}}},
      {.number = "5"},
  });
  const Lines lines = export_tree();
  // The father's line gives 1 his sex, and his marriage slot the couple line.
  EXPECT_EQ(record(lines, "0 @I1@ INDI"),
            (Lines{"0 @I1@ INDI", "1 NAME A/ONE/", "1 MARR", "2 SPOU @I2@", "1 SEX M",
                   "1 FAMS @F1@"}));
  EXPECT_EQ(record(lines, "0 @I2@ INDI"),
            (Lines{"0 @I2@ INDI", "1 NAME B/TWO/", "1 MARR", "2 SPOU @I1@", "1 SEX F",
                   "1 FAMS @F1@"}));
  // The record's own SEX line comes first and is the only one.
  EXPECT_EQ(record(lines, "0 @I4@ INDI"),
            (Lines{"0 @I4@ INDI", "1 NAME D/FOUR/", "1 MARR", "2 SPOU @I5@", "2 PLAC Here",
                   "1 SEX F", "1 FAMS @F2@"}));
  // A wife-only marriage: 5's record names nobody; the family and its place
  // come from her slot.
  EXPECT_EQ(record(lines, "0 @I5@ INDI"),
            (Lines{"0 @I5@ INDI", "1 NAME E/FIVE/", "1 SEX M", "1 FAMS @F2@"}));
  EXPECT_EQ(record(lines, "0 @F2@ FAM"),
            (Lines{"0 @F2@ FAM", "1 HUSB @I5@", "1 WIFE @I4@", "1 MARR", "2 PLAC Here"}));
}

// Which of two records that disagree decides a missing sex depends on the
// store's index by number (0-9,999): with it the first deciding record of
// the file counts, without it (a number of 10,000 or more in the file) the
// last one before the person's own record.
TEST_F(ExportTest, SexFromTheFamilyLinesWithAndWithoutTheIndex) {
  for (bool large_number : {false, true}) {
    SCOPED_TRACE(large_number ? "without the index" : "with the index");
    release_family_links();
    std::string names = "P FIVE|5||\r\nQ NINE|9||\r\nS SEVEN|7||\r\nT EIGHT|8||\r\n";
    std::vector<Gen> records = {
        {.number = "7", .father = "5"},
        {.number = "8", .mother = "5"},
        {.number = "5", .marriages = {{"9", "", ""}}},
        {.number = "9", .marriages = {{"5", "", ""}}},
    };
    if (large_number) {
      names += "U BIG|10000||\r\n";
      records.push_back({.number = "10000"});
    }
    put("TREE.NAM", names);
    put_genealogy(records);
    const Lines lines = export_tree();
    const Lines five = record(lines, "0 @I5@ INDI");
    const Lines nine = record(lines, "0 @I9@ INDI");
    ASSERT_EQ(five.size(), 6u);
    ASSERT_EQ(nine.size(), 6u);
    EXPECT_EQ(five[4], large_number ? "1 SEX F" : "1 SEX M");
    EXPECT_EQ(nine[4], large_number ? "1 SEX M" : "1 SEX F");
    EXPECT_EQ(five[5], "1 FAMS @F1@");
    EXPECT_EQ(get("OUT.GED").find("0 @F2@"), std::string::npos);
    dos_remove("OUT.GED");
  }
}

TEST_F(ExportTest, ChildOfAnUnmarriedCoupleAndChildOfOneParent) {
  put("TREE.NAM", "A DAD|1||\r\nB MUM|2||\r\nC KID|3||\r\nD HALF|4||\r\n");
  put_genealogy({
      {.number = "1", .sex = "M"},
      {.number = "2", .sex = "F"},
      {.number = "3", .father = "1", .mother = "2"},
      {.number = "4", .father = "1"},
  });
  const Lines lines = export_tree();
  EXPECT_EQ(record(lines, "0 @F1@ FAM"),
            (Lines{"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@"}));
  EXPECT_EQ(record(lines, "0 @I1@ INDI"),
            (Lines{"0 @I1@ INDI", "1 NAME A/DAD/", "1 SEX M", "1 FAMS @F1@"}));
  // A father alone makes no family: FATH, but no FAMC.
  EXPECT_EQ(record(lines, "0 @I4@ INDI"),
            (Lines{"0 @I4@ INDI", "1 NAME D/HALF/", "1 FATH @I1@"}));
  EXPECT_EQ(get("OUT.GED").find("0 @F2@"), std::string::npos);
}

TEST_F(ExportTest, FourMarriages) {
  put("TREE.NAM", "H MAN|1||\r\nW ONE|2||\r\nW TWO|3||\r\nW THREE|4||\r\nW FOUR|5||\r\nK KID|6||\r\n");
  put_genealogy({
      {.number = "1", .sex = "M",
       .marriages = {{"2", "", "1 JAN 1900"}, {"3", "", "1900"}, {"4", "", ""}, {"5", "Rome", ""}}},
      {.number = "6", .father = "1", .mother = "4"},
  });
  const Lines lines = export_tree();
  EXPECT_EQ(record(lines, "0 @I1@ INDI"),
            (Lines{"0 @I1@ INDI", "1 NAME H/MAN/", "1 MARR", "2 SPOU @I2@", "2 DATE 1 JAN 1900",
                   "1 MARR", "2 SPOU @I3@", "2 DATE 1900", "1 MARR", "2 SPOU @I4@", "1 MARR",
                   "2 SPOU @I5@", "2 PLAC Rome", "1 SEX M", "1 FAMS @F1@", "1 FAMS @F2@",
                   "1 FAMS @F3@", "1 FAMS @F4@"}));
  // The wives have no records: the spouses come from his, the sex from the
  // family lines.
  EXPECT_EQ(record(lines, "0 @I4@ INDI"),
            (Lines{"0 @I4@ INDI", "1 NAME W/THREE/", "1 SEX F", "1 FAMS @F3@"}));
  EXPECT_EQ(record(lines, "0 @F3@ FAM"),
            (Lines{"0 @F3@ FAM", "1 HUSB @I1@", "1 WIFE @I4@", "1 CHIL @I6@"}));
  EXPECT_EQ(record(lines, "0 @F4@ FAM"),
            (Lines{"0 @F4@ FAM", "1 HUSB @I1@", "1 WIFE @I5@", "1 MARR", "2 PLAC Rome"}));
}

TEST_F(ExportTest, SpousesOfAPersonInTheGenealogyListWithoutARecord) {
  // GENCK.TMP lists 2, but the genealogy file changed under the export and
  // lost 2's record: her marriages come from the records that name her.
  put("TREE.NAM", "A MAN|1||\r\nB WIFE|2||\r\n");
  put_genealogy({{.number = "1", .sex = "M", .marriages = {{"2", "Paris", "1 MAY 1901"}}},
                 {.number = "2", .sex = "F"}});
  ASSERT_EQ(write_export_temp_files("OUT.GED"), 0);
  put_genealogy({{.number = "1", .sex = "M", .marriages = {{"2", "Paris", "1 MAY 1901"}}}});
  sort_file("NAMFILE.TMP");
  sort_file("GRP.TMP");
  write_gedcom_export();
  EXPECT_EQ(record(gedcom_lines("OUT.GED"), "0 @I2@ INDI"),
            (Lines{"0 @I2@ INDI", "1 NAME B/WIFE/", "1 MARR", "2 SPOU @I1@",
                   "2 DATE 1 MAY 1901", "2 PLAC Paris", "1 SEX F", "1 FAMS @F1@"}));
}

TEST_F(ExportTest, BiographiesAndReferences) {
  const std::string long_line(100, 'x');
  put("TREE.NAM", "A MAN|1||\r\nB WOMAN|2||\r\n");
  put_genealogy({{.number = "1", .sex = "M", .misc = {"FARMER", "SKIPPED"}}});
  std::snprintf(item_headings[0], sizeof item_headings[0], "%s", "OCCUPATION");
  put("TREE.BIO", "\r\n|1\r\nFirst line.\r\n   \r\n" + long_line + "\r\n|\r\n\r\n|2\r\nHers.\r\n|\r\n"
                  "\r\n|1\r\nSecond block.\r\n|\r\n");
  put("TREE.REF",
      "\r\n|1\r\nA note.\r\n_1 SEX F\r\n_1 OCCU Farmer\r\n_2 DATE 1900\r\nAfter.\r\nMore.\r\n_ \r\n|\r\n"
      "\r\n|2\r\n_1 SEX F\r\nHer note.\r\n|\r\n");
  const Lines lines = export_tree();
  EXPECT_EQ(record(lines, "0 @I1@ INDI"),
            (Lines{"0 @I1@ INDI", "1 NAME A/MAN/", "1 MISC LABEL1: FARMER", "1 SEX M",
                   "1 NOTE BIO:First line.", "2 CONT " + long_line.substr(0, 79),
                   "2 CONT Second block.", "1 NOTE A note.", "1 OCCU Farmer", "2 DATE 1900",
                   "1 NOTE After.", "2 CONT More."}));
  // Without a SEX line before it, the kept SEX line is written.
  EXPECT_EQ(record(lines, "0 @I2@ INDI"),
            (Lines{"0 @I2@ INDI", "1 NAME B/WOMAN/", "1 NOTE BIO:Hers.", "1 SEX F",
                   "1 NOTE Her note."}));
}

TEST_F(ExportTest, PcLettersAreWrittenInUtf8WithTheirDeclaration) {
  std::snprintf(item_headings[1], sizeof item_headings[1], "%s", "M\x90TIER");
  put("TREE.NAM", "Ren\x82 ANDR\x90|1|3 MAR 1850|\r\n");
  put_genealogy({{.number = "1", .sex = "M", .birth_date = "3 MAR 1850", .birth_place = "Z\x81rich", .misc = {"", "Ma\x87on"}}});
  put("TREE.BIO", "\r\n|1\r\n\x82t\x82\r\n|\r\n");
  const Lines lines = export_tree();
  const Lines expected = {
      "0 HEAD", "1 SOUR KINFO 10.1", "1 DEST KINFO", "1 DATE 16 DEC 2026", "1 FILE TREE",
      "1 CHAR UTF-8", "1 MISC LABEL2: MÉTIER",
      "0 @I1@ INDI", "1 NAME René/ANDRÉ/", "1 BIRT", "2 DATE 3 MAR 1850", "2 PLAC Zürich",
      "1 MISC LABEL2: Maçon", "1 SEX M", "1 NOTE BIO:été", "0 TRLR",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(ExportTest, MissingFilesOfPhaseTwo) {
  put("TREE.NAM", "A MAN|1||\r\n");
  ASSERT_EQ(write_export_temp_files("OUT.GED"), 0);
  // No GEDCOM.TMP: the alert and a pause; nothing written, nothing removed.
  keys("ENTER ENTER ENTER ENTER");
  dos_rename("GEDCOM.TMP", "KEEP.TMP");
  write_gedcom_export();
  ASSERT_EQ(keys_->shots.size(), 2u);
  EXPECT_NE(keys_->shots[0].find("CANNOT OPEN:"), std::string::npos);
  EXPECT_NE(keys_->shots[0].find("GEDCOM.TMP"), std::string::npos);
  EXPECT_FALSE(on_disk("OUT.GED"));
  EXPECT_TRUE(on_disk("NAMFILE.TMP"));
  // No NAMFILE.TMP: the header alone; the temporary files stay.
  dos_rename("KEEP.TMP", "GEDCOM.TMP");
  dos_rename("NAMFILE.TMP", "KEEP.TMP");
  write_gedcom_export();
  EXPECT_EQ(gedcom_lines("OUT.GED"),
            (Lines{"0 HEAD", "1 SOUR KINFO 10.1", "1 DEST KINFO", "1 DATE 16 DEC 2026",
                   "1 FILE TREE"}));
  EXPECT_TRUE(on_disk("GEDCOM.TMP"));
  ASSERT_EQ(keys_->shots.size(), 4u);
  EXPECT_NE(keys_->shots[2].find("NAMFILE.TMP"), std::string::npos);
}

// Each file operation of phase 2 fails in turn, as on a full disk: the
// GEDCOM file is then either complete or not there at all, and when it is
// not there, the temporary files stay for another try.
TEST_F(ExportTest, AFullDiskLeavesNoHalfWrittenFile) {
  put("TREE.NAM", "A MAN|1||\r\nB WOMAN|2||\r\n");
  put_genealogy({{.number = "1", .sex = "M", .marriages = {{"2", "Rome", "1900"}}}});
  bool completed = false;
  bool told = false;  // some run failed writing the GEDCOM file and said so
  for (int n = 1; n < 50 && !completed; ++n) {
    SCOPED_TRACE(n);
    dos_remove("OUT.GED");
    ASSERT_EQ(write_export_temp_files("OUT.GED"), 0);
    sort_file("GRP.TMP");
    keys("ENTER ENTER ENTER ENTER");
    dos_fail_write_after(n);
    write_gedcom_export();
    dos_fail_write_after(0);
    if (on_disk("OUT.GED")) {
      const std::string text = get("OUT.GED");
      EXPECT_EQ(text.substr(text.size() - 8), "0 TRLR\r\n");
      completed = !on_disk("NAMFILE.TMP");
    } else {
      EXPECT_TRUE(on_disk("NAMFILE.TMP"));
      EXPECT_TRUE(on_disk("GEDCOM.TMP"));
    }
    for (const std::string& shot : keys_->shots) {
      if (shot.find("CANNOT WRITE:") != std::string::npos) told = true;
    }
  }
  EXPECT_TRUE(completed);
  EXPECT_TRUE(told);
}

}  // namespace
