// The field reader: every text file of the suite is read field by field.
//
// A field runs up to "|", a line feed or the end of the file. Only printable
// bytes are kept (a CR, a tab or a stray control byte simply vanishes, and so
// does byte 255), and only as many as the buffer holds; the rest of an
// over-long field is consumed so that the next read starts at the next field.
#include "shared/data/field_reader.h"

int read_field(char* buffer, int size, DosFile* file) {
  int n = 0;
  for (;;) {
    int c = dos_getc(file);
    if (c == '|' || c == '\n' || c == DOS_EOF) {
      if (size > 0) buffer[n] = '\0';
      return c;
    }
    if (n < size - 1 && c >= 32 && c != 255) buffer[n++] = static_cast<char>(c);
  }
}

int skip_line(DosFile* file) {
  for (;;) {
    int c = dos_getc(file);
    if (c == '\n' || c == DOS_EOF) return c;
  }
}
