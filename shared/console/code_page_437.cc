// The glyph table of code page 437 and the two conversions built on it.
#include "shared/console/code_page_437.h"

namespace {

// Glyphs of the bytes 0-31 and 127-255; 32-126 are ASCII.
constexpr char32_t kLowGlyphs[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};

// Glyphs of bytes 127 to 255, indexed by byte minus 127, hence 129 entries: entry 0 belongs to 127
// and the last to 255.
constexpr char32_t kHighGlyphs[129] = {
    U'⌂',
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■',
    U'\u00A0'};

}  // namespace

char32_t cp437_glyph(unsigned char byte) {
  if (byte < 32) return kLowGlyphs[byte];
  if (byte < 127) return byte;
  return kHighGlyphs[byte - 127];
}

int cp437_from_unicode(char32_t code_point) {
  // Every code point below 128 maps to itself, so the glyphs of bytes 0-31 are never searched and
  // do not map back. Above 127, a linear search of the high table gives the byte.
  if (code_point < 128) return static_cast<int>(code_point);
  for (int i = 0; i < 129; ++i) {
    if (kHighGlyphs[i] == code_point) return 127 + i;
  }
  // Look-alikes that keyboards produce for two of the code page's letters.
  if (code_point == U'β') return 0xE1;
  if (code_point == U'μ') return 0xE6;
  return -1;
}

// Example: U+2591 is at least 0x800 and below 0x10000, so it takes three bytes: 0xE0|0x02,
// 0x80|0x16 and 0x80|0x11, that is E2 96 91.
int put_utf8(char* out, char32_t cp) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

std::string utf8_from_cp437(std::string_view text) {
  std::string out;
  // Each byte above 127 grows to two or three bytes, so one eighth extra is only a first guess.
  // Bytes below 128, 0-31 included, are copied as they are and not turned into their glyphs.
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 128) {
      out.push_back(c);
    } else {
      append_utf8(out, kHighGlyphs[byte - 127]);
    }
  }
  return out;
}

void append_utf8(std::string& out, char32_t cp) {
  char bytes[4];
  out.append(bytes, static_cast<size_t>(put_utf8(bytes, cp)));
}

int utf8_sequence_length(unsigned char lead) {
  // Continuation bytes (10xxxxxx) and bytes from 0xF8 up cannot lead a sequence, hence 0.
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

long decode_utf8(const unsigned char* bytes, int length) {
  if (length < 1 || utf8_sequence_length(bytes[0]) != length) return -1;
  if (length == 1) return bytes[0];
  // The lead keeps its low 7 minus length bits: mask 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. E2 96 91 gives 0x2, then 0x96, then 0x2591.
  long cp = bytes[0] & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((bytes[i] & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (bytes[i] & 0x3F);
  }
  return cp;
}
