// The list of existing trees on the top rows of the setup screen.
#include <cstdio>
#include <string>

#include "shared/console/screen_test_support.h"
#include "shared/data/trees.h"

namespace {

using namespace knf_test;

// Checks list_existing_trees against the screen: the heading on row 3, names without their
// extension six to a row from column 12, and a return value of the row just below the last list
// row used. Each test makes empty files with put, so only the names it creates are listed, and the
// overflow cases pin the 24-place room of rows 5 to 8.
class TreeListTest : public ScreenTest {
 protected:
  void make_trees(int count) {
    for (int i = 0; i < count; ++i) {
      char name[24];
      // The two-digit number keeps every name at six characters, well inside its ten-column place.
      snprintf(name, sizeof name, "TREE%02d.NAM", i);
      put(name, "");
    }
  }
};

TEST_F(TreeListTest, NoTreesShowsTheHeadingOnly) {
  put("NOTES.TXT", "");
  EXPECT_EQ(list_existing_trees(), 5);
  EXPECT_EQ(screen_row(3), "          Existing KINFOLIO data files...");
  EXPECT_EQ(screen_row(5), "");
  EXPECT_EQ(screen_cells[2][10].attr, 0x1F);
}

TEST_F(TreeListTest, SixNamesToARowFromColumnTwelve) {
  make_trees(7);
  put("lower.nam", "");
  EXPECT_EQ(list_existing_trees(), 7);
  EXPECT_EQ(screen_row(5),
            "           TREE00    TREE01    TREE02    TREE03    TREE04    TREE05");
  EXPECT_EQ(screen_row(6), "           TREE06    lower");
  EXPECT_EQ(screen_row(7), "");
}

TEST_F(TreeListTest, MoreThanFitsEndsWithAMarkerAboveTheSetupFields) {
  const int counts[] = {24, 25, 40};
  for (int count : counts) {
    clear_screen();
    make_trees(count);
    for (int row = 9; row <= 10; ++row) put_cell(1, row, '#', 0x07);
    // 24 names fill rows 5 to 8 exactly; 25 or 40 show 23 names and "..." in the 24th place, so
    // the next row is 9 in every case.
    EXPECT_EQ(list_existing_trees(), 9) << count;
    EXPECT_EQ(screen_row(5).substr(11, 6), "TREE00") << count;
    const std::string last = screen_row(8);
    if (count == 24) {
      EXPECT_EQ(last.substr(61), "TREE23") << count;
    } else {
      EXPECT_EQ(last.substr(51), "TREE22    ...") << count;
    }
    EXPECT_EQ(screen_row(9), "#") << count;  // the rows below are untouched
  }
}

TEST_F(TreeListTest, MonochromeHeading) {
  snprintf(monochrome, sizeof monochrome, "%s", "Y");
  list_existing_trees();
  EXPECT_EQ(screen_cells[2][10].attr, 0x07);
}

TEST_F(TreeListTest, TreesAreLookedForBesideTheBaseName) {
  std::filesystem::create_directory("FAMILY");
  put("FAMILY/JONES.NAM", "");
  put("HERE.NAM", "");
  // Only FAMILY, the directory of the base name, is searched, so HERE.NAM is left out and the
  // single name gives row 6.
  set_base_name("FAMILY\\JONES");
  EXPECT_EQ(list_existing_trees(), 6);
  EXPECT_EQ(screen_row(5), "           JONES");
}

}  // namespace
