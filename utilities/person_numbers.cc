// Person numbers as the tree jobs read and renumber them.
#include "utilities/person_numbers.h"

unsigned long person_number_value(const char* text) {
  unsigned long value = 0;
  for (const char* p = text; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + static_cast<unsigned long>(*p - '0');
    if (value > 99999999UL) break;  // far past any person number
  }
  return value;
}

std::string renumbered(const char* number, unsigned long offset) {
  const unsigned long value = person_number_value(number);
  if (value == 0) return number;
  return std::to_string(value + offset);
}

std::string renumbered_link(const char* number, unsigned long offset) {
  const unsigned long value = person_number_value(number);
  if (value == 0) return "";
  return std::to_string(value + offset);
}

uint64_t number_text_key(const char* number) {
  uint64_t key = 0;
  int length = 0;
  for (; length < 7 && number[length] != '\0'; ++length) {
    key |= static_cast<uint64_t>(static_cast<unsigned char>(number[length])) << (8 * length);
  }
  return key | static_cast<uint64_t>(length) << 56;
}
