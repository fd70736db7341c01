// Code page 437, the character set of the PC screen: every byte has a glyph
// (smiley faces, card suits, box lines, blocks, Greek letters). The screen
// array holds these bytes; the terminal and the screen file show their
// Unicode glyphs, and typed or scripted Unicode text comes back to the byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Unicode code point of the glyph of `byte` (0 shows as a blank).
char32_t cp437_glyph(unsigned char byte);
// The byte for a typed Unicode character: ASCII as itself, the glyphs of the
// bytes 127-255 as their byte. Returns -1 when the code page lacks it.
int cp437_from_unicode(char32_t code_point);
// Appends the UTF-8 form of `code_point` to `out`.
void append_utf8(std::string& out, char32_t code_point);
// The tree's text (code page 437 bytes) in UTF-8: ASCII as itself, every
// byte above 127 as its glyph.
std::string utf8_from_cp437(std::string_view text);
// Writes the UTF-8 form of `code_point` at `out` (room for 4 bytes) and
// returns how many bytes it took; allocates nothing, so a signal handler
// may call it.
int put_utf8(char* out, char32_t code_point);
// Number of bytes of the UTF-8 sequence that `lead` starts (1 for ASCII),
// or 0 when `lead` cannot start one.
int utf8_sequence_length(unsigned char lead);
// Decodes a complete sequence of `length` bytes; returns -1 when malformed.
long decode_utf8(const unsigned char* bytes, int length);
