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
