// kinfolio's main menu: starts the address book and the utilities, runs the
// setup screen, and ends the suite.
#pragma once

// Runs the menu until Q or ESC (returns 0), or until the key script is used
// up inside a program it started (returns 254).
int run_main_menu();
