// Turning text pictures of screens into character-and-attribute images.
//
// The pictures use plain ASCII for text and a handful of line and block
// glyphs for frames; this file knows the code page 437 byte of each. Keeping
// the images as pictures lets a reader see the menu in the source, and the
// build step checks every row's width so a slip shows up at once.
#include "shared/console/screen_picture.h"

#include <cstring>
#include <string>

namespace {

// Pairs a glyph as written in a picture (its UTF-8 bytes) with the one code page 437 byte it
// becomes. picture_glyph_byte takes the first entry whose bytes begin the input, so no entry may
// be a prefix of a later one.
struct GlyphByte {
  const char* utf8;
  unsigned char cp437;
};

// The frame glyphs used by the suite's screens.
constexpr GlyphByte kGlyphs[] = {
    {"█", 0xDB}, {"▀", 0xDF}, {"▄", 0xDC}, {"═", 0xCD}, {"║", 0xBA},
    {"╔", 0xC9}, {"╗", 0xBB}, {"╚", 0xC8}, {"╝", 0xBC}, {"╠", 0xCC},
    {"╣", 0xB9}, {"╟", 0xC7}, {"╢", 0xB6}, {"─", 0xC4}, {"│", 0xB3},
    {"┌", 0xDA}, {"┐", 0xBF}, {"└", 0xC0}, {"┘", 0xD9}, {"├", 0xC3},
    {"┤", 0xB4}, {"░", 0xB0}, {"▒", 0xB1},
};

// Linear search of the colour keys that returns the attribute of the first entry with this key. It
// returns -1 when no entry has it, which cannot be mistaken for an attribute since those are
// 0..255. build_screen_picture turns -1 into 0x07 and a failed result.
int lookup_colour(char key, const PictureColour* colours, int colour_count) {
  for (int i = 0; i < colour_count; ++i) {
    if (colours[i].key == key) return colours[i].attr;
  }
  return -1;
}

// The frame of the program menus. The inside of the box is blank on the rows
// a menu fills: the title (row 7), the items (10-16) and the choices (18-19).
// Colour keys: f frame, g grey label band, b box, r title bar, s shadow,
// i input field, k blank bottom row; a menu's rows add t, item text.
const char* const kMenuFrameText[25] = {
    "█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█",
    "█                                                                              █",
    "█                                   KINFOLIO                                   █",
    "█                                                                              █",
    "█                                                                              █",
    "█              ╔════════════════════════════════════════════════╗              █",
    "█              ║                                                ║              █",
    "█              ╠════════════════════════════════════════════════╣              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ╟────────────────────────────────────────────────╢              █",
    "█              ║                                                ║              █",
    "█              ║                                                ║              █",
    "█              ╚════════════════════════════════════════════════╝              █",
    "█                                                                              █",
    "█                             ENTER SELECTION:                                 █",
    "█                                                                              █",
    "█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█",
    "                                                                                ",
};

// One key letter per cell of kMenuFrameText, the same 25 rows of 80. The title row's keys stay as
// they are. build_menu_picture replaces the 48 inside cells of the item and choice rows with the
// menu's own keys.
const char* const kMenuFrameAttrs[25] = {
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffggggggggggggggggggggffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "fffffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssssssssssssssf",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffgggggggggggggggggiigffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
};

// The attribute behind each key letter of the menu pictures. t never appears in the frame rows;
// only a menu's item and choice keys use it.
constexpr PictureColour kMenuColours[] = {
    {'f', 0x71}, {'g', 0x70}, {'b', 0x1F}, {'t', 0x17},
    {'r', 0x4F}, {'s', 0x7F}, {'i', 0x40}, {'k', 0x0F},
};

// Cell indices are 0-based. With MENU_BOX_INSIDE at 48, the replaced span is cells 16 to 63
// (columns 17-64). That leaves the double side lines at cells 15 and 64 (columns 16 and 65)
// untouched.
constexpr int kMenuBoxFirstInside = 16;  // column 17, counted from 0
constexpr int kMenuTitleRow = 6;         // row 7, counted from 0
// With MENU_ITEM_ROWS at 7, items fill 0-based rows 9-15, and the two choices fill rows 17-18. Row
// 16 between them is the thin divider and is never replaced.
constexpr int kMenuFirstItemRow = 9;     // row 10
constexpr int kMenuFirstChoiceRow = 17;  // row 18

// Byte offset of cell `column` (from 0) in a UTF-8 picture row.
size_t cell_offset(const std::string& row, int column) {
  // Each step passes one lead byte and then any continuation bytes (10xxxxxx), so a three-byte
  // frame glyph counts as one cell. The loop also stops at the string's end, so a column past the
  // last cell gives row.size().
  size_t offset = 0;
  for (int cell = 0; cell < column && offset < row.size(); ++cell) {
    ++offset;
    while (offset < row.size() && (static_cast<unsigned char>(row[offset]) & 0xC0) == 0x80) ++offset;
  }
  return offset;
}

// `row` with the inside of the menu box replaced by `inside`.
std::string with_box_inside(const char* row, const char* inside) {
  std::string text(row);
  // Offsets are in bytes because the glyphs left of the box take three bytes each. On a box row,
  // cell 0 is a block glyph (3 bytes), cells 1-14 are spaces and cell 15 is a side line (3 bytes),
  // so cell 16 sits at byte 20 and cell 64 at byte 68. On the all-ASCII attribute rows, bytes and
  // cells coincide.
  size_t begin = cell_offset(text, kMenuBoxFirstInside);
  size_t end = cell_offset(text, kMenuBoxFirstInside + MENU_BOX_INSIDE);
  // The replacement is not checked for width. An inside of other than 48 cells only shows up
  // later, as a row build_screen_picture rejects.
  return text.replace(begin, end - begin, inside);
}

}  // namespace

// ASCII is one byte and maps to itself, except control bytes below 32, which give -1 with length
// 1. Any other lead byte is matched against kGlyphs by its full UTF-8 sequence.
int picture_glyph_byte(const char* utf8, int* length) {
  unsigned char first = static_cast<unsigned char>(utf8[0]);
  if (first < 0x80) {
    *length = 1;
    return first >= 32 ? first : -1;
  }
  for (const GlyphByte& glyph : kGlyphs) {
    size_t n = std::strlen(glyph.utf8);
    if (std::strncmp(utf8, glyph.utf8, n) == 0) {
      *length = static_cast<int>(n);
      return glyph.cp437;
    }
  }
  // Unknown: step over one whole UTF-8 sequence so the row count stays right.
  int n = 1;
  while ((static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) ++n;
  *length = n;
  // An unknown sequence still reports its whole length, so the caller counts it as one cell. The
  // continuation scan stops at the terminating zero, which is not a continuation byte.
  return -1;
}

// Walks each text row glyph by glyph and fills one two-byte cell per glyph, pairing it with the
// key at the same cell index of the attribute row. A fault never stops the build: every row is
// still filled, and only the result becomes -1.
int build_screen_picture(const char* const* text_rows, const char* const* attr_rows, int rows,
                         const PictureColour* colours, int colour_count, unsigned char* image) {
  int result = 0;
  for (int row = 0; row < rows; ++row) {
    const char* text = text_rows[row];
    const char* attrs = attr_rows[row];
    // A wrong-length attribute row fails the build but still serves the cells it covers. Cells
    // past its end fail the lookup below.
    if (std::strlen(attrs) != 80) result = -1;
    int column = 0;
    // At most 80 cells are written per row. Text left over is caught by the check after the loop.
    while (*text != '\0' && column < 80) {
      int length = 0;
      int ch = picture_glyph_byte(text, &length);
      text += length;
      if (ch < 0) {
        ch = '?';
        result = -1;
      }
      int attr = column < static_cast<int>(std::strlen(attrs))
                     ? lookup_colour(attrs[column], colours, colour_count)
                     : -1;
      if (attr < 0) {
        attr = 0x07;
        result = -1;
      }
      // Cells are stored row by row, 80 cells of two bytes each. For example, row 2, column 5
      // (both 0-based) starts at byte (2*80+5)*2 = 330.
      unsigned char* cell = image + (row * 80 + column) * 2;
      cell[0] = static_cast<unsigned char>(ch);
      cell[1] = static_cast<unsigned char>(attr);
      ++column;
    }
    // A short row is padded with '?' in 0x07, so every cell of the image is written. A long row
    // keeps its first 80 cells and only fails the result.
    if (column != 80 || *text != '\0') {
      result = -1;
      for (; column < 80; ++column) {
        unsigned char* cell = image + (row * 80 + column) * 2;
        cell[0] = '?';
        cell[1] = 0x07;
      }
    }
  }
  return result;
}

// Copies the frame rows into strings and swaps in the box inside on the title, item and choice
// rows. It then builds the whole screen with the menu keys. The title row keeps the frame's keys,
// so the title takes the bar's colour.
int build_menu_picture(const MenuBoxPicture& box, unsigned char* image) {
  std::string text[25];
  std::string attrs[25];
  for (int row = 0; row < 25; ++row) {
    text[row] = kMenuFrameText[row];
    attrs[row] = kMenuFrameAttrs[row];
  }
  text[kMenuTitleRow] = with_box_inside(kMenuFrameText[kMenuTitleRow], box.title);
  for (int i = 0; i < MENU_ITEM_ROWS; ++i) {
    const int row = kMenuFirstItemRow + i;
    text[row] = with_box_inside(kMenuFrameText[row], box.items[i]);
    attrs[row] = with_box_inside(kMenuFrameAttrs[row], box.item_colours[i]);
  }
  for (int i = 0; i < MENU_CHOICE_ROWS; ++i) {
    const int row = kMenuFirstChoiceRow + i;
    text[row] = with_box_inside(kMenuFrameText[row], box.choices[i]);
    attrs[row] = with_box_inside(kMenuFrameAttrs[row], box.choice_colours[i]);
  }
  // These pointers point into text and attrs, which live until this function returns. The build
  // therefore has to run here.
  const char* text_rows[25];
  const char* attr_rows[25];
  for (int row = 0; row < 25; ++row) {
    text_rows[row] = text[row].c_str();
    attr_rows[row] = attrs[row].c_str();
  }
  // The count is taken from the array size, so adding a key needs only a new entry in
  // kMenuColours.
  return build_screen_picture(text_rows, attr_rows, 25, kMenuColours,
                              static_cast<int>(sizeof kMenuColours / sizeof kMenuColours[0]), image);
}
