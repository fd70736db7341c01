// The ADDRESS BOOK menu screen.
//
// The frame fills the screen in blue on light grey; a blue double-line box
// holds the title bar and the items; a shadow band of grey blanks sits to its
// right. The version, the tree and the destination are stamped on rows 4 and
// 5 by show_module_banner, and the selection is typed at columns 48-49 of
// row 22.
#include "addrbook/menu_screen.h"

#include "shared/console/screen_picture.h"

// Colour keys: f frame, g grey label band, b box, t item text, r title bar,
// s shadow, i input field, k blank bottom row.
static const PictureColour kColours[] = {
    {'f', 0x71}, {'g', 0x70}, {'b', 0x1F}, {'t', 0x17},
    {'r', 0x4F}, {'s', 0x7F}, {'i', 0x40}, {'k', 0x0F},
};

const char* const address_book_menu_text[25] = {
    "█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█",
    "█                                                                              █",
    "█                                   KINFOLIO                                   █",
    "█                                                                              █",
    "█                                                                              █",
    "█              ╔════════════════════════════════════════════════╗              █",
    "█              ║                  ADDRESS BOOK                  ║              █",
    "█              ╠════════════════════════════════════════════════╣              █",
    "█              ║                                                ║              █",
    "█              ║     1 EDIT ADDRESS BOOK                        ║              █",
    "█              ║     2 PRINT INDIVIDUAL ADDRESS LABELS          ║              █",
    "█              ║     3 PRINT MULTIPLE ADDRESS LABELS            ║              █",
    "█              ║     4 PRINT ADDRESS BOOK                       ║              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ╟────────────────────────────────────────────────╢              █",
    "█              ║                 S CHANGE SETUP                 ║              █",
    "█              ║             Q RETURN TO MAIN MENU              ║              █",
    "█              ╚════════════════════════════════════════════════╝              █",
    "█                                                                              █",
    "█                             ENTER SELECTION:                                 █",
    "█                                                                              █",
    "█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█",
    "                                                                                ",
};

const char* const address_book_menu_attrs[25] = {
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffggggggggggggggggggggffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbtttttttttttttttttttbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbtttttttttttttttttttttttttttttttttbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbtttttttttttttttttttttttttttttttbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbttttttttttttttttttttbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbttttttttttttttbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbtttttttttttttttttttttbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffgggggggggggggggggiigffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
};

int build_address_book_menu(unsigned char* image) {
  return build_screen_picture(address_book_menu_text, address_book_menu_attrs, 25, kColours,
                              sizeof kColours / sizeof kColours[0], image);
}

const unsigned char* address_book_menu_image() {
  static unsigned char image[25 * 80 * 2];
  static bool built = false;
  if (!built) {
    build_address_book_menu(image);
    built = true;
  }
  return image;
}
