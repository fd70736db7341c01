// The field reader over any bytes: fields of every buffer size from 1 to 80
// (the first byte picks it), to the end of the file, and skip_line.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "shared/data/dos_file.h"
#include "shared/data/field_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_begin("");
  if (size == 0) return 0;
  const int field_size = 1 + data[0] % 80;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz_put("FIELDS.TXT", text);
  DosFile* file = dos_open("FIELDS.TXT", "r");
  if (file == nullptr) return 0;
  std::vector<char> buffer(field_size);
  for (int count = 0;; ++count) {
    const int end = count % 7 == 6 ? skip_line(file) : read_field(buffer.data(), field_size, file);
    if (end == DOS_EOF) break;
    if (std::string(buffer.data()).size() >= static_cast<size_t>(field_size)) __builtin_trap();
  }
  dos_close(file);
  return 0;
}
