// The main menu of kinfolio: the inside of its box kept as a picture in the
// frame, box and colours of the menus of the programs it starts
// (screen_picture.h).
#pragma once

// The menu image for show_module_banner: 25 x 80 (character, attribute) pairs.
const unsigned char* main_menu_image();
// Builds the image into `image` (4000 bytes); 0, or -1 when malformed.
int build_main_menu(unsigned char* image);
