// KNFUTIL's full-screen menu, kept as a picture (text rows and attribute
// rows) and built into a character-and-attribute image on first use.
#pragma once

extern const char* const utilities_menu_text[25];   // what the screen shows
extern const char* const utilities_menu_attrs[25];  // one colour key per cell

// The menu image for show_module_banner: 25 x 80 (character, attribute) pairs.
const unsigned char* utilities_menu_image();
// Builds the image into `image` (4000 bytes); 0, or -1 when the picture is
// malformed (a row of the wrong width or an unknown glyph).
int build_utilities_menu(unsigned char* image);
