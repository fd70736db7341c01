// The item number of a menu selection.
#include "shared/console/menu_selection.h"

#include <gtest/gtest.h>

namespace {

// Only leading digits count: X1 and -1 give 0, as do 0 and the empty field, while 1X and 01 both
// name item 1.
TEST(MenuItemNumber, LeadingDigitsOnly) {
  const struct {
    const char* field;
    int number;
  } cases[] = {{"1", 1},   {"01", 1}, {"1X", 1},  {"13", 13}, {"99", 99},
               {"0", 0},   {"", 0},   {"S", 0},   {"X1", 0},  {"-1", 0}};
  for (const auto& c : cases) EXPECT_EQ(menu_item_number(c.field), c.number) << c.field;
}

}  // namespace
