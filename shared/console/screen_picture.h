// Screen images written in the source as pictures.
//
// A full-screen image (menu, setup form) is kept as two sets of rows: the
// text as it appears, with the box and block glyphs written as themselves,
// and one key letter per cell naming the cell's attribute. The picture is
// turned into the (code page 437 character, attribute) byte pairs that
// put_screen takes, once, when the image is first needed.
#pragma once

struct PictureColour {
  char key;            // letter used in the attribute rows
  unsigned char attr;  // PC attribute byte it stands for
};

// Fills `image` (rows x 80 cells, 2 bytes each) from `text_rows` (UTF-8) and
// `attr_rows`. Returns 0, or -1 when a row is not 80 cells wide or holds a
// glyph or key it does not know (such a cell gets '?' or attribute 0x07).
int build_screen_picture(const char* const* text_rows, const char* const* attr_rows, int rows,
                         const PictureColour* colours, int colour_count, unsigned char* image);

// The code page 437 byte of one UTF-8 glyph of the pictures (ASCII, the
// line and block glyphs); `length` gets the bytes the glyph took. Returns -1
// for a glyph the pictures do not use.
int picture_glyph_byte(const char* utf8, int* length);

// The program menus (the main menu, the address book, the utilities) share
// one frame: the screen in blue on light grey with the suite's name, a blue
// double-line box at columns 16-65 of rows 6-20 with a red title bar, a band
// of grey shadow to its right, and the selection field at columns 48-49 of
// row 22. A menu gives only what stands inside its box, 48 cells between the
// side lines: the title (placed in the bar as written), the items of rows
// 10-16 and the two choices of rows 18-19 below the thin line. Item and
// choice rows come with one colour key per cell: t for item text (light grey
// on blue), b for the box's bright white.
constexpr int MENU_BOX_INSIDE = 48;
constexpr int MENU_ITEM_ROWS = 7;
constexpr int MENU_CHOICE_ROWS = 2;

struct MenuBoxPicture {
  const char* title;
  const char* items[MENU_ITEM_ROWS];
  const char* item_colours[MENU_ITEM_ROWS];
  const char* choices[MENU_CHOICE_ROWS];
  const char* choice_colours[MENU_CHOICE_ROWS];
};

// Fills `image` (25 x 80 cells, 2 bytes each) with the menu frame and `box`
// inside it. Returns 0, or -1 as build_screen_picture does (a row of the
// box not 48 cells wide makes its screen row the wrong width).
int build_menu_picture(const MenuBoxPicture& box, unsigned char* image);
