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
