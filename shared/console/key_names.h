// The names of keys, one table for the whole suite: key scripts
// (KINFOLIO_KEYS), the terminal backend and the tests' key lists all spell
// keys with these names and get the same PC key (character, scan code).
//
// Names: ENTER, ESC, TAB, BKSP, SPACE, UP, DOWN, LEFT, RIGHT, HOME, END,
// PGUP, PGDN, INS, DEL, CTRL-HOME, CTRL-END, CTRL-LEFT, CTRL-RIGHT,
// SHIFT-TAB, F1 ... F12, CTRL-A ... CTRL-Z, ALT-A ... ALT-Z; in any case.
#pragma once

#include <string>

#include "shared/console/backend.h"

// The key `name` names; false when it names none.
bool key_from_name(const std::string& name, BiosKey* key);
// The key `name` names; {0, SCAN_CODE_UNKNOWN} when it names none.
BiosKey named_key(const char* name);
// PC scan code of a letter key ('A'-'Z' or 'a'-'z'); SCAN_CODE_UNKNOWN for
// any other character.
int letter_scan_code(int letter);
