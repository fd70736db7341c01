// The bar keys of the list windows: each key's move, kept within the list.
#include "shared/console/list_window.h"

#include <gtest/gtest.h>

#include "shared/console/screen.h"

namespace {

TEST(ListWindow, TheBarKeysMoveWithinTheList) {
  const struct {
    int key;
    int from;
    int to;
  } cases[] = {
      {KEY_CODE_DOWN, 3, 4},  {KEY_CODE_DOWN, 9, 9},  {KEY_CODE_UP, 3, 2},   {KEY_CODE_UP, 0, 0},
      {KEY_CODE_PGDN, 3, 7},  {KEY_CODE_PGDN, 8, 9},  {KEY_CODE_PGUP, 6, 2}, {KEY_CODE_PGUP, 2, 0},
      {KEY_CODE_HOME, 6, 0},  {KEY_CODE_END, 2, 9},
  };
  for (const auto& c : cases) {
    int selected = c.from;
    EXPECT_TRUE(move_list_bar(c.key, &selected, 9, 4));
    EXPECT_EQ(selected, c.to) << "key " << c.key << " from " << c.from;
  }
  int selected = 0;
  EXPECT_TRUE(move_list_bar(KEY_CODE_DOWN, &selected, -1, 4));  // an empty list
  EXPECT_EQ(selected, 0);
  EXPECT_FALSE(move_list_bar(KEY_CODE_ENTER, &selected, 9, 4));
}

}  // namespace
