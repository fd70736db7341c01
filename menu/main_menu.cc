// kinfolio's main menu.
//
// Each round reloads the configuration (a program that ran may have changed
// the current tree or the destination), draws the menu with the suite's
// banner and reads a selection with the line editor, the same way the
// program menus do: an empty or blank entry is asked again without a redraw,
// lower-case letters count as upper case, "01" is item 1.
#include "menu/main_menu.h"

#include "menu/family_records.h"
#include "menu/follow_up.h"
#include "menu/menu_screen.h"
#include "shared/console/menu_selection.h"
#include "shared/console/screen.h"
#include "shared/console/setup_screen.h"
#include "shared/data/configuration.h"
#include "shared/data/name_lookup.h"

int run_main_menu() {
  for (;;) {
    load_configuration();
    release_name_cache();
    show_module_banner(main_menu_image());

    char field[MENU_SELECTION_SIZE] = "";
    int key = read_menu_selection(field);
    if (key == KEY_CODE_ESC || field[0] == 'Q') return 0;
    if (field[0] == 'S') {
      run_setup();
      continue;
    }
    int result = 0;
    switch (menu_item_number(field)) {
      case 1:
        result = run_job("knfaddr", nullptr);
        break;
      case 2:
        result = run_job("knfutil", nullptr);
        break;
      case 3:
        run_family_records();
        break;
      default:
        break;  // no such item: the menu is drawn again
    }
    if (result != 0) return result;
  }
}
