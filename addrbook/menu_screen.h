// KNFADDR's full-screen menu: the inside of its box kept as a picture in
// the menu frame (screen_picture.h), built into a character-and-attribute
// image on first use.
#pragma once

// The menu image for show_module_banner: 25 x 80 (character, attribute) pairs.
const unsigned char* address_book_menu_image();
// Builds the image into `image` (4000 bytes); 0, or -1 when the picture is
// malformed (a row of the wrong width or an unknown glyph).
int build_address_book_menu(unsigned char* image);
