// Turning text pictures of screens into character-and-attribute images.
//
// The pictures use plain ASCII for text and a handful of line and block
// glyphs for frames; this file knows the code page 437 byte of each. Keeping
// the images as pictures lets a reader see the menu in the source, and the
// build step checks every row's width so a slip shows up at once.
#include "shared/console/screen_picture.h"

#include <cstring>

namespace {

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

int lookup_colour(char key, const PictureColour* colours, int colour_count) {
  for (int i = 0; i < colour_count; ++i) {
    if (colours[i].key == key) return colours[i].attr;
  }
  return -1;
}

}  // namespace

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
  return -1;
}

int build_screen_picture(const char* const* text_rows, const char* const* attr_rows, int rows,
                         const PictureColour* colours, int colour_count, unsigned char* image) {
  int result = 0;
  for (int row = 0; row < rows; ++row) {
    const char* text = text_rows[row];
    const char* attrs = attr_rows[row];
    if (std::strlen(attrs) != 80) result = -1;
    int column = 0;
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
      unsigned char* cell = image + (row * 80 + column) * 2;
      cell[0] = static_cast<unsigned char>(ch);
      cell[1] = static_cast<unsigned char>(attr);
      ++column;
    }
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
