// The temporary files of export phase 1, handed to phase 2.
//
// NAMFILE.TMP is the name list with the number first, zero-padded, so that
// a plain line sort orders it by number. ADR.TMP, BIO.TMP, REF.TMP and
// GENCK.TMP list the numbers that have an entry in the address book,
// biography, reference and genealogy files. GEDCOM.TMP holds the tree's base
// name and the GEDCOM file name. GRP.TMP holds the family lines, zero-padded
// "father|mother|child" for every person with a known parent (00000 for the
// one not known) and "husband|wife|00000" for every marriage slot in use
// (the man first, the woman second, else the lower number first); sorted,
// a couple's lines stand together, its own line first. NUMBERS.TMP is the
// list of persons the family lines are made for.
//
// The family lines look each person up in the family-links store, which
// infers a missing sex from the other records and gives a person without a
// record the spouses that other records name for him, each without a pass
// over the file.
#include <cstdio>
#include <cstdlib>

#include "gedcom/export_lines.h"
#include "gedcom/export_prepare.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/disk_guard.h"
#include "shared/data/dos_file.h"
#include "shared/data/family_links.h"
#include "shared/data/field_reader.h"
#include "shared/data/records.h"

namespace {

DosFile* open_list(const char* name) { return open_temp_for_writing(name, name_file); }

void write_names() {
  DosFile* out = open_list("NAMFILE.TMP");
  if (out == nullptr) return;
  DosFile* in = dos_open(name_file, "r");
  NameRecord r;
  while (in != nullptr && read_name_record(in, &r) == 0) {
    dos_printf(out, "%05u|%s|%s|%s|%s\n", person_number_or_none(r.number), r.name, r.number, r.birth_date,
               r.flag);
  }
  if (in != nullptr) dos_close(in);
  dos_close(out);
}

// The first field of every line of a line-record file.
void write_line_numbers(const char* list, const char* data_file) {
  DosFile* out = open_list(list);
  if (out == nullptr) return;
  DosFile* in = dos_open(data_file, "r");
  char number[NUMBER_SIZE];
  while (in != nullptr) {
    int end = read_field(number, NUMBER_SIZE, in);
    if (end == DOS_EOF && number[0] == '\0') break;
    dos_printf(out, "%s\n", number);
    // An empty line ends with its field; skipping on would lose the next.
    if (end == '|') end = skip_line(in);
    if (end == DOS_EOF) break;
  }
  if (in != nullptr) dos_close(in);
  dos_close(out);
}

// The number of every block of a block file.
void write_block_numbers(const char* list, const char* data_file) {
  DosFile* out = open_list(list);
  if (out == nullptr) return;
  DosFile* in = dos_open(data_file, "r");
  char number[NUMBER_SIZE];
  while (in != nullptr && read_block_start(in, number) == 0) {
    dos_printf(out, "%s\n", number);
    skip_block(in);
  }
  if (in != nullptr) dos_close(in);
  dos_close(out);
}

bool write_names_file(const char* gedcom_name) {
  DosFile* file = open_or_complain("GEDCOM.TMP", "w");
  if (file == nullptr) return false;
  dos_printf(file, "%s\n%s\n", base_name, gedcom_name);
  dos_close(file);
  return true;
}

// NUMBERS.TMP, then GRP.TMP from it.
void write_family_lines() {
  DosFile* numbers = open_list("NUMBERS.TMP");
  if (numbers == nullptr) return;
  DosFile* in = dos_open(name_file, "r");
  NameRecord r;
  while (in != nullptr && read_name_record(in, &r) == 0) dos_printf(numbers, "%s\n", r.number);
  if (in != nullptr) dos_close(in);
  dos_close(numbers);

  numbers = open_or_complain("NUMBERS.TMP", "r");
  if (numbers == nullptr) return;
  DosFile* out = open_list("GRP.TMP");
  if (out == nullptr) {
    dos_close(numbers);
    return;
  }
  char number[NUMBER_SIZE];
  for (;;) {
    const int end = read_field(number, NUMBER_SIZE, numbers);
    if (end == DOS_EOF) break;
    clear_genealogy_record();
    if (!find_person_record(number)) complete_spouses(number);
    const GenealogyRecord& g = current_genealogy;
    const unsigned self = person_number_or_none(number);
    const unsigned father = person_number_or_none(g.father);
    const unsigned mother = person_number_or_none(g.mother);
    // A child of one known parent too: the parent alone is a family.
    if (father != 0 || mother != 0) dos_printf(out, "%05u|%05u|%05u\n", father, mother, self);
    const bool male = g.sex[0] == 'M' && g.sex[1] == '\0';
    const bool female = g.sex[0] == 'F' && g.sex[1] == '\0';
    for (const Marriage& m : g.marriages) {
      if (m.spouse[0] == '\0') continue;
      const unsigned spouse = person_number_or_none(m.spouse);
      // Whatever the sexes: phase 2 puts a couple together in one family.
      const bool self_first = male || (!female && self < spouse);
      dos_printf(out, "%05u|%05u|00000\n", self_first ? self : spouse, self_first ? spouse : self);
    }
  }
  dos_close(numbers);
  dos_close(out);
  release_family_links();
}

}  // namespace

int write_export_temp_files(const char* gedcom_name) {
  write_names();
  write_line_numbers("ADR.TMP", address_file);
  write_block_numbers("BIO.TMP", biography_file);
  write_block_numbers("REF.TMP", reference_file);
  write_line_numbers("GENCK.TMP", genealogy_file);
  if (!write_names_file(gedcom_name)) return -1;
  write_family_lines();
  return 0;
}
