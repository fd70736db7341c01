// The reference file maker: what the tree's fields cannot hold is kept in
// the person's block under the line it belongs to, the file's other records
// in the tree's block, pointers in the tree's forms, originals beside the
// fields that hold less; and the fields themselves stay as they were.
#include <filesystem>
#include <string>

#include "gedcom/import_kept.h"
#include "gedcom/import_test_support.h"

namespace {

struct KeptCase {
  const char* what;
  std::string gedcom;
  const char* file;
  std::string contents;
};

class ImportKept : public ImportTest {
 protected:
  void check(const KeptCase& c) {
    // Every entry of the working directory is removed first, so the NEW.* files written by the
    // case before cannot be compared in place of this case's files.
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
    reset_configuration();
    // ASSERT_EQ leaves check at once when the import does not return 0, so a failed import is
    // reported without comparing its output file; both assertions carry c.what so the failing case
    // is named.
    ASSERT_EQ(import(c.gedcom), 0) << c.what;
    // The file read back is "NEW." plus the case's file: "REF" gives NEW.REF, "GEN" NEW.GEN, "NAM"
    // NEW.NAM. Its whole text must match, blank lines and block marks included.
    EXPECT_EQ(text(std::string("NEW.") + c.file), c.contents) << c.what;
  }
};

// Two persons who both name @F1@ but no FAM record. Tests append the FAM record they need, and in
// CountsForTheEndMessage these two are persons 1 and 2 of the three counted.
const std::string kCouple = "0 @I1@ INDI\n1 NAME John /SMITH/\n1 SEX M\n1 FAMS @F1@\n"
                            "0 @I2@ INDI\n1 NAME Mary /JONES/\n1 SEX F\n1 FAMS @F1@\n";

// A label that begins with "..." continues the case above it, with the same or a similar input,
// sometimes read from another file such as GEN or NAM, so a pair shows both what was kept and what
// went into the fields.
TEST_F(ImportKept, PersonsLinesUnderTheirAnchors) {
  // Each expected REF block opens with "\n|<person number>\n" and closes with "|\n", and block 0
  // comes first. Kept GEDCOM lines start with "_", anchors with "_@", originals with "_=" and a
  // tag, and a continuation with "_+". Note text stands without a prefix. In the long-line case,
  // "_1 OCCU " (8 characters) plus 62 x's fills a 70-character line, and the other 38 of the 100
  // x's follow after "_+".
  const KeptCase cases[] = {
      {"sub-lines of the birth, its place and date; a second birth whole",
       lines({"0 @I1@ INDI", "1 NAME John /SMITH/", "1 BIRT", "2 DATE 3 MAR 1850", "3 TIME 10:00", "2 PLAC Boston",
              "3 MAP", "4 LATI N42.3", "2 SOUR @S1@", "3 PAGE 12", "1 BIRT", "2 DATE 1851", "0 @S1@ SOUR",
              "1 TITL Parish book"}),
       "REF",
       "\n|0\n_0 @S1@ SOUR\n_1 TITL Parish book\n|\n"
       "\n|1\n_@BIRT\n_2 SOUR @S1@\n_3 PAGE 12\n_@BIRT DATE\n_3 TIME 10:00\n_@BIRT PLAC\n_3 MAP\n_4 LATI N42.3\n"
       "_@INDI\n_1 BIRT\n_2 DATE 1851\n|\n"},
      {"... the first birth in the fields", lines({"0 @I1@ INDI", "1 BIRT", "2 DATE 3 MAR 1850", "1 BIRT", "2 DATE 1851"}),
       "GEN", "1|3 MAR 1850|||||||||||||||||||||||\n"},
      {"originals: the whole place, the date as written (the event's Y needs none)",
       lines({"0 @I1@ INDI", "1 NAME John /SMITH/", "1 BIRT Y", "2 DATE BET 1850 AND 1860",
              "2 PLAC Brookline, , Norfolk County, MA, USA"}),
       "REF",
       "\n|1\n_=BIRT DATE:BET 1850 AND 1860\n_=BIRT PLAC:Brookline, , Norfolk County, MA, USA\n|\n"},
      {"an event's own value; an event that gives no field is kept whole, but for a pointer to nothing",
       lines({"0 @I1@ INDI", "1 BIRT Stillborn", "2 DATE 1850", "1 DEAT Y", "2 SOUR @S9@", "3 PAGE 4", "2 AGE 80"}),
       "REF", "\n|1\n_=BIRT:Stillborn\n_1 DEAT Y\n_2 AGE 80\n|\n"},
      {"... and the fields as before", lines({"0 @I1@ INDI", "1 NAME John /SMITH/", "1 BIRT Y", "2 DATE BET 1850 AND 1860",
                                            "2 PLAC Brookline, , Norfolk County, MA, USA"}),
       "GEN", "1|1860|Brookline, , Norfolk Cou||||||||||||||||||||||\n"},
      {"a name whose surname is not its last word, with its parts",
       lines({"0 @I1@ INDI", "1 NAME Marie Anne Victoire /DE BAVIERE/", "2 GIVN Marie Anne Victoire", "2 SURN DE BAVIERE"}),
       "REF", "\n|1\n_=NAME:Marie Anne Victoire /DE BAVIERE/\n_@NAME\n_2 GIVN Marie Anne Victoire\n_2 SURN DE BAVIERE\n|\n"},
      {"a title longer than the name list holds, and what follows the surname",
       lines({"0 @I1@ INDI", "1 NAME Henry /Tudor/ Jr.", "1 TITL Duke of Kent"}), "REF",
       "\n|1\n_=NAME:Henry /Tudor/ Jr.\n_=TITL:Duke of Kent\n|\n"},
      {"... the name list as before", lines({"0 @I1@ INDI", "1 NAME Henry /Tudor/ Jr.", "1 TITL Duke of Kent"}),
       "NAM", "Henry Tudor Jr., Duk|1||\n"},
      {"a title that does not follow a long name is kept whole",
       lines({"0 @I1@ INDI", "1 NAME Joseph Patrick /Kennedy/ Jr.", "1 TITL Senator"}), "REF",
       "\n|1\n_=NAME:Joseph Patrick /Kennedy/ Jr.\n_1 TITL Senator\n|\n"},
      {"a name as the export writes it keeps nothing", lines({"0 @I1@ INDI", "1 NAME John /SMITH/, Jr.", "2 NSFX Jr."}),
       "REF", ""},
      {"... another form of it, or another line under it, is kept",
       lines({"0 @I1@ INDI", "1 NAME John /SMITH/ Jr.", "2 NSFX Jr.", "0 @I2@ INDI", "1 NAME Ann /LEE/", "2 SOUR X"}),
       "REF", "\n|1\n_=NAME:John /SMITH/ Jr.\n_@NAME\n_2 NSFX Jr.\n|\n\n|2\n_=NAME:Ann /LEE/\n_@NAME\n_2 SOUR X\n|\n"},
      {"... and so is a name with a title, the title as the file had it",
       lines({"0 @I1@ INDI", "1 NAME John /SMITH/", "1 TITL Dr"}), "REF", "\n|1\n_=NAME:John /SMITH/\n_=TITL:Dr\n|\n"},
      {"... and the slashes of a name as the export writes them",
       lines({"0 @I1@ INDI", "1 NAME Gerald R/Jr/Ford/", "1 NAME Jerry/Jr/Ford/"}), "REF",
       "\n|1\n_=NAME:Gerald R Jr/Ford/\n_1 NAME Jerry Jr/Ford/\n|\n"},
      {"lines as the export writes them back: CONC joined, CONT first, no blank at the end, tags with _, "
       "@ doubled, nothing empty",
       lines({"0 @I1@ INDI", "1 EVEN Fell off ", "2 SOUR @S1@", "2 CONC  a horse  ", "2 CONT at the inn@once",
              "2 TYPE", "1 COMM x@@y", "1 EMAIL", "1 _EMPTY", "1 OBJE", "2 TITL", "0 @S1@ SOUR"}),
       "REF", "\n|0\n_0 @S1@ SOUR\n|\n\n|1\n_1 EVEN Fell off  a horse\n_2 CONT at the inn@@once\n_2 SOUR @S1@\n"
       "_1 _COMM x@@y\n_1 _EMPTY\n|\n"},
      {"notes in plain letters: CONC joined, CONT a line, two notes apart, the original letters",
       lines({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NOTE First line", "2 CONC  goes on", "2 CONT second",
              "1 NOTE \xCE\x9B\xCE\xAC\xCE\xBC\xCF\x81\xCE\xBF\xCF\x82"}),
       "REF", "\n|1\nFirst line goes on\nsecond\n_\n_~\\{39B}\\{3AC}\\{3BC}\\{3C1}\\{3BF}\\{3C2}\nLamros\n|\n"},
      {"a note with a source and a note that points to a record stay GEDCOM",
       lines({"0 @I1@ INDI", "1 NOTE Text", "2 SOUR @S1@", "1 NOTE @N1@", "0 @N1@ NOTE Shared", "1 CONT note",
              "0 @S1@ SOUR"}),
       "REF", "\n|0\n_0 @N1@ NOTE Shared\n_1 CONT note\n_0 @S1@ SOUR\n|\n\n|1\n_1 NOTE Text\n_2 SOUR @S1@\n_1 NOTE @N1@\n|\n"},
      {"pointers: a person, a record, nothing; ids that look like a person's renamed",
       lines({"0 @I1@ INDI", "1 ASSO @I2@", "2 RELA Godfather", "1 SOUR @I7@", "1 OBJE @O9@", "0 @I2@ INDI",
              "0 @I7@ SOUR", "1 TITL Census"}),
       "REF", "\n|0\n_0 @RI7@ SOUR\n_1 TITL Census\n|\n\n|1\n_1 ASSO @#I2@\n_2 RELA Godfather\n_1 SOUR @RI7@\n|\n"},
      {"... an id that a person and a record share names the person",
       lines({"0 @I1@ INDI", "1 ASSO @P2@", "1 SOUR @S1@", "0 @P2@ INDI", "0 @P2@ SOUR", "0 @S1@ SOUR"}), "REF",
       "\n|0\n_0 @P2@ SOUR\n_0 @S1@ SOUR\n|\n\n|1\n_1 ASSO @#I2@\n_1 SOUR @S1@\n|\n"},
      {"a record the file gives no id gets one that no record of the file has",
       lines({"0 @I1@ INDI", "0  _PUBLISH", "1 _DISABLED Y", "0 @R1@ SOUR", "0 _PLAC", "0 TRLR"}), "REF",
       "\n|0\n_0 @R2@ _PUBLISH\n_1 _DISABLED Y\n_0 @R1@ SOUR\n_0 @R3@ _PLAC\n|\n"},
      {"the header's own lines; what the export writes anew left out",
       lines({"0 HEAD", "1 SOUR Other", "2 VERS 1", "1 CHAR UTF-8", "1 SUBM @U1@", "1 COPR Me", "1 MISC LABEL1: X",
              "0 @U1@ SUBM", "1 NAME Me"}),
       "REF", "\n|0\n_0 @U1@ SUBM\n_1 NAME Me\n_@HEAD\n_1 SUBM @U1@\n_1 COPR Me\n|\n"},
      {"a long line goes on in lines the text window keeps whole",
       "0 @I1@ INDI\n1 OCCU " + std::string(100, 'x') + "\n", "REF",
       "\n|1\n_1 OCCU " + std::string(62, 'x') + "\n_+" + std::string(38, 'x') + "\n|\n"},
  };
  // Cases run in array order, and check clears the directory before each one, so their order does
  // not matter.
  for (const KeptCase& c : cases) check(c);
}

// The first partner is the one whose block holds a FAM record's kept lines. The expected texts
// name a family in the tree's forms: "_@FAM 2" anchors under the family with partner 2, "@#F4,5@"
// points to the family of persons 4 and 5, and a family with no partner becomes the record "@RF1@"
// of block 0.
TEST_F(ImportKept, FamiliesInTheBlockOfTheirFirstPartner) {
  const KeptCase cases[] = {
      {"family events and the marriage's lines; the marriage's date as written",
       kCouple + lines({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 12 DECEMBER 1874",
                        "2 SOUR @S1@", "1 DIV Y", "2 DATE 1880", "0 @S1@ SOUR"}),
       "REF",
       "\n|0\n_0 @S1@ SOUR\n|\n\n|1\n_=FAM 2 MARR DATE:12 DECEMBER 1874\n_@FAM 2\n_1 DIV Y\n_2 DATE 1880\n"
       "_@FAM 2 MARR\n_2 SOUR @S1@\n|\n"},
      {"a partner without spouse or children: the family is named",
       lines({"0 @I1@ INDI", "1 NAME John /SMITH/", "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@"}), "REF",
       "\n|1\n_@FAM 0\n|\n"},
      {"a fifth marriage: the wife's slot holds it, the husband's first four",
       "0 @I1@ INDI\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F2@\n1 FAMS @F3@\n1 FAMS @F4@\n1 FAMS @F5@\n" +
           [] {
             // This builds five wives, I2 to I6, each naming F(i-1), and five families with I1 as
             // husband and a MARR dated 18(70+i). For i=2 that is F1 with I2 in 1872, and for i=6
             // it is F5 with I6 in 1876.
             std::string wives, families;
             for (int i = 2; i <= 6; ++i) {
               wives += "0 @I" + std::to_string(i) + "@ INDI\n1 SEX F\n1 FAMS @F" + std::to_string(i - 1) + "@\n";
               families += "0 @F" + std::to_string(i - 1) + "@ FAM\n1 HUSB @I1@\n1 WIFE @I" + std::to_string(i) +
                           "@\n1 MARR\n2 DATE 18" + std::to_string(70 + i) + "\n";
             }
             // All INDI records are returned before any FAM record. In the expected GEN, person 1
             // holds wives 2 to 5 (1872 to 1875) in four slots, and only wife 6 holds the 1876
             // marriage, with 1 as her spouse.
             return wives + families;
           }(),
       "GEN",
       "1|||||||2||1872|3||1873|4||1874|5||1875||||||M\n2|||||||1||1872|||||||||||||||F\n"
       "3|||||||1||1873|||||||||||||||F\n4|||||||1||1874|||||||||||||||F\n5|||||||1||1875|||||||||||||||F\n"
       "6|||||||1||1876|||||||||||||||F\n"},
      {"... past the fourth on both sides: the marriage whole, in the husband's block",
       [] {
         // Person p marries four others first, through families F(p*10+k). For p=1 these are F11
         // to F14 with I11 to I14, and for p=2 F21 to F24 with I21 to I24. F99, the marriage of 1
         // and 2, is fifth for both of them.
         std::string persons, families;
         // Persons 1 and 2 each marry four others first, then each other.
         for (int p = 1; p <= 2; ++p) {
           persons += "0 @I" + std::to_string(p) + "@ INDI\n";
           // F99 is listed after the four others, so it is each person's fifth FAMS and neither of
           // them has a slot left for it.
           for (int k = 1; k <= 4; ++k) persons += "1 FAMS @F" + std::to_string(p * 10 + k) + "@\n";
           persons += "1 FAMS @F99@\n";
         }
         for (int p = 1; p <= 2; ++p) {
           for (int k = 1; k <= 4; ++k) {
             std::string other = std::to_string(p * 10 + k);
             persons += "0 @I" + other + "@ INDI\n1 FAMS @F" + other + "@\n";
             // Person 1 is always the husband and person 2 always the wife, matching their roles
             // in F99. Person 1 is therefore F99's first partner, and the marriage is expected in
             // block 1.
             families += "0 @F" + other + "@ FAM\n1 " + (p == 1 ? "HUSB" : "WIFE") + " @I" + std::to_string(p) +
                         "@\n1 " + (p == 1 ? "WIFE" : "HUSB") + " @I" + other + "@\n";
           }
         }
         // F99 comes last, with MARR, DATE and PLAC. With no slot on either side, these three
         // lines are expected whole in block 1 under the anchor "_@FAM 2".
         return persons + families + "0 @F99@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1900\n2 PLAC Rome\n";
       }(),
       "REF", "\n|1\n_@FAM 2\n_1 MARR\n_2 DATE 1900\n_2 PLAC Rome\n|\n"},
      {"a child's second family (adoption) whole, with the tree's family pointer",
       lines({"0 @I1@ INDI", "1 FAMC @F1@", "2 PEDI birth", "1 FAMC @F2@", "2 PEDI adopted", "0 @I2@ INDI",
              "1 FAMS @F1@", "0 @I3@ INDI", "1 FAMS @F1@", "0 @I4@ INDI", "1 FAMS @F2@", "0 @I5@ INDI",
              "1 FAMS @F2@", "0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I3@", "1 CHIL @I1@", "0 @F2@ FAM", "1 HUSB @I4@",
              "1 WIFE @I5@", "1 CHIL @I1@", "2 _FREL Adopted"}),
       "REF",
       "\n|1\n_@FAMC\n_2 PEDI birth\n_@INDI\n_1 FAMC @#F4,5@\n_2 PEDI adopted\n|\n"
       "\n|4\n_@FAM 5 CHIL 1\n_2 _FREL Adopted\n|\n"},
      {"a family naming no partner is a record of the tree",
       lines({"0 @I1@ INDI", "1 FAMC @F1@", "0 @F1@ FAM", "1 CHIL @I1@", "1 MARR"}), "REF",
       "\n|0\n_0 @RF1@ FAM\n_1 CHIL @#I1@\n_1 MARR\n|\n\n|1\n_1 FAMC @RF1@\n|\n"},
  };
  for (const KeptCase& c : cases) check(c);
}

// The counts are the globals that make_references leaves after one whole import, read only once
// the import has returned 0.
TEST_F(ImportKept, CountsForTheEndMessage) {
  // F1 joins the couple and has a bare DIV, and F2 has no partners at all. I3 adds OCCU with a
  // DATE under it and a NOTE continued by CONT.
  ASSERT_EQ(import(kCouple + lines({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 DIV", "0 @F2@ FAM",
                                     "0 @I3@ INDI", "1 OCCU Smith", "2 DATE 1900", "1 NOTE a", "2 CONT b"})),
            0);
  // I1 and I2 from kCouple, plus I3.
  EXPECT_EQ(import_persons, 3u);
  // F1 and F2. F2 is counted even though no INDI names it.
  EXPECT_EQ(import_families, 2u);
  EXPECT_EQ(import_kept_lines, 6u);  // DIV, the family without partners, OCCU, its DATE, the note's two lines
}

}  // namespace
