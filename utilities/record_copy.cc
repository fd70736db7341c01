// Copying the parts of records that the tree jobs pass through unchanged.
#include "utilities/record_copy.h"

#include "shared/console/windows.h"
#include "shared/data/field_reader.h"
#include "shared/data/records.h"

int open_if_present(const char* name, DosFile** file) {
  *file = nullptr;
  if (!dos_exists(name)) return 0;
  *file = open_or_complain(name, "r");
  return *file != nullptr ? 0 : -1;
}

int copy_rest_of_line(DosFile* in, DosFile* out) {
  for (;;) {
    const int c = dos_getc(in);
    if (c == DOS_EOF) {
      if (out != nullptr) dos_putc('\n', out);
      return DOS_EOF;
    }
    if (out != nullptr) dos_putc(c, out);
    if (c == '\n') return c;
  }
}

int copy_block_text(DosFile* in, DosFile* out) {
  int c;
  while ((c = dos_getc(in)) != DOS_EOF && c != '|') dos_putc(c, out);
  dos_puts("|\n", out);
  return c;
}

void copy_chosen_lines(DosFile* in, DosFile* out, const NumberChoice& choose) {
  for (;;) {
    char number[NUMBER_SIZE];
    const int end = read_record_number(in, number);
    if (end == DOS_EOF) return;
    if (end != '|') continue;  // a line without fields
    const char* chosen = choose(number);
    if (chosen != nullptr) dos_printf(out, "%s|", chosen);
    if (copy_rest_of_line(in, chosen != nullptr ? out : nullptr) == DOS_EOF) return;
  }
}

void copy_chosen_blocks(DosFile* in, DosFile* out, const NumberChoice& choose) {
  for (int c; (c = dos_getc(in)) != DOS_EOF;) {
    if (c != '|') continue;
    char number[NUMBER_SIZE];
    if (read_field(number, NUMBER_SIZE, in) == DOS_EOF) return;
    const char* chosen = number[0] != '\0' ? choose(number) : nullptr;
    if (chosen == nullptr) continue;
    dos_printf(out, "\n|%s\n", chosen);
    if (copy_block_text(in, out) == DOS_EOF) return;
  }
}
