// The menu loop of the suite's full-screen menus. The three menus differ
// only in their tables: what happens around the drawing, the items, what
// follows an item, and what leaving means.
#include "shared/console/menu_runner.h"

#include "shared/console/menu_selection.h"
#include "shared/console/screen.h"
#include "shared/console/setup_screen.h"

namespace {

void prepare_redraw(MenuAfter after) {
  if (after == MenuAfter::kClearAndHome) clear_screen();
  if (after != MenuAfter::kRedraw) cursor_home();
}

const MenuItem* find_item(const MenuItem* items, int number) {
  for (const MenuItem* item = items; item != nullptr && item->number != 0; ++item) {
    if (item->number == number) return item;
  }
  return nullptr;
}

}  // namespace

int run_menu(const MenuDefinition& menu) {
  for (;;) {
    if (menu.before_drawing != nullptr) menu.before_drawing();
    show_module_banner(menu.image());
    if (menu.after_drawing != nullptr) menu.after_drawing();

    char field[MENU_SELECTION_SIZE] = "";
    int key = read_menu_selection(field);
    if (key == KEY_CODE_ESC || field[0] == 'Q') return menu.leave != nullptr ? menu.leave() : 0;
    if (field[0] == 'S') {
      run_setup();
      prepare_redraw(menu.after_other);
      continue;
    }
    const MenuItem* item = find_item(menu.items, menu_item_number(field));
    if (item == nullptr) {
      prepare_redraw(menu.after_other);
      continue;
    }
    int result = item->action();
    if (result != 0) return result;
    prepare_redraw(item->after);
  }
}
