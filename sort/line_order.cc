// Signed byte order of lines, compared a machine word at a time.
//
// Two words are loaded from each line; when they differ, the lowest
// differing byte in memory order is the first differing byte of the lines,
// and that byte pair, taken as signed values, decides.
#include "sort/line_order.h"

#include <bit>
#include <cstring>

namespace {

int signed_byte_order(char a, char b) {
  return static_cast<signed char>(a) < static_cast<signed char>(b) ? -1 : 1;
}

}  // namespace

int compare_lines(const char* a, size_t a_length, const char* b, size_t b_length) {
  size_t common = a_length < b_length ? a_length : b_length;
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= common; i += 8) {
      uint64_t x;
      uint64_t y;
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, b + i, 8);
      if (x != y) {
        size_t k = static_cast<size_t>(std::countr_zero(x ^ y)) / 8;
        return signed_byte_order(a[i + k], b[i + k]);
      }
    }
  }
  for (; i < common; ++i) {
    if (a[i] != b[i]) return signed_byte_order(a[i], b[i]);
  }
  return (a_length > b_length) - (a_length < b_length);
}

uint64_t line_key_prefix(const char* text, size_t length) {
  if (length >= 8) {
    uint64_t word;
    std::memcpy(&word, text, 8);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    // Flipping the sign bits turns signed byte order into unsigned order.
    return word ^ 0x8080808080808080ull;
  }
  uint64_t key = 0;
  size_t n = length < 8 ? length : 8;
  for (size_t i = 0; i < n; ++i) {
    key |= static_cast<uint64_t>(static_cast<unsigned char>(text[i]) ^ 0x80u) << (56 - 8 * i);
  }
  return key;
}
