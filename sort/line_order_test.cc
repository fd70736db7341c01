// Line order: signed bytes, beginnings first, and the key prefixes agreeing
// with the full comparison.
#include "sort/line_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Folds any result to -1, 0 or 1 so it can be matched against the table.
int sign(int v) { return (v > 0) - (v < 0); }

int compare(const std::string& a, const std::string& b) {
  return sign(compare_lines(a.data(), a.size(), b.data(), b.size()));
}

// Runs the comparison through compare_keyed with freshly made prefixes, so the prefix shortcut and
// the length rule for short lines must agree with compare_lines.
int compare_by_prefix(const std::string& a, const std::string& b) {
  return sign(compare_keyed(line_key_prefix(a.data(), a.size()), a.data(), a.size(),
                            line_key_prefix(b.data(), b.size()), b.data(), b.size()));
}

TEST(LineOrder, Cases) {
  const struct {
    std::string a;
    std::string b;
    // Expected sign of a against b; for instance "\x82" comes before "A" because 0x82 read as
    // signed is -126, below 65.
    int order;
  } cases[] = {
      {"AB", "ABC", -1},
      {"Z", "a", -1},
      {"\x82", "A", -1},
      {"\xff", "\x80", 1},
      {"\x7f", "\x80", 1},
      {"", "", 0},
      {"", "\x80", -1},
      {"SMITH, John", "SMITH, John", 0},
      {"SMITH, Johannes", "SMITH, John", -1},
      {"12345678", "12345678\x80", -1},
      {"12345678x", "12345678\x80", 1},
      {"1234567", "12345678", -1},
      {"123456789abcdefgh", "123456789abcdefgi", -1},
      {"123456789abcdef\x90", "123456789abcdef\x10", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(compare(c.a, c.b), c.order);
    // Swapping the lines must flip the sign, so each case also checks the reverse order.
    EXPECT_EQ(compare(c.b, c.a), -c.order);
    EXPECT_EQ(compare_by_prefix(c.a, c.b), c.order);
    EXPECT_EQ(compare_by_prefix(c.b, c.a), -c.order);
  }
}

TEST(LineOrder, PrefixesAgreeWithTheByteOrderOnRandomLines) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> length(0, 20);
  std::uniform_int_distribution<int> byte(0, 3);
  // Two bytes on each side of the sign boundary; so few symbols make shared beginnings and equal
  // prefixes common, and lengths up to 20 cross the 8-byte prefix.
  const char alphabet[] = {'\x80', '\x01', 'A', '\xff'};
  for (int i = 0; i < 20000; ++i) {
    std::string a;
    std::string b;
    for (int n = length(random); n > 0; --n) a += alphabet[byte(random)];
    for (int n = length(random); n > 0; --n) b += alphabet[byte(random)];
    // The reference order: signed bytes one at a time, a beginning before the longer line.
    bool slow_less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                  [](char x, char y) {
                                                    return static_cast<signed char>(x) <
                                                           static_cast<signed char>(y);
                                                  });
    bool slow_equal = a == b;
    int expected = slow_equal ? 0 : slow_less ? -1 : 1;
    ASSERT_EQ(compare(a, b), expected) << i;
    ASSERT_EQ(compare_by_prefix(a, b), expected) << i;
  }
}

}  // namespace
