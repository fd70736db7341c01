// The MISCELLANEOUS UTILITIES menu screen.
//
// The same frame, box and shadow as the address book menu, with thirteen
// items in two columns. The item numbers and the letters S and Q take the
// box's bright white; the descriptions are light grey. The banner stamps the
// version, tree and destination on rows 4 and 5; the selection is typed at
// columns 48-49 of row 22.
#include "utilities/menu_screen.h"

#include "shared/console/screen_picture.h"

// Colour keys: f frame, g grey label band, b box, t item text, r title bar,
// s shadow, i input field, k blank bottom row.
static const PictureColour kColours[] = {
    {'f', 0x71}, {'g', 0x70}, {'b', 0x1F}, {'t', 0x17},
    {'r', 0x4F}, {'s', 0x7F}, {'i', 0x40}, {'k', 0x0F},
};

const char* const utilities_menu_text[25] = {
    "█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█",
    "█                                                                              █",
    "█                                   KINFOLIO                                   █",
    "█                                                                              █",
    "█                                                                              █",
    "█              ╔════════════════════════════════════════════════╗              █",
    "█              ║            MISCELLANEOUS UTILITIES             ║              █",
    "█              ╠════════════════════════════════════════════════╣              █",
    "█              ║                                                ║              █",
    "█              ║  1 COMBINE FILES         2 SPLIT FILES         ║              █",
    "█              ║  3 SEARCH FILES          4 FIND RELATIONSHIPS  ║              █",
    "█              ║  5 IMPORT GEDCOM FILE    6 EXPORT GEDCOM FILE  ║              █",
    "█              ║  7 CONVERT DATES         8 CONVERT NAMES       ║              █",
    "█              ║  9 EXPORT BIOGRAPHIES   10 IMPORT BIOGRAPHIES  ║              █",
    "█              ║ 11 UPDATE BIRTH DATES   12 REDUNDANT ENTRIES   ║              █",
    "█              ║ 13 UPDATE SEX FLAGS                            ║              █",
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

const char* const utilities_menu_attrs[25] = {
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffggggggggggggggggggggffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbtttttttttttttbbbbbbbbbbbtttttttttttbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbttttttttttttbbbbbbbbbbbbttttttttttttttttttbbbssssssssssssssf",
    "fffffffffffffffbbbbbttttttttttttttttttbbbbbbttttttttttttttttttbbbssssssssssssssf",
    "fffffffffffffffbbbbbtttttttttttttbbbbbbbbbbbtttttttttttttbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbttttttttttttttttttbbbbbbttttttttttttttttttbbbssssssssssssssf",
    "fffffffffffffffbbbbbttttttttttttttttttbbbbbbtttttttttttttttttbbbbssssssssssssssf",
    "fffffffffffffffbbbbbttttttttttttttttbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbttttttttttttbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbtttttttttttttttttttbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffgggggggggggggggggiigffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
};

int build_utilities_menu(unsigned char* image) {
  return build_screen_picture(utilities_menu_text, utilities_menu_attrs, 25, kColours,
                              sizeof kColours / sizeof kColours[0], image);
}

const unsigned char* utilities_menu_image() {
  static unsigned char image[25 * 80 * 2];
  static bool built = false;
  if (!built) {
    build_utilities_menu(image);
    built = true;
  }
  return image;
}
