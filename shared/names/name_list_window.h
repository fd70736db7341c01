// The scrolling name list window: find, edit, add, delete, sort, flags, select.
#pragma once

// Opens at the person found by `find_text` (a number or words; "" opens at
// the top); returns the number selected with F10, or 0.
unsigned name_list_window(const char* find_text);
