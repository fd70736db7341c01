// The lines an import kept, written back by the export: each under the line
// it stood under, the originals while the fields still hold what the import
// made of them, the families and records only kept lines name; damaged
// kept lines neither stop the export nor break its grammar.
#include <string>
#include <vector>

#include "gedcom/export_test_support.h"

namespace {

class ExportKeptTest : public ExportTest {
 protected:
  // Persons 1 John SMITH (M) and 2 Mary JONES (F), married in slot 1; 3 Tom,
  // their son; then the reference file given.
  std::vector<std::string> export_with(const std::string& references, const char* john = "John SMITH Jr.") {
    put("TREE.NAM", std::string(john) + "|1|3 MAR 1850|\r\nMary JONES|2||\r\nTom SMITH|3||\r\n");
    put_genealogy({{"1", "M", "", "", {{"2", "Boston", "1 JUN 1874"}}, "3 MAR 1850", "Brookline, , Norfolk Cou"},
                   {"2", "F", "", "", {{"1", "Boston", "1 JUN 1874"}}},
                   {"3", "M", "1", "2"}});
    put("TREE.REF", references);
    return export_tree();  // held to the 5.5.1 grammar
  }
  static bool has(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
    return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
  }
};

const std::string kJohnsLines =
    "\r\n|0\r\n_0 @S1@ SOUR\r\n_1 TITL Parish book\r\n_@HEAD\r\n_1 SUBM @U1@\r\n_@TOP\r\n_0 @U1@ SUBM\r\n"
    "_1 NAME Me\r\n|\r\n"
    "\r\n|1\r\n_=NAME:John /SMITH/ Jr.\r\n_@NAME\r\n_2 GIVN John\r\n"
    "_=BIRT PLAC:Brookline, , Norfolk County, MA, USA\r\n_@BIRT\r\n_2 SOUR @S1@\r\n_3 PAGE 12\r\n"
    "_@INDI\r\n_1 OCCU Farmer\r\n_1 ASSO @#I3@\r\n_1 ASSO @#XI99@\r\n_2 RELA gone\r\n"
    "A note\r\n_~\\{391}\\{3B8}\\{3AE}\\{3BD}\\{3B1}\r\nAthina\r\n"
    "_@FAM 2\r\n_1 DIV Y\r\n_=FAM 2 MARR DATE:01 JUNE 1874\r\n"
    "_@FAM 0\r\n_1 NOTE A family of his own\r\n|\r\n";

TEST_F(ExportKeptTest, LinesUnderTheirLinesOriginalsInPlaceOfTheirFields) {
  const std::vector<std::string> lines = export_with(kJohnsLines);
  EXPECT_TRUE(has(lines, {"0 @I1@ INDI", "1 NAME John /SMITH/ Jr.", "2 GIVN John"}));
  EXPECT_TRUE(has(lines, {"1 BIRT", "2 DATE 3 MAR 1850", "2 PLAC Brookline, , Norfolk County, MA, USA",
                          "2 SOUR @S1@", "3 PAGE 12"}));
  EXPECT_TRUE(has(lines, {"1 OCCU Farmer", "1 ASSO @I3@", "1 NOTE A note"}));
  EXPECT_FALSE(has(lines, {"2 RELA gone"}));  // under a pointer to nothing
  // The note line's original letters, in UTF-8.
  EXPECT_TRUE(has(lines, {"2 CONT \xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"}));
  // The couple's family record: its divorce, the marriage date as written.
  EXPECT_TRUE(has(lines, {"1 MARR", "2 DATE 1 JUN 1874", "3 _PHRASE 01 JUNE 1874", "2 PLAC Boston", "1 CHIL @I3@",
                          "1 DIV Y"}));
  // A family only kept lines name: John alone.
  EXPECT_TRUE(has(lines, {"1 HUSB @I1@", "1 NOTE A family of his own"}));
  // The tree's records, and the header's submitter is the one kept.
  EXPECT_TRUE(has(lines, {"0 @S1@ SOUR", "1 TITL Parish book"}));
  EXPECT_TRUE(has(lines, {"0 @U1@ SUBM", "1 NAME Me"}));
  EXPECT_TRUE(has(lines, {"1 SUBM @U1@"}));
  EXPECT_FALSE(has(lines, {"0 @KINFOLIO@ SUBM"}));
}

TEST_F(ExportKeptTest, AChangedFieldGoesOutAsTheUserLeftIt) {
  // Renamed, and the birth place typed anew: the originals no longer apply,
  // and the old name's parts go with them.
  std::string references = kJohnsLines;
  const std::vector<std::string> lines = export_with(references, "Johnny SMITH");
  EXPECT_FALSE(has(lines, {"1 NAME John /SMITH/ Jr."}));
  EXPECT_FALSE(has(lines, {"2 GIVN John"}));
  EXPECT_TRUE(has(lines, {"1 NAME Johnny /SMITH/"}));
  EXPECT_TRUE(has(lines, {"1 OCCU Farmer"}));
}

TEST_F(ExportKeptTest, DamagedKeptLinesNeitherStopTheExportNorBreakItsGrammar) {
  const std::vector<std::string> lines = export_with(
      "\r\n|1\r\n_@FAM 99999999999999999999\r\n_1 DIV\r\n_@FAMS 77\r\n_2 NOTE x\r\n_@BIRT DATE\r\n_3 TIME 10:00\r\n"
      "_+ orphan continuation\r\n_=\r\n_=NAME\r\n_@\r\n_1 FAMC @#F999999,0@\r\n_1 FAMC @#F0,0@\r\n_5 DEEP line\r\n"
      "_1 NOTE @#I\r\n_0 @X@ SOUR\r\n_1 CHIL @#I70000@\r\n_~\\{ZZ}\r\nplain\r\n|\r\n");
  EXPECT_TRUE(has(lines, {"0 @I1@ INDI"}));
  EXPECT_TRUE(has(lines, {"0 TRLR"}));
}

}  // namespace
