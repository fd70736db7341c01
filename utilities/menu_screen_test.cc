// The MISCELLANEOUS UTILITIES menu picture against its layout.
#include "utilities/menu_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/console/image_test_support.h"

namespace {

// Each test gets a freshly built image; a picture that build_utilities_menu rejects fails at SetUp
// before any cell is read.
class UtilitiesMenuImage : public ::testing::Test, public ScreenImageCells {
 protected:
  void SetUp() override { ASSERT_EQ(build_utilities_menu(image_), 0); }
};

// Positions are 1-based column and row: the title's 12 blanks put it at column 29, so the box
// interior starts at column 17, and "1 COMBINE FILES", two blanks into its row, sits at column 19.
TEST_F(UtilitiesMenuImage, ItemsStandInTheirColumns) {
  const struct {
    int column, row;
    const char* text;
  } cases[] = {
      {29, 7, "MISCELLANEOUS UTILITIES"},
      {19, 10, "1 COMBINE FILES"},       {43, 10, "2 SPLIT FILES"},
      {19, 11, "3 SEARCH FILES"},        {43, 11, "4 FIND RELATIONSHIPS"},
      {19, 12, "5 IMPORT GEDCOM FILE"},  {43, 12, "6 EXPORT GEDCOM FILE"},
      {19, 13, "7 CONVERT DATES"},       {43, 13, "8 CONVERT NAMES"},
      {19, 14, "9 EXPORT BIOGRAPHIES"},  {42, 14, "10 IMPORT BIOGRAPHIES"},
      {18, 15, "11 UPDATE BIRTH DATES"}, {42, 15, "12 REDUNDANT ENTRIES"},
      {18, 16, "13 UPDATE SEX FLAGS"},   {34, 18, "S CHANGE SETUP"},
      {30, 19, "Q RETURN TO MAIN MENU"}, {31, 22, "ENTER SELECTION:"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(c.column, c.row, static_cast<int>(std::string(c.text).size())), c.text);
  }
}

// On the item rows b shows as 0x1F and t as 0x17: column 19 of row 10 is the "1" (b), column 21
// the "C" (t); {1, 25} checks the grey bottom row.
TEST_F(UtilitiesMenuImage, NumbersBrightDescriptionsGrey) {
  const struct {
    int column, row;
    unsigned char attr;
  } colours[] = {
      {19, 10, 0x1F}, {21, 10, 0x17}, {42, 14, 0x1F}, {43, 14, 0x1F}, {45, 14, 0x17},
      {34, 18, 0x1F}, {36, 18, 0x17}, {30, 19, 0x1F}, {32, 19, 0x17}, {20, 10, 0x1F},
      {18, 7, 0x4F},  {63, 7, 0x4F},  {66, 6, 0x7F},  {48, 22, 0x40}, {1, 25, 0x07},
      {31, 3, 0x70},  {2, 2, 0x71},
  };
  // Index 1 of a cell is its attribute byte.
  for (const auto& c : colours) {
    EXPECT_EQ(cell(c.column, c.row)[1], c.attr) << c.column << "," << c.row;
  }
}

}  // namespace
