// The menu loop from a table: items that come back and items that end the
// menu, numbers that name nothing, and leaving with Q or ESC.
#include "shared/console/menu_runner.h"

#include <gtest/gtest.h>

#include "shared/console/program.h"
#include "shared/console/screen.h"

namespace {

int rounds = 0;      // times the menu was about to be drawn
int first_runs = 0;  // times item 1 ran

const unsigned char* blank_image() {
  static unsigned char image[SCREEN_ROWS * SCREEN_COLUMNS * 2] = {};
  return image;
}
void count_round() { ++rounds; }
int come_back() {
  ++first_runs;
  goto_xy(30, 12);  // somewhere an item leaves the cursor
  return 0;
}
int end_with_42() { return 42; }
int leave_with_7() { return 7; }

constexpr MenuItem kItems[] = {
    {1, come_back, MenuAfter::kHome},
    {2, end_with_42, MenuAfter::kRedraw},
    {0, nullptr, MenuAfter::kRedraw},
};

MenuDefinition menu(int (*leave)()) {
  return MenuDefinition{blank_image, count_round, nullptr, kItems, MenuAfter::kRedraw, leave};
}

TEST(MenuRunnerTest, ItemsComeBackOrEndTheMenu) {
  struct Case {
    const char* keys;
    int (*leave)();
    int result;
    int rounds;
    int first_runs;
  } cases[] = {
      {"\"2\" ENTER", nullptr, 42, 1, 0},
      {"\"1\" ENTER \"01\" ENTER \"1x\" ENTER \"2\" ENTER", nullptr, 42, 4, 3},
      {"\"9\" ENTER \"0\" ENTER \"x\" ENTER \"q\" ENTER", nullptr, 0, 4, 0},  // no such items
      {"ENTER \" \" ENTER ESC", leave_with_7, 7, 1, 0},  // asked again without a redraw
      {"\"1\" ENTER \"Q\" ENTER", leave_with_7, 7, 2, 1},
  };
  for (const auto& c : cases) {
    rounds = 0;
    first_runs = 0;
    ASSERT_EQ(use_key_script(c.keys), 0);
    EXPECT_EQ(run_menu(menu(c.leave)), c.result) << c.keys;
    EXPECT_EQ(rounds, c.rounds) << c.keys;
    EXPECT_EQ(first_runs, c.first_runs) << c.keys;
  }
}

}  // namespace
