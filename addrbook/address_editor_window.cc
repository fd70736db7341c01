// The address book editor's window, kept as a text picture.
//
// The picture below is the window as the user sees it, one string per screen
// row (columns 4 to 77, rows 7 to 16). Frame characters are written as
// stand-ins: '#' a full block, '^' an upper half block, 'v' a lower half
// block; '_' marks a field cell. The picture is turned into the
// (character, attribute) pairs of a screen image once, on first use: frame
// and texts white on blue, field cells white on red.
#include "addrbook/address_editor_window.h"

#include <cstring>

namespace {

constexpr int kWidth = EDITOR_WINDOW_RIGHT - EDITOR_WINDOW_LEFT + 1;
constexpr int kHeight = EDITOR_WINDOW_BOTTOM - EDITOR_WINDOW_TOP + 1;
constexpr unsigned char kFrameAttr = 0x1F;
constexpr unsigned char kFieldAttr = 0x47;

// Screen columns 4..77; "NAME" stands at column 7, its field from column 12,
// "NUMBER" at 45, its field from 52, and so on.
const char* const kPicture[kHeight] = {
    "#^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^#",
    "#  NAME ______________________________   NUMBER _____                    #",
    "#                                                                        #",
    "# LABEL ______________________________    PHONE ________________________ #",
    "#       ______________________________          ________________________ #",
    "#       ______________________________                                   #",
    "#       ______________________________                                   #",
    "#                                                                        #",
    "#  MEMO ________________________________________________________________ #",
    "#vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv#",
};

unsigned char image[kWidth * kHeight * 2];

void build_image() {
  for (int row = 0; row < kHeight; ++row) {
    for (int column = 0; column < kWidth; ++column) {
      char c = kPicture[row][column];
      unsigned char ch = static_cast<unsigned char>(c);
      unsigned char attr = kFrameAttr;
      if (c == '#') ch = 0xDB;
      if (c == '^') ch = 0xDF;
      if (c == 'v') ch = 0xDC;
      if (c == '_') attr = kFieldAttr;
      unsigned char* cell = image + (row * kWidth + column) * 2;
      cell[0] = ch;
      cell[1] = attr;
    }
  }
}

}  // namespace

const unsigned char* address_editor_window_image() {
  static bool built = false;
  if (!built) {
    build_image();
    built = true;
  }
  return image;
}
