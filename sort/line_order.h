// The order of lines: byte by byte, each byte a signed 8-bit value, so bytes
// 128 to 255 come before bytes 0 to 127; a line that is the beginning of
// another comes first. The line feed is not part of the compared text.
//
// Sorting compares lines many millions of times, so each line carries a key
// prefix: its first eight bytes with the sign bit of each flipped, packed
// big-endian into one unsigned word, missing bytes as zero. Two prefixes that
// differ decide the order by themselves; equal ones send the comparison on to
// the bytes after the eighth.
#pragma once

#include <cstddef>
#include <cstdint>

// <0, 0 or >0 as line a sorts before, equal to or after line b (lengths
// without the line feed).
int compare_lines(const char* a, size_t a_length, const char* b, size_t b_length);

// The key prefix of a line (see above).
uint64_t line_key_prefix(const char* text, size_t length);

// A line known by its prefix, text and length.
struct KeyedLine {
  uint64_t prefix;
  const char* text;
  size_t length;  // without the line feed
};

// compare_lines for two lines whose prefixes are known.
inline int compare_keyed(uint64_t a_prefix, const char* a, size_t a_length, uint64_t b_prefix,
                         const char* b, size_t b_length) {
  if (a_prefix != b_prefix) return a_prefix < b_prefix ? -1 : 1;
  // Equal prefixes: a line of eight bytes or fewer is then a beginning of
  // the other (or equal to it), so the lengths decide.
  if (a_length <= 8 || b_length <= 8) return (a_length > b_length) - (a_length < b_length);
  return compare_lines(a + 8, a_length - 8, b + 8, b_length - 8);
}

inline int compare_keyed(const KeyedLine& a, const KeyedLine& b) {
  return compare_keyed(a.prefix, a.text, a.length, b.prefix, b.text, b.length);
}
