// The surname-first key written into a temporary file that is to be sorted.
#include "shared/names/surname_key.h"

#include <string>

void write_surname_first_key(DosFile* file, const char* name) {
  const std::string key = surname_first_key(name);
  dos_write(file, key.data(), key.size());
}
