// The five record readers (name list, genealogy, address, the blocks of the
// biography and reference files, and the record number) over any bytes, each
// reading the whole file.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shared/data/dos_file.h"
#include "shared/data/records.h"

namespace {

template <class Read>
void read_all(Read read) {
  DosFile* file = dos_open("RECORDS.TXT", "r");
  if (file == nullptr) return;
  // Every reader consumes at least one byte per record; the bound only
  // stops a reader that would not.
  for (int i = 0; i < 1 << 20 && read(file) != DOS_EOF; ++i) {
  }
  dos_close(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_begin("");
  fuzz_put("RECORDS.TXT", std::string(reinterpret_cast<const char*>(data), size));
  read_all([](DosFile* f) {
    NameRecord r;
    return read_name_record(f, &r);
  });
  read_all([](DosFile* f) {
    GenealogyRecord r;
    return read_genealogy_record(f, &r);
  });
  read_all([](DosFile* f) {
    AddressRecord r;
    return read_address_record(f, &r);
  });
  read_all([](DosFile* f) {
    char number[NUMBER_SIZE];
    return read_record_number(f, number);
  });
  read_all([](DosFile* f) {
    char number[NUMBER_SIZE];
    if (read_block_start(f, number) == DOS_EOF) return DOS_EOF;
    char line[BLOCK_LINE_SIZE];
    for (int i = 0; i < 3; ++i) {
      const int end = read_block_line(f, line, sizeof line);
      if (end == DOS_EOF) return DOS_EOF;
      if (end == '|') return 0;
    }
    return skip_block(f);
  });
  return 0;
}
