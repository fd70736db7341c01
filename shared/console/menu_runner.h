// The full-screen menus of the suite (kinfolio, knfaddr, knfutil) run by one
// loop from a table: each round draws the menu, reads a selection, and runs
// the item whose number was typed, S (setup) or Q and ESC (leave).
//
// Adding an item to a menu is one row in its table:
//   {number, action, after}
// where `action` runs the item and returns 0 to come back to the menu, or
// the exit code the menu is to end with (a follow-up code), and `after`
// says how the screen is prepared before the menu is drawn again.
#pragma once

// What is done after an item that comes back, before the menu is redrawn.
enum class MenuAfter {
  kRedraw,          // nothing: the menu image covers the whole screen
  kHome,            // cursor_home
  kClearAndHome,    // clear_screen, then cursor_home
};

struct MenuItem {
  int number;          // as typed ("01" and "1X" are 1); 0 ends a table
  int (*action)();     // 0: back to the menu; otherwise the menu's result
  MenuAfter after;
};

struct MenuDefinition {
  // The full-screen image drawn with show_module_banner.
  const unsigned char* (*image)();
  // Before the menu is drawn each round (release caches, reload the
  // configuration); may be nullptr.
  void (*before_drawing)();
  // After it is drawn, before the selection is read (reset the print
  // state); may be nullptr.
  void (*after_drawing)();
  const MenuItem* items;  // ended by a row with number 0
  // After setup (S) and after a number that names no item.
  MenuAfter after_other;
  // Q or ESC: the closing steps and the menu's result; nullptr gives 0.
  int (*leave)();
};

// Runs the menu until Q, ESC or an item that ends it; returns the result.
int run_menu(const MenuDefinition& menu);
