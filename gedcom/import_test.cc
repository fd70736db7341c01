// The GEDCOM import as a whole: the worked example file by file, the makers'
// and family groups' rules as tables, and the import's failures, which leave
// no new file behind and the current tree current.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "gedcom/import_families.h"
#include "gedcom/import_identifiers.h"
#include "gedcom/import_reader.h"
#include "gedcom/import_test_support.h"
#include "shared/data/configuration.h"

namespace {

// A genealogy line: the number, the 23 fields (1 birth date ... 17-18 the
// fourth marriage's place and date, 19-23 the items), the sex.
std::string gen(unsigned number, std::map<int, std::string> fields, const std::string& sex = "") {
  // Fields are taken by value, so `fields[i]` inserts an empty string for each absent key without
  // touching the caller's map. Every field, the last included, is followed by "|", and the sex
  // comes after the 23rd. For example, gen(1, {{7, "2"}}, "M") gives "1|", six empty fields, "2|",
  // sixteen more "|", then "M\n". The line ends in LF only, to match `text()`, which drops the CR
  // of each CR LF.
  std::string line = std::to_string(number) + "|";
  for (int i = 1; i <= 23; ++i) line += fields[i] + "|";
  return line + sex + "\n";
}

// Two spouses, John (@I1@) and Mary (@I2@), are joined by @F1@ with a dated, placed marriage, and
// @F1@ has one child, Tom (@I3@). The header's MISC line gives the first settings heading, and the
// BIO note runs over a CONT line.
const std::string kWorkedExample = lines({
    "0 HEAD", "1 MISC LABEL1: OCCUPATION", "0 @I1@ INDI", "1 NAME John /SMITH/", "1 SEX M", "1 BIRT",
    "2 DATE 3 MAR 1850", "2 PLAC Springfield", "1 OCCU Farmer", "1 FAMS @F1@", "0 @I2@ INDI",
    "1 NAME Mary /JONES/", "1 SEX F", "1 FAMS @F1@", "1 NOTE BIO:Born in Boston.", "2 CONT Married young.",
    "0 @I3@ INDI", "1 NAME Tom /SMITH/", "1 FAMC @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR",
    "2 DATE 1 JUN 1874", "2 PLAC Boston", "1 CHIL @I3@", "0 TRLR"});

// This lists what the scratch directory holds besides the GEDCOM input, the configuration and the
// OLD tree. `rfind(prefix, 0) == 0` is a test for a starting prefix. The names are sorted so that
// a comparison does not depend on the order in which the directory is listed.
std::vector<std::string> new_files() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    std::string name = entry.path().filename().string();
    if (name != "T.GED" && name != "KINFO.DAT" && name.rfind("OLD.", 0) != 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ImportTest, WorkedExampleFileByFile) {
  ASSERT_EQ(import(kWorkedExample), 0);
  // There is one line per INDI record in file order, numbered from 1, with the birth date in the
  // third field even for persons without one.
  EXPECT_EQ(get("NEW.NAM"), "John SMITH|1|3 MAR 1850|\r\nMary JONES|2||\r\nTom SMITH|3||\r\n");
  EXPECT_EQ(get("NEW.ADR"), "");
  // Fields 5 and 6 hold father and mother, and field 7 holds the first spouse, with 8 and 9 the
  // marriage's place and date. So John's line carries Mary (2) and Mary's carries John (1). Tom
  // gets parents 1 and 2 from FAMC @F1@, and his sex is empty because he has no SEX line.
  EXPECT_EQ(get("NEW.GEN"),
            "1|3 MAR 1850|Springfield|||||2|Boston|1 JUN 1874|||||||||||||||M\r\n"
            "2|||||||1|Boston|1 JUN 1874|||||||||||||||F\r\n"
            "3|||||1|2||||||||||||||||||\r\n");
  // Each block opens with an empty line and "|", then the person's number, and closes with "|".
  // The "BIO:" prefix is dropped and the CONT line becomes a line of its own.
  EXPECT_EQ(get("NEW.BIO"), "\r\n|2\r\nBorn in Boston.\r\nMarried young.\r\n|\r\n");
  // The OCCU line is kept as written, behind "_", so that the export can give it back.
  EXPECT_EQ(get("NEW.REF"), "\r\n|1\r\n_1 OCCU Farmer\r\n|\r\n");
  // The settings as the import leaves them: the headings of the file, N, Y.
  EXPECT_EQ(get("NEW.DAT"), "OCCUPATION\r\n\r\n\r\n\r\n\r\nN\r\nY\r\n");
  // `base_name` must still read NEW after the configuration is cleared and loaded again, which
  // shows that the import saved it and did not only set it in memory.
  EXPECT_STREQ(base_name, "NEW");
  reset_configuration();
  load_configuration();
  EXPECT_STREQ(base_name, "NEW");  // saved as the current tree
  // Nothing else stays behind: no IDENT.TMP, FGROUP.TMP or temporary file.
  EXPECT_EQ(new_files(), (std::vector<std::string>{"NEW.ADR", "NEW.BIO", "NEW.DAT", "NEW.GEN", "NEW.NAM",
                                                    "NEW.REF"}));
}

// These stages are called one by one in the order the import needs them: settings, then names with
// the identifier table, then the family groups, which look persons up by identifier.
TEST_F(ImportTest, WorkedExampleSettingsIdentifiersAndFamilyGroups) {
  std::string text = kWorkedExample;
  DosFile* settings = dos_open("S.DAT", "w");
  ASSERT_EQ(make_tree_settings(text, "S.DAT", settings), 0);
  dos_close(settings);
  EXPECT_EQ(get("S.DAT"), "OCCUPATION\r\n\r\n\r\n\r\n\r\nN\r\nY\r\n");

  DosFile* names = dos_open("S.NAM", "w");
  DosFile* identifiers = dos_open(IDENTIFIER_FILE, "w");
  ASSERT_EQ(make_name_list(text, "S.NAM", names, identifiers), 0);
  dos_close(names);
  dos_close(identifiers);
  // A lookup gives a person's 1-based number, and 0 for an unknown identifier. Only the exact form
  // with both "@" signs matches, so "I1" and the empty "@@" both give 0.
  EXPECT_EQ(find_person_by_identifier("@I1@"), 1u);
  EXPECT_EQ(find_person_by_identifier("@I3@"), 3u);
  EXPECT_EQ(find_person_by_identifier("@I4@"), 0u);
  EXPECT_EQ(find_person_by_identifier("I1"), 0u);
  EXPECT_EQ(find_person_by_identifier("@@"), 0u);
  ASSERT_EQ(scan_family_groups(text), 0);
  // The fields are the family xref, the husband's and wife's numbers, the marriage date and place,
  // then the OTHE families under HUSB and under WIFE.
  EXPECT_EQ(get(FAMILY_GROUP_FILE), "@F1@|1|2|1 JUN 1874|Boston||\r\n");
  // This empties the table so that the next test starts without this test's identifiers.
  release_identifier_table();
}

// `file` is the extension of the tree file to read, or "FGROUP" for the family-group file.
// `contents` is written with LF line ends because it is compared after `text()`.
struct MakerCase {
  const char* what;
  std::string gedcom;
  const char* file;
  std::string contents;
};

TEST_F(ImportTest, MakerRules) {
  const MakerCase cases[] = {
      {"title cut to three characters", lines({"0 @I5@ INDI", "1 NAME Mary /JONES/", "1 TITL Mrs."}), "NAM",
       "Mary JONES, Mrs|1||\n"},
      {"no blank at the end of a title", lines({"0 @I5@ INDI", "1 NAME James /HAMILTON/", "1 TITL 3d Marquess"}),
       "NAM", "James HAMILTON, 3d|1||\n"},
      {"no title on a long name", lines({"0 @I5@ INDI", "1 NAME Maria Magdalena /JONES-SMITH/", "1 TITL Dr."}),
       "NAM", "Maria Magdalena JONES-SMITH|1||\n"},
      {"a record without NAME keeps its number and links",
       lines({"0 @I1@ INDI", "1 SEX M", "1 FAMS @F1@", "0 @I2@ INDI", "1 NAME Ann /LEE/", "1 FAMS @F1@",
              "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@"}),
       "GEN", gen(1, {{7, "2"}}, "M") + gen(2, {{7, "1"}})},
      {"... and a name list record with an empty name",
       lines({"0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 NAME Ann /LEE/"}), "NAM", "|1||\nAnn LEE|2||\n"},
      {"a record without identifier is still a person", lines({"0 INDI", "1 NAME Ann /LEE/"}), "NAM",
       "Ann LEE|1||\n"},
      {"the first NAME is the name", lines({"0 @I1@ INDI", "1 NAME Ann /LEE/", "1 NAME Annie /SMITH/"}),
       "NAM", "Ann LEE|1||\n"},
      {"... a further NAME goes to the references",
       lines({"0 @I1@ INDI", "1 NAME Ann /LEE/", "1 NAME Annie /SMITH/"}), "REF",
       "\n|1\n_1 NAME Annie /SMITH/\n|\n"},
      {"two phones, a third dropped; address lines",
       lines({"0 @I1@ INDI", "1 NAME Ann /LEE/", "1 ADDR 12 Oak St", "2 CONT Springfield", "2 CONT 12345",
              "2 CONT Nowhere", "1 PHON 555-1", "1 PHON 555-2", "1 PHON 555-3", "1 INFO memo"}),
       "ADR", "1|Ann LEE|12 Oak St|Springfield|12345|555-1|555-2|memo\n"},
      {"an alias is the label name", lines({"0 @I1@ INDI", "1 NAME Ann /LEE/", "1 ALIA Annie /LEE/"}), "ADR",
       "1|Annie LEE||||||\n"},
      {"a name and a sex give no genealogy record", lines({"0 @I1@ INDI", "1 NAME Ann /LEE/", "1 SEX f"}),
       "GEN", ""},
      {"miscellaneous items by label", lines({"0 @I1@ INDI", "1 MISC LABEL2: Baker", "1 MISC LABEL9: x"}),
       "GEN", gen(1, {{20, "Baker"}})},
      {"birth, death and a marriage of the record's own",
       lines({"0 @I1@ INDI", "1 NAME A", "1 BIRT", "2 DATE 12 DECEMBER 1850", "2 PLAC  Oak   Hill ", "1 DEAT",
              "2 DATE 1900", "1 MARR", "2 SPOU @I2@", "2 DATE 1875", "2 PLAC Rome", "0 @I2@ INDI"}),
       "GEN", gen(1, {{1, "12 DEC 1850"}, {2, "Oak Hill"}, {3, "1900"}, {7, "2"}, {8, "Rome"}, {9, "1875"}})},
      {"event lines kept for the export; a CONC line goes on with its note's line",
       lines({"0 @I1@ INDI", "1 NAME A", "1 OCCU Farmer", "2 DATE 1900", "1 BAPM", "1 NOTE A note",
              "2 CONT goes o", "2 CONC n here", "1 NOTE BIO:Bio", "2 CONC graphy"}),
       "REF", "\n|1\n_=NAME:A\n_1 OCCU Farmer\n_2 DATE 1900\n_1 BAPM\nA note\ngoes on here\n|\n"},
      {"... and with its biography's", lines({"0 @I1@ INDI", "1 NOTE BIO:Bio", "2 CONC graphy", "2 CONT more"}),
       "BIO", "\n|1\nBiography\nmore\n|\n"},
      {"a place cut at 24 characters ends in no blank",
       lines({"0 @I1@ INDI", "1 BIRT", "2 PLAC Chartres, Eure-et-Loir, France"}), "GEN", gen(1, {{2, "Chartres, Eure-et-Loir,"}})},
      {"a long name in full", lines({"0 @I1@ INDI", "1 NAME Alexander Maximilian Ferdinand /von SMITH/"}),
       "REF", "\n|1\n_=NAME:Alexander Maximilian Ferdinand /von SMITH/\n|\n"},
      {"... shortened in the name list", lines({"0 @I1@ INDI", "1 NAME Alexander Maximilian Ferdinand /von SMITH/"}),
       "NAM", "Alexander Maximilian... SMITH|1||\n"},
      {"without a trailer the last person is complete",
       "0 @I1@ INDI\n1 NAME A\n1 BIRT\n2 DATE 1900\n1 NOTE BIO:Life\n1 OCCU X\n", "GEN", gen(1, {{1, "1900"}})},
      {"... in every file", "0 @I1@ INDI\n1 NAME A\n1 NOTE BIO:Life\n1 OCCU X\n", "BIO", "\n|1\nLife\n|\n"},
      {"a second BIO note continues the block",
       lines({"0 @I1@ INDI", "1 NOTE BIO:One", "2 CONT two", "1 NOTE BIO:Three", "2 CONT four"}), "BIO",
       "\n|1\nOne\ntwo\nThree\nfour\n|\n"},
      {"bars never reach a field", lines({"0 @I1@ INDI", "1 NAME A|nn /L|EE/"}), "NAM", "Ann LEE|1||\n"},
  };
  // Each case starts from an empty directory and a reset configuration, so the NEW files read back
  // come only from this case's import.
  for (const MakerCase& c : cases) {
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
    reset_configuration();
    ASSERT_EQ(import(c.gedcom), 0) << c.what;
    EXPECT_EQ(text(std::string("NEW.") + c.file), c.contents) << c.what;
  }
}

TEST_F(ImportTest, FamilyGroupRules) {
  const MakerCase cases[] = {
      {"unknown husband and wife with a marriage date still give a line",
       lines({"0 @F1@ FAM", "1 HUSB @X1@", "1 WIFE @X2@", "1 MARR", "2 DATE 1870"}), "FGROUP", "@F1@|0|0|1870|||\n"},
      {"a family naming nobody gives no line", lines({"0 @F1@ FAM", "1 CHIL @I1@"}), "FGROUP", ""},
      {"other families after HUSB and WIFE",
       lines({"0 @I1@ INDI", "0 @F1@ FAM", "1 HUSB @I1@", "2 OTHE @F2@", "1 WIFE @I9@", "2 OTHE @F3@"}), "FGROUP",
       "@F1@|1|0|||@F2@|@F3@\n"},
      {"a file that ends right after its family", "0 @I1@ INDI\n0 @F7@ FAM\n1 WIFE @I1@\n", "FGROUP",
       "@F7@||1||||\n"},
  };
  // The cases run the two stages directly, without a full import, and read the family-group file
  // they leave.
  for (const MakerCase& c : cases) {
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
    std::string text_ = c.gedcom;
    DosFile* names = dos_open("S.NAM", "w");
    // Persons are numbered first, so HUSB @I1@ comes out as 1 and an identifier with no INDI
    // record as 0. The family-group cases show this as "@F1@|0|0|1870|||" for two unknown
    // partners, and as an empty husband field when the family has no HUSB line at all.
    make_name_list(text_, "S.NAM", names, nullptr);
    dos_close(names);
    ASSERT_EQ(scan_family_groups(text_), 0) << c.what;
    EXPECT_EQ(text(FAMILY_GROUP_FILE), c.contents) << c.what;
    // The table is released in every case, since the next case numbers its own persons from
    // scratch.
    release_identifier_table();
  }
}

// Persons I1..I7 and the families given; the genealogy line of I1.
std::string first_person_links(const std::string& i1_lines, const std::string& families) {
  // Persons are numbered in file order, so each @In@ becomes person n: I1 is 1 and I2 to I7 are 2
  // to 7. This lets the expected lines name spouses and parents by the same digits.
  std::string gedcom = "0 @I1@ INDI\n1 NAME Self\n" + i1_lines;
  for (int i = 2; i <= 7; ++i) gedcom += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME P\n";
  return gedcom + families;
}

TEST_F(ImportTest, FamiliesAsLinks) {
  const std::string five_families =
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n"
      "0 @F3@ FAM\n1 HUSB @I1@\n1 WIFE @I4@\n0 @F4@ FAM\n1 HUSB @I1@\n1 WIFE @I5@\n"
      "0 @F5@ FAM\n1 HUSB @I1@\n1 WIFE @I6@\n";
  // Each marriage takes three fields, the spouse then the place and date. The four spouse slots
  // are therefore fields 7, 10, 13 and 16, and a fifth FAMS finds no slot. Fields 5 and 6 take the
  // parents from FAMC or FATH, and an adoptive or foster FAMC fills only a person with no parents
  // yet.
  const MakerCase cases[] = {
      {"five FAMS: the first four spouses",
       first_person_links("1 FAMS @F1@\n1 FAMS @F2@\n1 FAMS @F3@\n1 FAMS @F4@\n1 FAMS @F5@\n", five_families),
       "GEN", gen(1, {{7, "2"}, {10, "3"}, {13, "4"}, {16, "5"}})},
      {"the wife's FAMS gives the husband",
       first_person_links("1 FAMS @F1@\n", "0 @F1@ FAM\n1 HUSB @I4@\n1 WIFE @I1@\n2 OTHE @F9@\n"), "GEN", gen(1, {{7, "4"}})},
      {"FAMC fills empty parents; a later FATH overwrites",
       first_person_links("1 FAMC @F1@\n1 FATH @I5@\n", "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n"), "GEN", gen(1, {{5, "5"}, {6, "3"}})},
      {"... a FATH before FAMC stays", first_person_links("1 FATH @I5@\n1 FAMC @F1@\n", "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n"),
       "GEN", gen(1, {{5, "5"}, {6, "3"}})},
      {"an unknown FATH changes nothing", first_person_links("1 FAMC @F1@\n1 FATH @I99@\n", "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n"),
       "GEN", gen(1, {{5, "2"}, {6, "3"}})},
      {"an unknown parent of the family leaves the field for the next family",
       first_person_links("1 FAMC @F1@\n1 FAMC @F2@\n",
                          "0 @F1@ FAM\n1 HUSB @I99@\n1 WIFE @I3@\n0 @F2@ FAM\n1 HUSB @I2@\n1 WIFE @I4@\n"),
       "GEN", gen(1, {{5, "2"}, {6, "3"}})},
      {"a family of adoption after the family of birth gives no parent",
       first_person_links("1 FAMC @F1@\n1 FAMC @F2@\n2 PEDI adopted\n",
                          "0 @F1@ FAM\n1 HUSB @I2@\n0 @F2@ FAM\n1 WIFE @I4@\n"),
       "GEN", gen(1, {{5, "2"}})},
      {"... but it does to a person without parents", first_person_links("1 FAMC @F2@\n2 PEDI foster\n", "0 @F2@ FAM\n1 WIFE @I4@\n"),
       "GEN", gen(1, {{6, "4"}})},
      {"... and a family identifier of more than 15 characters is found",
       first_person_links("1 FAMC @ADOPTIVE_PARENTS@\n", "0 @ADOPTIVE_PARENTS@ FAM\n1 HUSB @I2@\n"), "GEN", gen(1, {{5, "2"}})},
      {"a family whose spouse is unknown takes no spouse slot",
       first_person_links("1 FAMS @F1@\n1 FAMS @F2@\n",
                          "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I99@\n1 MARR\n2 DATE 1870\n"
                          "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1880\n"),
       "GEN", gen(1, {{7, "2"}, {9, "1880"}})},
      {"... nor does a family without a partner", first_person_links("1 FAMS @F1@\n", "0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n2 DATE 1870\n"),
       "GEN", ""},
      {"a link to a family the file lacks changes nothing", first_person_links("1 FAMS @F8@\n1 FAMC @F9@\n", ""),
       "GEN", ""},
      {"other families are followed",
       first_person_links("1 FAMS @F1@\n", "0 @F1@ FAM\n1 HUSB @I1@\n2 OTHE @F2@\n1 WIFE @I2@\n"
                                           "0 @F2@ FAM\n1 HUSB @I1@\n2 OTHE @F1@\n1 WIFE @I3@\n"),
       "GEN", gen(1, {{7, "2"}, {10, "3"}})},
      {"... and a loop of them ends, also without partners",
       first_person_links("1 FAMS @F1@\n", "0 @F1@ FAM\n1 HUSB @I1@\n2 OTHE @F2@\n1 MARR\n"
                                           "0 @F2@ FAM\n1 HUSB @I1@\n2 OTHE @F1@\n1 MARR\n"),
       "GEN", ""},
  };
  for (const MakerCase& c : cases) {
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
    reset_configuration();
    ASSERT_EQ(import(c.gedcom), 0) << c.what;
    // The local `gen` hides the helper of the same name only inside this loop, after `c.contents`
    // has already been built with it.
    std::string gen = text("NEW.GEN");
    // This keeps the first line with its newline; a file with no newline at all, the empty one
    // included, gives "". For example, "1|...|M\n2|...\n" gives "1|...|M\n". Only I1's links are
    // compared, because the other persons' lines follow from the same families.
    std::string first_line = gen.substr(0, gen.find('\n') == std::string::npos ? 0 : gen.find('\n') + 1);
    EXPECT_EQ(first_line, c.contents) << c.what;
  }
}

TEST_F(ImportTest, ShortMemoryGivesTheSameFiles) {
  std::string gedcom = kWorkedExample;
  // Thirty-six more persons, I4 to I39, all children of @F1@, are added so that the identifier
  // table holds more than the worked example's three entries.
  for (int i = 4; i < 40; ++i) {
    gedcom += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME P" + std::to_string(i) + "\n1 FAMC @F1@\n";
  }
  ASSERT_EQ(import(gedcom, "MEM"), 0);
  ::setenv("KINFOLIO_FREE_MEMORY", "60000", 1);
  ASSERT_EQ(import(gedcom, "DISK"), 0);
  for (const char* ext : {"NAM", "GEN", "ADR", "BIO", "REF"}) {
    EXPECT_EQ(get(std::string("MEM.") + ext), get(std::string("DISK.") + ext)) << ext;
  }
  // The identifier file must not remain after the import.
  EXPECT_FALSE(on_disk(IDENTIFIER_FILE));
}

// An existing tree, the configuration and the directory, to compare after a failed import.
struct Snapshot {
  // `names` comes from `new_files()`, so any file that a failed import leaves behind shows up
  // here. The configuration and the OLD tree's name list are compared by content.
  std::vector<std::string> names;
  std::string configuration, old_names;
};

class FailedImport : public ImportTest {
 protected:
  // The current tree is OLD and is saved as such, so a failed import must leave KINFO.DAT naming
  // OLD and OLD.NAM as it is.
  void SetUp() override {
    ImportTest::SetUp();
    put("OLD.NAM", "Old|1||\r\n");
    put("OLD.DAT", "\r\n\r\n\r\n\r\n\r\nN\r\nY\r\n");
    set_base_name("OLD");
    save_configuration();
    put("T.GED", kWorkedExample);
  }
  Snapshot snapshot() { return {new_files(), get("KINFO.DAT"), get("OLD.NAM")}; }
  void expect_untouched(const Snapshot& before, const std::string& what) {
    Snapshot after = snapshot();
    EXPECT_EQ(after.names, before.names) << what;
    EXPECT_EQ(after.configuration, before.configuration) << what;
    EXPECT_EQ(after.old_names, before.old_names) << what;
    EXPECT_STREQ(base_name, "OLD") << what;
  }
};

// Write number `failing` is made to fail on each pass, from the first onward, until a run gets
// through all its writes. Every failed run must leave the snapshot as it was.
TEST_F(FailedImport, FullDiskAtEveryWriteLeavesNothing) {
  Snapshot before = snapshot();
  int failing = 1;
  for (; failing < 40; ++failing) {
    // The key script is set again before each run.
    use_key_script("ENTER ENTER");
    dos_fail_write_after(failing);
    int result = run_gedcom_import("T.GED", "NEW");
    // The write failure is turned off again right after the run, so that it cannot carry into the
    // checks or the next pass.
    dos_fail_write_after(0);
    if (result == 0) break;
    expect_untouched(before, "write " + std::to_string(failing));
  }
  // At least the first write must have failed in a run, and a run must succeed before the 40th.
  // The successful run must then produce the worked example's name list.
  EXPECT_GT(failing, 1);
  EXPECT_LT(failing, 40);  // at last the writes all succeed
  EXPECT_EQ(get("NEW.NAM"), "John SMITH|1|3 MAR 1850|\r\nMary JONES|2||\r\nTom SMITH|3||\r\n");
}

TEST_F(FailedImport, TooLittleDiskMissingFileAndEsc) {
  Snapshot before = snapshot();
  use_key_script("ENTER ENTER");
  // The import must refuse before writing when the reported free space is too small, and the space
  // is restored before the checks.
  set_disk_space_for_test(100, 4096);
  EXPECT_EQ(run_gedcom_import("T.GED", "NEW"), -1);
  clear_disk_space_for_test();
  expect_untouched(before, "disk space");

  use_key_script("ENTER ENTER");
  EXPECT_EQ(run_gedcom_import("NONE.GED", "NEW"), -1);
  expect_untouched(before, "missing GEDCOM file");

  use_key_script("ENTER");
  // The lowercase "old" names the OLD tree that SetUp made, and the import returns -1 for it with
  // the tree left intact.
  EXPECT_EQ(run_gedcom_import("T.GED", "old"), -1);
  expect_untouched(before, "an existing tree");

  std::string many;
  // With 600 persons the run lasts long enough for the scripted ESC to cancel it partway.
  // `import_cancelled` then tells a cancel apart from the other failures, which also return -1.
  for (int i = 1; i <= 600; ++i) many += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME P\n";
  put("T.GED", many);
  use_key_script("~ESC ENTER");
  EXPECT_EQ(run_gedcom_import("T.GED", "NEW"), -1);
  EXPECT_TRUE(import_cancelled);
  expect_untouched(before, "ESC");
}

}  // namespace
