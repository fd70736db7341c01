// The date reader over any text of up to 23 characters (the longest date
// field it is given).
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "shared/data/dates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_begin("");
  char text[24] = {};
  std::memcpy(text, data, size < 23 ? size : 23);
  const Date date = read_date(text);
  if (date.day < 0 || date.day > 31 || date.month < 0 || date.month > 12) __builtin_trap();
  return 0;
}
