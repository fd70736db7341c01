// The MAIN MENU screen of kinfolio.
//
// The frame, the blue box with its red title bar, the shadow band and the
// selection row are those of the program menus, so the suite looks like one
// program as the user moves between its menus. The banner stamps the
// version, the current tree and the printout destination on rows 4 and 5.
#include "menu/menu_screen.h"

#include "shared/console/screen_picture.h"

// Colour keys: f frame, g grey label band, b box, t item text, r title bar,
// s shadow, i input field, k blank bottom row.
static const PictureColour kColours[] = {
    {'f', 0x71}, {'g', 0x70}, {'b', 0x1F}, {'t', 0x17},
    {'r', 0x4F}, {'s', 0x7F}, {'i', 0x40}, {'k', 0x0F},
};

const char* const main_menu_text[25] = {
    "█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█",
    "█                                                                              █",
    "█                                   KINFOLIO                                   █",
    "█                                                                              █",
    "█                                                                              █",
    "█              ╔════════════════════════════════════════════════╗              █",
    "█              ║                   MAIN MENU                    ║              █",
    "█              ╠════════════════════════════════════════════════╣              █",
    "█              ║                                                ║              █",
    "█              ║     1 ADDRESS BOOK                             ║              █",
    "█              ║     2 UTILITIES                                ║              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ╟────────────────────────────────────────────────╢              █",
    "█              ║                 S CHANGE SETUP                 ║              █",
    "█              ║                     Q QUIT                     ║              █",
    "█              ╚════════════════════════════════════════════════╝              █",
    "█                                                                              █",
    "█                             ENTER SELECTION:                                 █",
    "█                                                                              █",
    "█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█",
    "                                                                                ",
};

const char* const main_menu_attrs[25] = {
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffggggggggggggggggggggffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbttttttttttttbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbtttttttttbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbttttttttttttbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbttttbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffgggggggggggggggggiigffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
};

int build_main_menu(unsigned char* image) {
  return build_screen_picture(main_menu_text, main_menu_attrs, 25, kColours,
                              sizeof kColours / sizeof kColours[0], image);
}

const unsigned char* main_menu_image() {
  static unsigned char image[25 * 80 * 2];
  static bool built = false;
  if (!built) {
    build_main_menu(image);
    built = true;
  }
  return image;
}
