// The ADDRESS BOOK menu picture against its layout: texts at their columns,
// the colours of the frame, box, title bar, shadow and input field.
#include "addrbook/menu_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/console/image_test_support.h"

namespace {

// Cells are addressed by column 1-80 and row 1-25, as the corner cases below use them, in the
// image_ that SetUp builds.
class AddressBookMenuImage : public ::testing::Test, public ScreenImageCells {
 protected:
  // The ASSERT ends each test at once when build_address_book_menu returns -1, so no test reads a
  // half-built image.
  void SetUp() override { ASSERT_EQ(build_address_book_menu(image_), 0); }
};

// The columns follow from the picture: the box's inside starts at column 17, so an item row's five
// leading spaces put its text at 22, and the title's eighteen put it at 35.
TEST_F(AddressBookMenuImage, TextsStandWhereTheMenuPutsThem) {
  const struct {
    int column, row;
    const char* text;
  } cases[] = {
      {37, 3, "KINFOLIO"},
      {35, 7, "ADDRESS BOOK"},
      {22, 10, "1 EDIT ADDRESS BOOK"},
      {22, 11, "2 PRINT INDIVIDUAL ADDRESS LABELS"},
      {22, 12, "3 PRINT MULTIPLE ADDRESS LABELS"},
      {22, 13, "4 PRINT ADDRESS BOOK"},
      {34, 18, "S CHANGE SETUP"},
      {30, 19, "Q RETURN TO MAIN MENU"},
      {31, 22, "ENTER SELECTION:"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(c.column, c.row, static_cast<int>(std::string(c.text).size())), c.text);
  }
}

TEST_F(AddressBookMenuImage, FrameBoxAndColours) {
  EXPECT_EQ(cell(1, 1)[0], 0xDB);
  EXPECT_EQ(cell(40, 1)[0], 0xDF);
  EXPECT_EQ(cell(40, 24)[0], 0xDC);
  EXPECT_EQ(cell(80, 12)[0], 0xDB);
  EXPECT_EQ(cell(16, 6)[0], 0xC9);
  EXPECT_EQ(cell(65, 20)[0], 0xBC);
  EXPECT_EQ(cell(16, 8)[0], 0xCC);
  EXPECT_EQ(cell(16, 17)[0], 0xC7);
  EXPECT_EQ(cell(65, 17)[0], 0xB6);
  const struct {
    int column, row;
    unsigned char attr;
  } colours[] = {
      {1, 1, 0x71},  {10, 12, 0x71}, {31, 3, 0x70},  {50, 3, 0x70},  {30, 3, 0x71},
      {16, 6, 0x1F}, {17, 9, 0x1F},  {18, 7, 0x4F},  {63, 7, 0x4F},  {17, 7, 0x1F},
      {64, 7, 0x1F}, {22, 10, 0x17}, {66, 6, 0x7F},  {79, 20, 0x7F}, {80, 20, 0x71},
      {48, 22, 0x40}, {49, 22, 0x40}, {31, 22, 0x70}, {47, 22, 0x70}, {1, 25, 0x0F},
      {80, 25, 0x0F},
  };
  // Index 1 of a cell is its attribute byte and index 0 its character.
  for (const auto& c : colours) {
    EXPECT_EQ(cell(c.column, c.row)[1], c.attr) << c.column << "," << c.row;
  }
  // Column 66 lies just right of the box corner at column 65.
  EXPECT_EQ(cell(66, 12)[0], ' ');
}

}  // namespace
