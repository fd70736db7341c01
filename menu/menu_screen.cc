// The MAIN MENU screen of kinfolio.
//
// The frame, the blue box with its red title bar, the shadow band and the
// selection row are those of the program menus (screen_picture.h), so the
// suite looks like one program as the user moves between its menus. The
// banner stamps the version, the current tree and the printout destination
// on rows 4 and 5.
#include "menu/menu_screen.h"

#include "shared/console/screen_picture.h"

// Inside the box, between its side lines; colour keys t item text, b box.
static const MenuBoxPicture kBox = {
    // title, row 7
    "                   MAIN MENU                    ",
    // items, rows 10-16
    {
        "     1 ADDRESS BOOK                             ",
        "     2 UTILITIES                                ",
        "     3 FAMILY RECORDS                           ",
        "     4 TREE CHECK                               ",
        "     5 MERGE PERSONS                            ",
        "     6 WEB SITE                                 ",
        "     7 UNDO CHANGES                             ",
    },
    // their colours
    {
        "bbbbbbbttttttttttttbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbtttttttttbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbttttttttttttttbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbttttttttttbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbtttttttttttttbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbttttttttttbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbttttttttttttbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    },
    // choices, rows 18-19
    {
        "                 S CHANGE SETUP                 ",
        "                     Q QUIT                     ",
    },
    // their colours
    {
        "bbbbbbbbbbbbbbbbbbbttttttttttttbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbbbttttbbbbbbbbbbbbbbbbbbbbb",
    },
};

int build_main_menu(unsigned char* image) { return build_menu_picture(kBox, image); }

const unsigned char* main_menu_image() {
  static unsigned char image[25 * 80 * 2];
  static bool built = false;
  if (!built) {
    build_main_menu(image);
    built = true;
  }
  return image;
}
