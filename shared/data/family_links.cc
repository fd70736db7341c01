// The family-links store (first version: every lookup reads the genealogy
// file; the in-memory copy follows).
#include "shared/data/family_links.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "shared/data/configuration.h"
#include "shared/data/field_reader.h"

GenealogyRecord current_genealogy;
char genealogy_names[6][NAME_SIZE];

namespace {

// The sex that record `r` gives person `p` through its links, or 0.
char sex_decided(const GenealogyRecord& r, const char* p) {
  if (std::strcmp(r.father, p) == 0) return 'M';
  if (std::strcmp(r.mother, p) == 0) return 'F';
  for (const Marriage& m : r.marriages) {
    if (std::strcmp(m.spouse, p) != 0) continue;
    if (std::strcmp(r.sex, "M") == 0) return 'F';
    if (std::strcmp(r.sex, "F") == 0) return 'M';
    return 0;
  }
  return 0;
}

// Reads the next whole record (number and fields); false at the end of data.
bool next_record(DosFile* file, GenealogyRecord* r) {
  if (read_field(r->number, NUMBER_SIZE, file) == DOS_EOF) return false;
  return read_genealogy_fields(file, r) != DOS_EOF;
}

void set_sex(char sex) {
  current_genealogy.sex[0] = sex;
  current_genealogy.sex[1] = '\0';
}

}  // namespace

void clear_genealogy_record() {
  current_genealogy = GenealogyRecord{};
  std::memset(genealogy_names, 0, sizeof genealogy_names);
}

int read_genealogy_record(DosFile* file) { return read_genealogy_fields(file, &current_genealogy); }

int write_genealogy_record(DosFile* file) {
  GenealogyRecord& r = current_genealogy;
  char* numbers[] = {r.father, r.mother, r.marriages[0].spouse, r.marriages[1].spouse,
                     r.marriages[2].spouse, r.marriages[3].spouse};
  for (char* n : numbers) {
    if (static_cast<unsigned short>(std::atol(n)) == 0) n[0] = '\0';
  }
  for (char* c = r.sex; *c != '\0'; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  return write_genealogy_fields(file, &r);
}

bool load_family_links() { return false; }

bool find_person_record(const char* number) {
  clear_genealogy_record();
  if (number == nullptr || number[0] == '\0') return false;
  DosFile* file = dos_open(genealogy_file, "r");
  if (file == nullptr) return false;
  char inferred = 0;
  GenealogyRecord r;
  bool found = false;
  while (next_record(file, &r)) {
    if (char d = sex_decided(r, number)) inferred = d;
    if (std::strcmp(r.number, number) == 0) {
      found = true;
      break;
    }
  }
  if (!found) {
    dos_close(file);
    set_sex(inferred);
    return false;
  }
  current_genealogy = r;
  if (current_genealogy.sex[0] == '\0') set_sex(inferred);
  while (current_genealogy.sex[0] == '\0' && next_record(file, &r)) {
    if (char d = sex_decided(r, number)) set_sex(d);
  }
  dos_close(file);
  return true;
}

int complete_spouses(const char* number) { return 0; }

void release_family_links() {}

int family_children(unsigned number, std::vector<unsigned>* children) {
  children->clear();
  return 0;
}
