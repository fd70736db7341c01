// Deleting a person and every link to the person from a tree's files.
//
// The genealogy, biography, reference and address book files are each
// rewritten in turn through DELETE1.TMP, which then replaces the file. The
// person's own genealogy record, address record and biography and reference
// blocks are left out; in other persons' genealogy records a father or mother
// field naming the person is emptied and a marriage slot naming the person as
// spouse becomes three empty fields. Numbers are compared as text, so
// deleting 7 leaves 17 and 70 alone.
//
// Room for all four temporary files is checked before the first file is
// touched, so that a full disk leaves the tree as it was rather than half
// deleted. Everything else is copied as it stands; a damaged line that ends
// early keeps its line end, so it is never joined to the next line.
#include "addrbook/person_deletion.h"

#include <cstring>

#include "shared/data/configuration.h"
#include "shared/data/disk_guard.h"
#include "shared/data/field_reader.h"
#include "shared/data/records.h"

namespace {

constexpr const char* kTemporary = "DELETE1.TMP";

// Copies characters up to and including the line feed (or the end).
void copy_rest_of_line(DosFile* from, DosFile* to) {
  int c;
  while ((c = dos_getc(from)) != DOS_EOF) {
    dos_putc(c, to);
    if (c == '\n') return;
  }
}

// Writes a field as read and the character that ended it. Returns false when
// the line (or the file) ended with this field.
bool put_field(DosFile* to, const char* text, int end) {
  dos_puts(text, to);
  if (end == DOS_EOF) return false;
  dos_putc(end, to);
  return end == '|';
}

void rewrite_genealogy(DosFile* from, DosFile* to, const char* number) {
  static const int kSizes[] = {DATE_SIZE, PLACE_SIZE, DATE_SIZE, PLACE_SIZE};
  char field[PLACE_SIZE];
  char person[NUMBER_SIZE];
  for (;;) {
    int end = read_field(person, NUMBER_SIZE, from);
    if (end == DOS_EOF && person[0] == '\0') return;
    if (std::strcmp(person, number) == 0) {
      if (end == '|') skip_line(from);
      if (end == DOS_EOF) return;
      continue;
    }
    if (!put_field(to, person, end)) {
      if (end == DOS_EOF) return;
      continue;
    }
    bool line_goes_on = true;
    for (int size : kSizes) {  // birth and death: copied
      end = read_field(field, size, from);
      if (!(line_goes_on = put_field(to, field, end))) break;
    }
    for (int parent = 0; parent < 2 && line_goes_on; ++parent) {  // father, mother
      end = read_field(field, NUMBER_SIZE, from);
      line_goes_on = put_field(to, std::strcmp(field, number) == 0 ? "" : field, end);
    }
    for (int slot = 0; slot < 4 && line_goes_on; ++slot) {
      char spouse[NUMBER_SIZE];
      char place[PLACE_SIZE];
      char date[DATE_SIZE];
      end = read_field(spouse, NUMBER_SIZE, from);
      if (end != '|') {
        line_goes_on = put_field(to, spouse, end);
        break;
      }
      int place_end = read_field(place, PLACE_SIZE, from);
      int date_end = place_end == '|' ? read_field(date, DATE_SIZE, from) : place_end;
      if (place_end != '|') date[0] = '\0';
      if (std::strcmp(spouse, number) == 0 && place_end == '|') {
        dos_puts("||", to);  // the whole marriage goes
        line_goes_on = put_field(to, "", date_end);
        if (!line_goes_on) break;
        continue;
      }
      put_field(to, spouse, '|');
      if (!(line_goes_on = put_field(to, place, place_end))) break;
      line_goes_on = put_field(to, date, date_end);
    }
    if (line_goes_on) copy_rest_of_line(from, to);  // items and sex as they stand
    if (end == DOS_EOF) return;
  }
}

void rewrite_blocks(DosFile* from, DosFile* to, const char* number) {
  int c;
  while ((c = dos_getc(from)) != DOS_EOF) {
    if (c != '|') {
      dos_putc(c, to);
      continue;
    }
    char person[NUMBER_SIZE];
    int end = read_field(person, NUMBER_SIZE, from);
    bool keep = std::strcmp(person, number) != 0;
    if (keep) {
      dos_printf(to, "|%s", person);
      if (end != DOS_EOF) dos_putc(end == '|' ? '|' : '\n', to);
    }
    if (end == DOS_EOF || end == '|') continue;
    // The block's text up to and including its closing "|".
    while ((c = dos_getc(from)) != DOS_EOF) {
      if (keep) dos_putc(c, to);
      if (c == '|') break;
    }
  }
}

void rewrite_addresses(DosFile* from, DosFile* to, const char* number) {
  char person[NUMBER_SIZE];
  for (;;) {
    int end = read_field(person, NUMBER_SIZE, from);
    if (end == DOS_EOF && person[0] == '\0') return;
    if (std::strcmp(person, number) == 0) {
      if (end == '|') skip_line(from);
    } else if (put_field(to, person, end)) {
      copy_rest_of_line(from, to);
    }
    if (end == DOS_EOF) return;
  }
}

using Rewriter = void (*)(DosFile* from, DosFile* to, const char* number);

// 0 when the file was rewritten or does not open, -1 when it could not be.
int rewrite_file(const char* file_name, Rewriter rewriter, const char* number) {
  DosFile* from = dos_open(file_name, "r");
  if (from == nullptr) return 0;
  DosFile* to = open_temp_for_writing(kTemporary, file_name);
  if (to == nullptr) {
    dos_close(from);
    return -1;
  }
  rewriter(from, to, number);
  bool read_failed = dos_read_error(from);
  dos_close(from);
  if (read_failed) {
    dos_close(to);
    dos_remove(kTemporary);
    return -1;
  }
  return finish_and_replace(to, kTemporary, file_name);
}

}  // namespace

int delete_person(const char* number) {
  if (number == nullptr || number[0] == '\0') return 0;
  const char* files[] = {genealogy_file, biography_file, reference_file, address_file};
  const Rewriter rewriters[] = {rewrite_genealogy, rewrite_blocks, rewrite_blocks,
                                rewrite_addresses};
  for (const char* file : files) {
    if (check_disk_space(file) != 0) return -1;
  }
  for (int i = 0; i < 4; ++i) {
    if (rewrite_file(files[i], rewriters[i], number) != 0) return -1;
  }
  return 0;
}
