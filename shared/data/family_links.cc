// The family-links store: the current genealogy record and the in-memory
// copy of the genealogy file.
//
// The copy is the file as a text-mode read delivers it, held only when the
// free memory leaves 50,000 bytes besides it. While the walk over it finds
// only person numbers 0 to 9,999, an index gives the offset of each
// number's last record; a lookup of a number starts there, otherwise at the
// beginning. The lookups' answers for plain numbers are worked out once, at
// load (family_links_tables.cc), so they cost one record read; any other
// text, and every lookup when there is no copy, is answered by the scan
// below, which reads the copy or the file record by record with the field
// reader. The two must agree; the tests hold them side by side.
#include "shared/data/family_links.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "shared/data/configuration.h"
#include "shared/data/family_links_tables.h"
#include "shared/data/field_reader.h"
#include "shared/data/name_lookup.h"

namespace {

GenealogyRecord found_record;  // what the last lookup found
char display_names[6][NAME_SIZE];

constexpr unsigned long kMemoryReserve = 50000;

// The store, or nullptr while there is none.
std::unique_ptr<FamilyTables> store;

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

// Reads the next record the store counts, a record line with its line end;
// false at the end of data.
bool next_record(DosFile* in, GenealogyRecord* r) {
  return next_family_record(in, r, nullptr) == 0;
}

void set_sex(GenealogyRecord* r, char sex) {
  r->sex[0] = sex;
  r->sex[1] = '\0';
}

// The genealogy source of a scan: the copy when held, else the file.
DosFile* open_source() {
  if (store) return dos_open_memory(store->copy.get(), store->size);
  return dos_open(genealogy_file, "r");
}

// Finds `p` record by record in `in`, from `start` (an offset). The second
// pass that infers a missing sex restarts at the beginning of the copy, or
// goes on after the person's record in the file. `*index` (when given) is
// set to the position of the record found among the records from `start`.
bool scan_for_person(DosFile* in, long start, bool in_copy, const char* p, long* index = nullptr) {
  dos_seek(in, start);
  char inferred = 0;
  GenealogyRecord r;
  for (long k = 0;; ++k) {
    if (!next_record(in, &r)) {
      set_sex(&found_record, inferred);
      return false;
    }
    if (char sex = sex_decided(r, p)) inferred = sex;
    if (std::strcmp(r.number, p) == 0) {
      if (index != nullptr) *index = k;
      break;
    }
  }
  found_record = r;
  if (found_record.sex[0] == '\0') set_sex(&found_record, inferred);
  if (found_record.sex[0] != '\0') return true;
  if (in_copy) dos_seek(in, 0);
  while (next_record(in, &r)) {
    if (char sex = sex_decided(r, p)) {
      set_sex(&found_record, sex);
      break;
    }
  }
  return true;
}

// Where a scan of the copy for `p` starts: p's index entry when there is an
// index and p's value is within it, else the beginning.
long scan_start(const char* p) {
  if (!store || !store->index) return 0;
  long value = read_number(p);
  return value >= 0 && value < FAMILY_INDEX_ENTRIES ? store->index[value] : 0;
}

// Reads the record at `offset` of the copy into `r`.
void read_copy_record(uint32_t offset, GenealogyRecord* r) {
  DosFile* in = dos_open_memory(store->copy.get(), store->size);
  dos_seek(in, offset);
  next_record(in, r);
  dos_close(in);
}

int empty_spouse_slot() {
  for (int j = 0; j < 4; ++j) {
    if (found_record.marriages[j].spouse[0] == '\0') return j;
  }
  return -1;
}

bool among_spouses(const char* number) {
  for (const Marriage& m : found_record.marriages) {
    if (std::strcmp(m.spouse, number) == 0) return true;
  }
  return false;
}

// Gives the current record the marriage of slot `m` of the record of
// `number`, when the record does not list that person already. 1 or 0.
int add_spouse(const char* number, const Marriage& m) {
  if (among_spouses(number)) return 0;
  Marriage& to = found_record.marriages[empty_spouse_slot()];
  std::snprintf(to.spouse, sizeof to.spouse, "%s", number);
  std::snprintf(to.place, sizeof to.place, "%s", m.place);
  std::snprintf(to.date, sizeof to.date, "%s", m.date);
  return 1;
}

// complete_spouses record by record: each record's first slot naming `p`
// counts.
int scan_for_spouses(DosFile* in, const char* p) {
  int added = 0;
  GenealogyRecord r;
  while (empty_spouse_slot() >= 0 && next_record(in, &r)) {
    for (const Marriage& slot : r.marriages) {
      if (std::strcmp(slot.spouse, p) != 0) continue;
      added += add_spouse(r.number, slot);
      break;
    }
  }
  return added;
}

}  // namespace

const GenealogyRecord& current_genealogy = found_record;
const char (&genealogy_names)[6][NAME_SIZE] = display_names;

int next_family_record(DosFile* in, GenealogyRecord* record, long* offset) {
  RecordLine line;
  for (;;) {
    const long start = dos_tell(in);
    const int end = read_record_line(in, &line);
    if (line.ended && parse_genealogy_record(line, record)) {
      if (offset != nullptr) *offset = start;
      return 0;
    }
    if (end == DOS_EOF) return DOS_EOF;
  }
}

void clear_genealogy_record() {
  found_record = GenealogyRecord{};
  std::memset(display_names, 0, sizeof display_names);
}

void set_genealogy_name(int index, const char* name) {
  if (index < 0 || index >= 6) return;
  std::snprintf(display_names[index], NAME_SIZE, "%s", name);
}

bool load_family_links() {
  if (store) return true;
  DosFile* file = dos_open(genealogy_file, "r");
  if (file == nullptr) return false;
  long length = dos_file_length(genealogy_file);
  unsigned long free_bytes = free_memory_bytes();
  unsigned long size = static_cast<unsigned long>(length) + 1;
  auto tables = std::make_unique<FamilyTables>();
  if (length < 0 || free_bytes < kMemoryReserve || free_bytes - kMemoryReserve < size ||
      !(tables->copy = std::unique_ptr<char[]>(new (std::nothrow) char[size]))) {
    dos_close(file);
    return false;
  }
  size_t got = dos_read(file, tables->copy.get(), size);
  bool read_failed = dos_read_error(file);
  dos_close(file);
  if (got > static_cast<size_t>(length) || read_failed) return false;
  tables->copy[got] = '\0';
  tables->size = got;
  if (!build_family_tables(tables.get())) return false;
  store = std::move(tables);
  clear_genealogy_record();
  return true;
}

bool find_person_record(const char* number) {
  clear_genealogy_record();
  if (number == nullptr || number[0] == '\0') return false;
  long n = load_family_links() ? plain_number(number) : -1;
  if (n < 0) return find_person_record_by_scan(number);
  if (store->found[n] < 0) {
    set_sex(&found_record, store->inferred[n]);
    return false;
  }
  read_copy_record(static_cast<uint32_t>(store->found[n]), &found_record);
  if (found_record.sex[0] == '\0') set_sex(&found_record, store->inferred[n]);
  return true;
}

bool find_person_record(const char* number, GenealogyRecord* record) {
  const bool found = find_person_record(number);
  *record = found_record;
  return found;
}

long family_record_index(const char* number) {
  if (number == nullptr || number[0] == '\0') return -1;
  long n = load_family_links() ? plain_number(number) : -1;
  if (n >= 0) {
    if (store->found[n] < 0) return -1;
    const auto& offsets = store->offsets;
    return std::lower_bound(offsets.begin(), offsets.end(), static_cast<uint32_t>(store->found[n])) -
           offsets.begin();
  }
  DosFile* in = open_source();
  if (in == nullptr) return -1;
  const long start = scan_start(number);
  long index = -1;
  const GenealogyRecord kept = found_record;
  if (!scan_for_person(in, start, store != nullptr, number, &index)) {
    index = -1;
  } else if (store) {
    index += std::lower_bound(store->offsets.begin(), store->offsets.end(), static_cast<uint32_t>(start)) -
             store->offsets.begin();
  }
  found_record = kept;
  dos_close(in);
  return index;
}

bool find_person_record_by_scan(const char* number) {
  clear_genealogy_record();
  if (number == nullptr || number[0] == '\0') return false;
  DosFile* in = open_source();
  if (in == nullptr) return false;
  bool found = scan_for_person(in, scan_start(number), store != nullptr, number);
  dos_close(in);
  return found;
}

int complete_spouses(const char* number) {
  if (number == nullptr || number[0] == '\0') return 0;
  long n = store && store->spouses_tabled ? plain_number(number) : -1;
  if (n < 0) return complete_spouses_by_scan(number);
  int added = 0;
  for (uint32_t k = store->spouse_start[n]; k < store->spouse_start[n + 1]; ++k) {
    if (empty_spouse_slot() < 0) break;
    const SpouseReference& ref = store->spouses[k];
    GenealogyRecord r;
    read_copy_record(ref.offset, &r);
    added += add_spouse(r.number, r.marriages[ref.slot]);
  }
  return added;
}

int complete_spouses_by_scan(const char* number) {
  if (number == nullptr || number[0] == '\0') return 0;
  DosFile* in = open_source();
  if (in == nullptr) return 0;
  int added = scan_for_spouses(in, number);
  dos_close(in);
  return added;
}

void release_family_links() { store.reset(); }

bool family_parents(unsigned number, unsigned* father, unsigned* mother) {
  *father = 0;
  *mother = 0;
  if (!store || number >= FAMILY_PERSON_NUMBERS || store->found[number] < 0) return false;
  *father = store->father[number];
  *mother = store->mother[number];
  return true;
}

long family_record_count() { return store ? store->records : 0; }

bool family_records(const std::function<void(const GenealogyRecord& record, long offset)>& visit) {
  if (!store) return false;
  DosFile* in = dos_open_memory(store->copy.get(), store->size);
  GenealogyRecord r;
  for (long offset = dos_tell(in); next_record(in, &r); offset = dos_tell(in)) visit(r, offset);
  dos_close(in);
  return true;
}

long family_record_offset(unsigned number) {
  if (!store || number >= FAMILY_PERSON_NUMBERS) return -1;
  return store->found[number];
}

int family_children(unsigned number, std::vector<unsigned>* children) {
  children->clear();
  if (!store || number >= FAMILY_PERSON_NUMBERS) return 0;
  for (uint32_t k = store->child_start[number]; k < store->child_start[number + 1]; ++k) {
    children->push_back(store->children[k]);
  }
  return static_cast<int>(children->size());
}
