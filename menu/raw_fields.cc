// Raw fields: what stands between two separators, byte for byte, and the
// value the field reader would make of it.
#include "menu/raw_fields.h"

int read_raw_field(DosFile* file, std::string* raw) {
  raw->clear();
  for (;;) {
    const int c = dos_getc(file);
    if (c == '|' || c == '\n' || c == DOS_EOF) return c;
    raw->push_back(static_cast<char>(c));
  }
}

int read_raw_line(DosFile* file, std::string* raw) {
  raw->clear();
  for (;;) {
    const int c = dos_getc(file);
    if (c == '\n' || c == DOS_EOF) return c;
    raw->push_back(static_cast<char>(c));
  }
}

std::string field_value(const std::string& raw, int size) {
  std::string value;
  for (char ch : raw) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 32 || c == 255) continue;
    if (static_cast<int>(value.size()) >= size - 1) break;
    value.push_back(ch);
  }
  return value;
}

