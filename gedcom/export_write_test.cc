// The GEDCOM export from a tree in a scratch directory: the worked example
// line for line in GEDCOM 5.5.1, and the cases where the family lines, the
// records and the blocks meet. Every file is also held to the grammar
// checker (export_test_support.h).
#include "gedcom/export_test_support.h"

namespace {

using Lines = std::vector<std::string>;

const Lines kHeader = {
    "0 HEAD",          "1 SOUR KINFOLIO", "2 VERS 10.1", "2 NAME KINFOLIO",        "1 DATE 16 DEC 2026",
    "1 SUBM @KINFOLIO@", "1 FILE OUT.GED", "1 GEDC",     "2 VERS 5.5.1",           "2 FORM LINEAGE-LINKED",
};

Lines header_with(const char* charset, const Lines& extra) {
  Lines out = kHeader;
  out.push_back(std::string("1 CHAR ") + charset);
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

TEST_F(ExportTest, WorkedExampleLineForLine) {
  std::snprintf(item_headings[0], sizeof item_headings[0], "%s", "OCCUPATION");
  put("TREE.NAM", "John SMITH|1|3 MAR 1850|\r\nMary JONES|2|5 APR 1852|\r\nTom SMITH|3|1 JUN 1875|\r\n");
  put_genealogy({
      {.number = "1", .sex = "M", .marriages = {{"2", "Boston", "1 JUN 1874"}},
       .birth_date = "3 MAR 1850", .birth_place = "Springfield", .misc = {"FARMER"}},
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
  Lines expected = header_with("ASCII", {"1 _ITEM1 OCCUPATION", "1 _USADATES -", "1 _NAMEORDER -"});
  const Lines rest = {
      "0 @KINFOLIO@ SUBM", "1 NAME TREE",
      "0 @I1@ INDI", "1 NAME John /SMITH/", "1 SEX M", "1 BIRT", "2 DATE 3 MAR 1850", "2 PLAC Springfield",
      "1 OCCU FARMER", "1 FAMS @F1@",
      "0 @I2@ INDI", "1 NAME Mary /JONES/", "1 SEX F", "1 BIRT", "2 DATE 5 APR 1852", "1 FAMS @F1@",
      "0 @I3@ INDI", "1 NAME Tom /SMITH/", "1 SEX M", "1 BIRT", "2 DATE 1 JUN 1875", "1 FAMC @F1@",
      "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1 JUN 1874", "2 PLAC Boston",
      "1 CHIL @I3@",
      "0 TRLR",
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(gedcom_lines("OUT.GED"), expected);
  EXPECT_EQ(describe_findings(check_gedcom_grammar(get("OUT.GED"))), "");
  for (const char* name : export_temp_files) EXPECT_FALSE(on_disk(name)) << name;
}

TEST_F(ExportTest, NamesAddressesAndPersonsWithoutGenealogy) {
  put("TREE.NAM",
      "John Henry SMITH, Jr.|7|c 1850|x\r\nAnn LEE|12|?? JAN 1900|\r\nBob KAY|13||\r\n"
      "Elizabeth Anne Marie CUNNINGHA|14||\r\n");
  put("TREE.ADR",
      "12|Mrs. Ann Lee||Springfield|12345||555-9999|Church elder\r\n"
      "13||1 Main St||||555-1234|\r\n"
      "7|Mr. J. Smith|12 Oak St||||\r\n");
  const Lines lines = export_tree();
  // No genealogy record: the birth date of the name list.
  EXPECT_EQ(record(lines, "0 @I7@ INDI"),
            (Lines{"0 @I7@ INDI", "1 NAME John Henry /SMITH/, Jr.", "2 NSFX Jr.", "1 BIRT", "2 DATE ABT 1850",
                   "3 _PHRASE c 1850", "1 RESI", "2 ADDR 12 Oak St", "3 _NAME Mr. J. Smith", "1 _FLAG x"}));
  // An address without street: the city and zip on CONT lines; a work phone
  // alone says so.
  EXPECT_EQ(record(lines, "0 @I12@ INDI"),
            (Lines{"0 @I12@ INDI", "1 NAME Ann /LEE/", "1 BIRT", "2 DATE JAN 1900", "3 _PHRASE ?? JAN 1900",
                   "1 RESI", "2 ADDR", "3 CONT Springfield", "3 CONT 12345", "3 _NAME Mrs. Ann Lee",
                   "2 PHON 555-9999", "3 _WORK Y", "2 NOTE Church elder"}));
  // An entry without label name is still the person's address.
  EXPECT_EQ(record(lines, "0 @I13@ INDI"),
            (Lines{"0 @I13@ INDI", "1 NAME Bob /KAY/", "1 RESI", "2 ADDR 1 Main St", "2 PHON 555-1234", "3 _WORK Y"}));
  // A name of 30 characters has its slashes too.
  EXPECT_EQ(record(lines, "0 @I14@ INDI"), (Lines{"0 @I14@ INDI", "1 NAME Elizabeth Anne Marie /CUNNINGHA/"}));
}

TEST_F(ExportTest, ItemsAsAttributesOrFacts) {
  const char* headings[5] = {"CAUSE OF DEATH", "OCCUPATION", "CHURCH AFFILIATION", "EYE COLOUR", ""};
  for (int i = 0; i < 5; ++i) std::snprintf(item_headings[i], sizeof item_headings[i], "%s", headings[i]);
  put("TREE.NAM", "A MAN|1||\r\n");
  put_genealogy({{.number = "1", .sex = "M", .misc = {"PNEUMONIA", "FARMER", "METHODIST", "BLUE", "SPARE"}}});
  const Lines lines = export_tree();
  EXPECT_EQ(record(lines, "0 @I1@ INDI"),
            (Lines{"0 @I1@ INDI", "1 NAME A /MAN/", "1 SEX M", "1 DEAT", "2 CAUS PNEUMONIA", "1 OCCU FARMER",
                   "1 RELI METHODIST", "1 FACT BLUE", "2 TYPE EYE COLOUR", "1 FACT SPARE", "2 TYPE ITEM 5"}));
}

TEST_F(ExportTest, EveryFamilyOneRecord) {
  // 1 and 2 married, no sexes recorded; 3 and 4 two women, married; 5 and 6
  // never married, parents of 7; 8 a child of father 5 alone, 9 of mother 6
  // alone; 10 married 11 with neither date nor place.
  put("TREE.NAM", "A ONE|1||\r\nB TWO|2||\r\nC THREE|3||\r\nD FOUR|4||\r\nE FIVE|5||\r\nF SIX|6||\r\n"
                  "G SEVEN|7||\r\nH EIGHT|8||\r\nI NINE|9||\r\nJ TEN|10||\r\nK ELEVEN|11||\r\n");
  put_genealogy({
      {.number = "1", .marriages = {{"2", "Here", "1900"}}},
      {.number = "2", .marriages = {{"1", "Here", "1900"}}},
      {.number = "3", .sex = "F", .marriages = {{"4", "", "2005"}}},
      {.number = "4", .sex = "F", .marriages = {{"3", "", "2005"}}},
      {.number = "5", .sex = "M"},
      {.number = "6", .sex = "F"},
      {.number = "7", .father = "5", .mother = "6"},
      {.number = "8", .father = "5"},
      {.number = "9", .mother = "6"},
      {.number = "10", .sex = "M", .marriages = {{"11", "", ""}}},
  });
  const Lines lines = export_tree();
  EXPECT_EQ(record(lines, "0 @F1@ FAM"), (Lines{"0 @F1@ FAM", "1 WIFE @I6@", "1 CHIL @I9@"}));
  EXPECT_EQ(record(lines, "0 @F2@ FAM"),
            (Lines{"0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1900", "2 PLAC Here"}));
  EXPECT_EQ(record(lines, "0 @F3@ FAM"),
            (Lines{"0 @F3@ FAM", "1 HUSB @I3@", "1 WIFE @I4@", "1 MARR", "2 DATE 2005"}));
  EXPECT_EQ(record(lines, "0 @F4@ FAM"), (Lines{"0 @F4@ FAM", "1 HUSB @I5@", "1 CHIL @I8@"}));
  EXPECT_EQ(record(lines, "0 @F5@ FAM"), (Lines{"0 @F5@ FAM", "1 HUSB @I5@", "1 WIFE @I6@", "1 CHIL @I7@"}));
  EXPECT_EQ(record(lines, "0 @F6@ FAM"), (Lines{"0 @F6@ FAM", "1 HUSB @I10@", "1 WIFE @I11@", "1 MARR Y"}));
  EXPECT_EQ(get("OUT.GED").find("0 @F7@"), std::string::npos);
  // Nobody gets a sex the tree does not hold; each partner links the family.
  EXPECT_EQ(record(lines, "0 @I1@ INDI"), (Lines{"0 @I1@ INDI", "1 NAME A /ONE/", "1 FAMS @F2@"}));
  EXPECT_EQ(record(lines, "0 @I5@ INDI"),
            (Lines{"0 @I5@ INDI", "1 NAME E /FIVE/", "1 SEX M", "1 FAMS @F4@", "1 FAMS @F5@"}));
  EXPECT_EQ(record(lines, "0 @I8@ INDI"), (Lines{"0 @I8@ INDI", "1 NAME H /EIGHT/", "1 FAMC @F4@"}));
}

TEST_F(ExportTest, FamsFollowTheMarriageSlots) {
  put("TREE.NAM", "H MAN|1||\r\nW ONE|2||\r\nW TWO|3||\r\nW THREE|4||\r\nW FOUR|5||\r\nK KID|6||\r\n");
  put_genealogy({
      {.number = "1", .sex = "M",
       .marriages = {{"5", "Rome", ""}, {"3", "", "1900"}, {"4", "", ""}, {"2", "", "1 JAN 1900"}}},
      {.number = "6", .father = "1", .mother = "4"},
  });
  const Lines lines = export_tree();
  // Families in number order; the links in the order of his slots.
  EXPECT_EQ(record(lines, "0 @I1@ INDI"),
            (Lines{"0 @I1@ INDI", "1 NAME H /MAN/", "1 SEX M", "1 FAMS @F4@", "1 FAMS @F2@", "1 FAMS @F3@",
                   "1 FAMS @F1@"}));
  // The wives have no records: the spouses come from his.
  EXPECT_EQ(record(lines, "0 @I4@ INDI"), (Lines{"0 @I4@ INDI", "1 NAME W /THREE/", "1 FAMS @F3@"}));
  EXPECT_EQ(record(lines, "0 @F3@ FAM"),
            (Lines{"0 @F3@ FAM", "1 HUSB @I1@", "1 WIFE @I4@", "1 MARR Y", "1 CHIL @I6@"}));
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
  const Lines lines = gedcom_lines("OUT.GED");
  EXPECT_EQ(record(lines, "0 @I2@ INDI"), (Lines{"0 @I2@ INDI", "1 NAME B /WIFE/", "1 FAMS @F1@"}));
  EXPECT_EQ(record(lines, "0 @F1@ FAM"),
            (Lines{"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1 MAY 1901", "2 PLAC Paris"}));
}

TEST_F(ExportTest, BiographiesAndReferences) {
  std::string long_line;
  for (int i = 0; i < 40; ++i) long_line += "word" + std::to_string(i) + " ";
  long_line += "end";
  put("TREE.NAM", "A MAN|1||\r\nB WOMAN|2||\r\n");
  put_genealogy({{.number = "1", .sex = "M", .misc = {"FARMER"}}});
  std::snprintf(item_headings[0], sizeof item_headings[0], "%s", "OCCUPATION");
  put("TREE.BIO", "\r\n|1\r\nFirst line.\r\n   \r\n" + long_line + "\r\n|\r\n\r\n|2\r\nHers.\r\n|\r\n"
                  "\r\n|1\r\nSecond block.\r\n|\r\n");
  put("TREE.REF",
      "\r\n|1\r\nA note.\r\n_1 SEX F\r\n_1 OCCU Farmer\r\n_2 DATE Abt. 1900\r\n_2 SOUR @S1@\r\n_3 PAGE 12\r\n"
      "After.\r\nMore.\r\n_\r\nAnother note.\r\n|\r\n"
      "\r\n|2\r\n_1 SEX F\r\nHer note.\r\n|\r\n");
  const Lines lines = export_tree();
  // The biography whole: blank lines as empty CONT lines, a long line in
  // CONC pieces cut inside a word; the blocks of a person joined.
  const Lines one = record(lines, "0 @I1@ INDI");
  ASSERT_GE(one.size(), 10u);
  EXPECT_EQ(Lines(one.begin(), one.begin() + 7),
            (Lines{"0 @I1@ INDI", "1 NAME A /MAN/", "1 SEX M", "1 FACT FARMER", "2 TYPE OCCUPATION",
                   "1 NOTE BIO:First line.", "2 CONT"}));
  std::string joined = one[7].substr(7);
  size_t i = 8;
  for (; one[i].rfind("2 CONC ", 0) == 0; ++i) {
    EXPECT_LE(one[i].size() - 7, 248u);
    EXPECT_NE(one[i][7], ' ');
    joined += one[i].substr(7);
  }
  EXPECT_EQ(joined, long_line);
  EXPECT_GT(i, 8u);
  // The kept lines in their order between the notes: the SEX the tree holds
  // wins, a pointer to a record of the other file is left out with its
  // lines, a date goes out in the grammar with the kept text beside it.
  EXPECT_EQ(Lines(one.begin() + static_cast<long>(i), one.end()),
            (Lines{"2 CONT Second block.", "1 NOTE A note.", "1 OCCU Farmer", "2 DATE ABT 1900",
                   "3 _PHRASE Abt. 1900", "1 NOTE After.", "2 CONT More.", "1 NOTE Another note."}));
  // An item in the tag of a kept line goes out as FACT, and the header says so.
  EXPECT_NE(get("OUT.GED").find("1 _ITEM1 OCCUPATION\r\n2 _FORM FACT\r\n"), std::string::npos);
  // Without a SEX in the tree, the kept SEX line is written.
  EXPECT_EQ(record(lines, "0 @I2@ INDI"),
            (Lines{"0 @I2@ INDI", "1 NAME B /WOMAN/", "1 NOTE BIO:Hers.", "1 SEX F", "1 NOTE Her note."}));
}

TEST_F(ExportTest, PcLettersAreWrittenInUtf8WithTheirDeclaration) {
  std::snprintf(item_headings[1], sizeof item_headings[1], "%s", "M\x90TIER");
  put("TREE.NAM", "Ren\x82 ANDR\x90|1|3 MAR 1850|\r\n");
  put_genealogy({{.number = "1", .sex = "M", .birth_date = "3 MAR 1850", .birth_place = "Z\x81rich", .misc = {"", "Ma\x87on"}}});
  put("TREE.BIO", "\r\n|1\r\n\x82t\x82\r\n|\r\n");
  Lines expected = header_with("UTF-8", {"1 _ITEM2 MÉTIER", "1 _USADATES -", "1 _NAMEORDER -"});
  const Lines rest = {
      "0 @KINFOLIO@ SUBM", "1 NAME TREE",
      "0 @I1@ INDI", "1 NAME René /ANDRÉ/", "1 SEX M", "1 BIRT", "2 DATE 3 MAR 1850", "2 PLAC Zürich",
      "1 FACT Maçon", "2 TYPE MÉTIER", "1 NOTE BIO:été", "0 TRLR",
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(export_tree(), expected);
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
  // No NAMFILE.TMP: a file without persons; the temporary files stay.
  dos_rename("KEEP.TMP", "GEDCOM.TMP");
  dos_rename("NAMFILE.TMP", "KEEP.TMP");
  write_gedcom_export();
  Lines expected = header_with("ASCII", {"1 _USADATES -", "1 _NAMEORDER -"});
  expected.insert(expected.end(), {"0 @KINFOLIO@ SUBM", "1 NAME TREE", "0 TRLR"});
  EXPECT_EQ(gedcom_lines("OUT.GED"), expected);
  EXPECT_EQ(describe_findings(check_gedcom_grammar(get("OUT.GED"))), "");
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
