// Person numbers as the tree jobs read and renumber them.
#include "utilities/person_numbers.h"

#include "shared/data/records.h"

std::string renumbered(const char* number, unsigned long offset) {
  const unsigned long value = person_number_or_none(number);
  if (value == 0) return number;
  return std::to_string(value + offset);
}

std::string renumbered_link(const char* number, unsigned long offset) {
  const unsigned long value = person_number_or_none(number);
  // Unlike renumbered, a value of 0 gives an empty link, not the text as read.
  if (value == 0) return "";
  return std::to_string(value + offset);
}

// Byte k of the text goes into bits 8k to 8k+7 and the count of bytes read into the top byte, so
// "12" gives 0x31 | 0x32 << 8 | 2 << 56; characters past the seventh are never read.
uint64_t number_text_key(const char* number) {
  uint64_t key = 0;
  int length = 0;
  for (; length < 7 && number[length] != '\0'; ++length) {
    key |= static_cast<uint64_t>(static_cast<unsigned char>(number[length])) << (8 * length);
  }
  return key | static_cast<uint64_t>(length) << 56;
}
