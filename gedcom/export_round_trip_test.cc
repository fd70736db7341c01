// A tree with letters of the PC character set, exported and imported again:
// the new tree holds the same bytes.
#include "gedcom/export_test_support.h"
#include "gedcom/import_gedcom.h"

namespace {

// The bytes above 127 in these strings are code page 437 letters. They must go out as UTF-8 and
// come back unchanged.
TEST_F(ExportTest, PcLettersComeBackFromTheImport) {
  std::snprintf(item_headings[1], sizeof item_headings[1], "%s", "M\x90TIER");
  const std::string names =
      "Ren\x82 ANDR\x90|1|3 MAR 1850|\r\n"
      "Zo\x89 M\x81LLER|2|5 APR 1852|\r\n"
      "Fran\x87ois ANDR\x90|3|1 JUN 1875|\r\n";
  put("TREE.NAM", names);
  put_genealogy({
      {.number = "1", .sex = "M", .marriages = {{"2", "Z\x81rich", "1 JUN 1874"}},
       .birth_date = "3 MAR 1850", .birth_place = "Orl\x82" "ans", .misc = {"", "Ma\x87on"}},
      {.number = "2", .sex = "F", .marriages = {{"1", "Z\x81rich", "1 JUN 1874"}},
       .birth_date = "5 APR 1852"},
      {.number = "3", .sex = "M", .father = "1", .mother = "2", .birth_date = "1 JUN 1875"},
  });
  // "|1" opens the biography block of person 1, and a line holding "|" alone closes it.
  put("TREE.BIO", "\r\n|1\r\nN\x82 \x85 Orl\x82" "ans, \x82t\x82 1850.\r\n|\r\n");
  export_tree();
  // The header must declare UTF-8, since names and notes leave converted from code page 437.
  ASSERT_NE(get("OUT.GED").find("1 CHAR UTF-8\r\n"), std::string::npos);

  // The import writes NEW's files, which are compared byte for byte with the tree's own.
  ASSERT_EQ(run_gedcom_import("OUT.GED", "NEW"), 0);
  EXPECT_EQ(get("NEW.NAM"), names);
  EXPECT_EQ(get("NEW.BIO"), get("TREE.BIO"));
  EXPECT_EQ(get("NEW.GEN"), get("TREE.GEN"));
  // The item heading must hold the same bytes after the import.
  EXPECT_EQ(item_headings[1], std::string("M\x90TIER"));
}

}  // namespace
