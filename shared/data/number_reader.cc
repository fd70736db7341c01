// The number reader (see number_reader.h): blanks, sign, digits,
// saturating; one loop for the whole suite.
#include "shared/data/number_reader.h"

namespace {

bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

long read_digits(const char* text, size_t count) {
  long value = 0;
  for (size_t i = 0; i < count && is_digit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value >= NUMBER_SATURATION) value = NUMBER_SATURATION;
  }
  return value;
}

long read_number(const char* text, const char** rest) {
  while (is_blank(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  const long value = read_digits(text);
  while (is_digit(*text)) ++text;
  if (rest != nullptr) *rest = text;
  return negative ? -value : value;
}

bool only_digits(const char* text) {
  if (!is_digit(*text)) return false;
  while (is_digit(*text)) ++text;
  return *text == '\0';
}
