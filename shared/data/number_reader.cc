// The number reader (see number_reader.h): blanks, sign, digits,
// saturating; one loop for the whole suite.
#include "shared/data/number_reader.h"

#include <cstring>

namespace {

// Blank means space or tab, line feed, vertical tab, form feed or carriage return, the characters
// isspace accepts in the C locale.
bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

long read_digits(const char* text, size_t count) {
  // The view stops at `count` or at the first zero byte, whichever comes first: "12" with count 5
  // reads two characters.
  const std::string_view digits(text, strnlen(text, count));
  long value = 0;
  for (size_t i = 0; i < digits.size() && is_digit(digits[i]); ++i) {
    value = value * 10 + (digits[i] - '0');
    // The value never exceeds 1000000 before it is multiplied, so value * 10 + 9 always fits in a
    // long. Twelve digits climb to 1000000 and stay there.
    if (value >= NUMBER_SATURATION) value = NUMBER_SATURATION;
  }
  return value;
}

long read_number(std::string_view text, size_t* used) {
  size_t at = 0;
  while (at < text.size() && is_blank(text[at])) ++at;
  bool negative = false;
  // The sign is taken even with no digit after it: "- 3" reads 0 and stops just after the "-".
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const size_t first_digit = at;
  while (at < text.size() && is_digit(text[at])) ++at;
  const long value = read_digits(text.data() + first_digit, at - first_digit);
  if (used != nullptr) *used = at;
  return negative ? -value : value;
}

long read_number(const char* text, const char** rest) {
  size_t used = 0;
  const long value = read_number(std::string_view(text), &used);
  if (rest != nullptr) *rest = text + used;
  return value;
}

bool only_digits(const char* text) {
  // An empty string has no first digit and is rejected.
  if (!is_digit(*text)) return false;
  while (is_digit(*text)) ++text;
  return *text == '\0';
}
