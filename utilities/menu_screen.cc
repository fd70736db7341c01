// The MISCELLANEOUS UTILITIES menu screen.
//
// The frame, box and shadow of the program menus (screen_picture.h), with
// thirteen items in two columns. The item numbers and the letters S and Q
// take the box's bright white; the descriptions are light grey. The banner
// stamps the version, tree and destination on rows 4 and 5; the selection is
// typed at columns 48-49 of row 22.
#include "utilities/menu_screen.h"

#include "shared/console/screen_picture.h"

// Inside the box, between its side lines; colour keys t item text, b box.
static const MenuBoxPicture kBox = {
    // title, row 7
    "            MISCELLANEOUS UTILITIES             ",
    // items, rows 10-16
    {
        "  1 COMBINE FILES         2 SPLIT FILES         ",
        "  3 SEARCH FILES          4 FIND RELATIONSHIPS  ",
        "  5 IMPORT GEDCOM FILE    6 EXPORT GEDCOM FILE  ",
        "  7 CONVERT DATES         8 CONVERT NAMES       ",
        "  9 EXPORT BIOGRAPHIES   10 IMPORT BIOGRAPHIES  ",
        " 11 UPDATE BIRTH DATES   12 REDUNDANT ENTRIES   ",
        " 13 UPDATE SEX FLAGS                            ",
    },
    // their colours
    {
        "bbbbtttttttttttttbbbbbbbbbbbtttttttttttbbbbbbbbb",
        "bbbbttttttttttttbbbbbbbbbbbbttttttttttttttttttbb",
        "bbbbttttttttttttttttttbbbbbbttttttttttttttttttbb",
        "bbbbtttttttttttttbbbbbbbbbbbtttttttttttttbbbbbbb",
        "bbbbttttttttttttttttttbbbbbbttttttttttttttttttbb",
        "bbbbttttttttttttttttttbbbbbbtttttttttttttttttbbb",
        "bbbbttttttttttttttttbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    },
    // choices, rows 18-19
    {
        "                 S CHANGE SETUP                 ",
        "             Q RETURN TO MAIN MENU              ",
    },
    // their colours
    {
        "bbbbbbbbbbbbbbbbbbbttttttttttttbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbtttttttttttttttttttbbbbbbbbbbbbbb",
    },
};

// Row 25 of this menu is light grey on black (the address book's is bright).
constexpr unsigned char kBottomRowAttribute = 0x07;

int build_utilities_menu(unsigned char* image) {
  int result = build_menu_picture(kBox, image);
  for (int column = 0; column < 80; ++column) image[(24 * 80 + column) * 2 + 1] = kBottomRowAttribute;
  return result;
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
