// The surname-first key written into the label file (shared/data/surname_key.h
// makes it).
#include "addrbook/labels.h"
#include "shared/data/surname_key.h"

void write_surname_first_key(DosFile* file, const char* name) {
  std::string key = surname_first_key(name);
  dos_write(file, key.data(), key.size());
}
