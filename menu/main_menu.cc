// kinfolio's main menu.
//
// Each round reloads the configuration (a program that ran may have changed
// the current tree or the destination), draws the menu with the suite's
// banner and reads a selection with the line editor, the same way the
// program menus do (shared/console/menu_runner.h): an empty or blank entry
// is asked again without a redraw, lower-case letters count as upper case,
// "01" is item 1.
#include "menu/main_menu.h"

#include "family/tree_check.h"
#include "family/merge_window.h"
#include "family/web_site.h"
#include "menu/family_records.h"
#include "menu/follow_up.h"
#include "menu/menu_screen.h"
#include "menu/undo_window.h"
#include "shared/console/menu_runner.h"
#include "shared/console/screen.h"
#include "shared/data/configuration.h"
#include "shared/data/name_lookup.h"
#include "shared/data/tree_lock.h"
#include "shared/data/trees.h"

namespace {

constexpr int kStatusRow = 25;
constexpr unsigned char kStatusAttr = 0x0E;  // yellow on black, below the frame

// Menu items; each returns 0 to come back to the menu, or the code kinfolio
// ends with (254: the key script ran out in a program it started).
int address_book() { return run_job("knfaddr", nullptr); }
int utilities() { return run_job("knfutil", nullptr); }
int family_records() {
  run_family_records();
  return 0;
}
int tree_check() {
  run_tree_check();
  return 0;
}
int merge_persons() {
  run_merge_persons();
  return 0;
}
int web_site() {
  run_web_site();
  return 0;
}
int undo_changes_item() {
  run_undo_window();
  return 0;
}

// One row per menu item: number, action, what follows it.
constexpr MenuItem kItems[] = {
    {1, address_book, MenuAfter::kRedraw},
    {2, utilities, MenuAfter::kRedraw},
    {3, family_records, MenuAfter::kRedraw},
    {4, tree_check, MenuAfter::kRedraw},
    {5, merge_persons, MenuAfter::kRedraw},
    {6, web_site, MenuAfter::kRedraw},
    {7, undo_changes_item, MenuAfter::kRedraw},
    {0, nullptr, MenuAfter::kRedraw},
};

void before_drawing() {
  load_configuration();
  release_name_cache();
}

// kinfolio holds the current tree's lock for itself and the programs it
// starts; one of them may have made another tree the current one. A first
// start in a folder without a tree says so on the status line, and how a
// tree is made: setup names it, adding persons makes its files.
void after_drawing() {
  follow_current_tree();
  if (!first_start_without_tree()) return;
  static const char kNoTree[] = "NO FAMILY TREE IN THIS FOLDER YET: PRESS S TO START A NEW TREE";
  set_text_attribute(map_attribute(kStatusAttr));
  goto_xy((SCREEN_COLUMNS - static_cast<int>(sizeof kNoTree - 1)) / 2 + 1, kStatusRow);
  console_write(kNoTree);
}

constexpr MenuDefinition kMenu = {
    main_menu_image, before_drawing, after_drawing, kItems, MenuAfter::kRedraw, nullptr,
};

}  // namespace

int run_main_menu() { return run_menu(kMenu); }
