// The selection field of the suite's full-screen menus: two characters typed
// at column 48, row 22, upper-cased while typed.
#pragma once

constexpr int MENU_SELECTION_SIZE = 3;  // two characters

// Edits an empty selection field until its first character is printable
// ASCII (not absent, a blank, a control character or 128 and above) or ESC
// ends the edit. Nothing is redrawn in between. Returns the key that ended
// the last edit (0 for ENTER); `field` holds what was typed.
int read_menu_selection(char* field);

// The decimal number at the start of the field ("01" is 1, "3X" is 3); 0
// when it starts with no digit.
int menu_item_number(const char* field);
