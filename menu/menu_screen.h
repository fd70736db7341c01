// The main menu of kinfolio, kept as a picture (text rows and attribute rows)
// in the same frame, box and colours as the menus of the programs it starts.
#pragma once

extern const char* const main_menu_text[25];   // what the screen shows
extern const char* const main_menu_attrs[25];  // one colour key per cell

// The menu image for show_module_banner: 25 x 80 (character, attribute) pairs.
const unsigned char* main_menu_image();
// Builds the image into `image` (4000 bytes); 0, or -1 when malformed.
int build_main_menu(unsigned char* image);
