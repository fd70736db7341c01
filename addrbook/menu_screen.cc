// The ADDRESS BOOK menu screen.
//
// The frame, box and shadow of the program menus (screen_picture.h) with the
// address book's four items. The version, the tree and the destination are
// stamped on rows 4 and 5 by show_module_banner, and the selection is typed
// at columns 48-49 of row 22.
#include "addrbook/menu_screen.h"

#include "shared/console/screen_picture.h"

// Inside the box, between its side lines; colour keys t item text, b box.
static const MenuBoxPicture kBox = {
    // title, row 7
    "                  ADDRESS BOOK                  ",
    // items, rows 10-16
    {
        "     1 EDIT ADDRESS BOOK                        ",
        "     2 PRINT INDIVIDUAL ADDRESS LABELS          ",
        "     3 PRINT MULTIPLE ADDRESS LABELS            ",
        "     4 PRINT ADDRESS BOOK                       ",
        "                                                ",
        "                                                ",
        "                                                ",
    },
    // their colours
    {
        "bbbbbtttttttttttttttttttbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbtttttttttttttttttttttttttttttttttbbbbbbbbbb",
        "bbbbbtttttttttttttttttttttttttttttttbbbbbbbbbbbb",
        "bbbbbttttttttttttttttttttbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    },
    // choices, rows 18-19
    {
        "                 S CHANGE SETUP                 ",
        "             Q RETURN TO MAIN MENU              ",
    },
    // their colours
    {
        "bbbbbbbbbbbbbbbbbttttttttttttttbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbtttttttttttttttttttttbbbbbbbbbbbbbb",
    },
};

int build_address_book_menu(unsigned char* image) { return build_menu_picture(kBox, image); }

const unsigned char* address_book_menu_image() {
  static unsigned char image[25 * 80 * 2];
  static bool built = false;
  if (!built) {
    build_address_book_menu(image);
    built = true;
  }
  return image;
}
