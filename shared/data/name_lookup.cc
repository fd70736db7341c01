// Finding persons in the name list file by name, by number and by words.
//
// The plain way reads the file record by record. When memory allows, the
// whole file is kept as a copy of its bytes, read through the record layer
// exactly as the file is, with an index of 10,000 record offsets by person
// number, where a later record with
// the same number replaces the earlier one; the index is given up when a
// person number reaches 10,000. A lookup answers exactly what a scan of that
// copy from the start (or, for a number alone, from its index entry) would
// answer, so which of two records with one number is found depends on
// whether the index exists.
//
// Scanning 60,000 persons for every keystroke would be slow, so alongside the
// copy the cache keeps the parsed records and hash tables from number text
// and from name to the records' positions in file order; the first position
// at or after the scan's start that fits is the scan's answer. lookup_person_by_scan keeps
// the scan itself as the reference.
#include "shared/data/name_lookup.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "shared/data/configuration.h"
#include "shared/data/field_reader.h"

char found_birth_date[DATE_SIZE];
char found_subgroup_flag[FLAG_SIZE];

namespace {

constexpr unsigned long kMemoryReserve = 50000;
constexpr long kIndexEntries = 10000;

struct CachedRecord {
  uint32_t offset;  // where the record starts in the copy (a raw file offset)
  NameRecord fields;
};

// Records by one of their fields: an open-addressing table of the first
// position of each distinct value, and for every position the next one with
// the same value, so the positions of a value are walked in file order.
class FieldTable {
 public:
  using Field = const char* (*)(const NameRecord&);

  void build(const std::vector<CachedRecord>& records, Field field) {
    records_ = &records;
    field_ = field;
    size_t capacity = 16;
    while (capacity < records.size() * 2) capacity *= 2;
    heads_.assign(capacity, -1);
    tails_.assign(capacity, -1);
    next_.assign(records.size(), -1);
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
      size_t slot = find_slot(field(records[static_cast<size_t>(i)].fields));
      if (heads_[slot] < 0) {
        heads_[slot] = i;
      } else {
        next_[static_cast<size_t>(tails_[slot])] = i;
      }
      tails_[slot] = i;
    }
  }
  // First position at or after `start` whose field equals `value`, or -1.
  int first(const char* value, int start) const {
    int p = heads_[find_slot(value)];
    while (p >= 0 && p < start) p = next_[static_cast<size_t>(p)];
    return p;
  }
  int next(int position) const { return next_[static_cast<size_t>(position)]; }

 private:
  size_t find_slot(const char* value) const {
    uint32_t hash = 2166136261u;
    for (const char* c = value; *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    size_t mask = heads_.size() - 1;
    size_t slot = hash & mask;
    while (heads_[slot] >= 0 &&
           std::strcmp(field_((*records_)[static_cast<size_t>(heads_[slot])].fields), value) != 0) {
      slot = (slot + 1) & mask;
    }
    return slot;
  }

  const std::vector<CachedRecord>* records_ = nullptr;
  Field field_ = nullptr;
  std::vector<int> heads_;  // first position of a value, by slot; -1 free
  std::vector<int> tails_;  // last position of a value, by slot
  std::vector<int> next_;   // next position with the same value, or -1
};

struct NameCache {
  std::string copy;                      // the file's bytes, as on disk
  std::unique_ptr<uint32_t[]> index;     // record offset by person number, or none
  std::vector<CachedRecord> records;     // in file order
  FieldTable by_number;
  FieldTable by_name;
};

// The name-list cache, or nullptr while there is none.
std::unique_ptr<NameCache> cache;

// Decimal value of a number field, as the lookups compare it; a negative
// value counts as out of range.
long number_value(const char* text) {
  long value = person_number_value(text);
  return value < 0 ? PERSON_NUMBER_SATURATION : value;
}

// Reads the copy as a file, through the record layer: the same records at
// the same raw offsets as a scan of the file itself.
DosFile* open_copy() {
  return dos_open_memory(cache->copy.data(), cache->copy.size(), "r");
}

// The record test of the lookup: a match, and which buffers it fills.
bool record_answers(const NameRecord& record, const char* name, const char* number) {
  if (std::strcmp(record.name, name) == 0) {
    return number[0] == '\0' || std::strcmp(number, record.number) == 0;
  }
  return name[0] == '\0' && std::strcmp(number, record.number) == 0;
}

void take_answer(const NameRecord& record, char* name, char* number) {
  if (number[0] == '\0') std::snprintf(number, NUMBER_SIZE, "%s", record.number);
  if (name[0] == '\0') std::snprintf(name, NAME_SIZE, "%s", record.name);
  std::snprintf(found_birth_date, DATE_SIZE, "%s", record.birth_date);
  std::snprintf(found_subgroup_flag, FLAG_SIZE, "%s", record.flag);
}

void not_found(char* number) {
  number[0] = '\0';
  found_birth_date[0] = '\0';
  found_subgroup_flag[0] = '\0';
}

// Where a scan of the cache starts: the index entry for a number given
// alone, otherwise the beginning.
size_t scan_start_offset(const char* name, const char* number) {
  if (name[0] != '\0' || !cache->index) return 0;
  long value = number_value(number);
  return value < kIndexEntries ? cache->index[value] : 0;
}

// The position of the record starting at `offset` (the first one at or after it).
int position_at(size_t offset) {
  auto it = std::lower_bound(cache->records.begin(), cache->records.end(), offset,
                             [](const CachedRecord& r, size_t o) { return r.offset < o; });
  return static_cast<int>(it - cache->records.begin());
}

// The cached answer, from the tables: the first record at or after the
// scan's start that the scan would stop at; -1 when none.
int cached_answer(const char* name, const char* number) {
  if (name[0] == '\0') {
    return cache->by_number.first(number, position_at(scan_start_offset(name, number)));
  }
  int p = cache->by_name.first(name, 0);
  if (number[0] == '\0') return p;
  while (p >= 0 && std::strcmp(cache->records[static_cast<size_t>(p)].fields.number, number) != 0) {
    p = cache->by_name.next(p);
  }
  return p;
}

// Reads the name list file into a new cache; false when it cannot be opened
// or memory does not allow a copy.
bool build_cache() {
  DosFile* file = dos_open(name_file, "rb");
  if (file == nullptr) return false;
  long length = dos_file_length(name_file);
  unsigned long free_bytes = free_memory_bytes();
  if (length < 0 || free_bytes < kMemoryReserve ||
      free_bytes - kMemoryReserve < static_cast<unsigned long>(length) + 1) {
    dos_close(file);
    return false;
  }
  auto built = std::make_unique<NameCache>();
  built->copy.assign(static_cast<size_t>(length) + 1, '\0');
  size_t got = dos_read(file, built->copy.data(), built->copy.size());
  bool failed = dos_read_error(file);
  dos_close(file);
  if (failed || got > static_cast<size_t>(length)) return false;  // the file grew meanwhile
  built->copy.resize(got);

  const std::string& copy = built->copy;
  built->records.reserve(static_cast<size_t>(std::count(copy.begin(), copy.end(), '\n') +
                                             std::count(copy.begin(), copy.end(), '\r')) + 1);
  DosFile* text = dos_open_memory(copy.data(), copy.size(), "r");
  for (;;) {
    CachedRecord record;
    record.offset = static_cast<uint32_t>(dos_tell(text));
    if (read_name_record(text, &record.fields) != 0) break;
    built->records.push_back(record);
  }
  dos_close(text);
  built->index.reset(new uint32_t[kIndexEntries]());
  for (const CachedRecord& r : built->records) {
    long value = number_value(r.fields.number);
    if (value >= kIndexEntries) {
      built->index.reset();
      break;
    }
    built->index[value] = r.offset;
  }
  built->by_number.build(built->records, [](const NameRecord& r) -> const char* { return r.number; });
  built->by_name.build(built->records, [](const NameRecord& r) -> const char* { return r.name; });
  cache = std::move(built);
  return true;
}

// Folds a character for the word match.
char fold(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool is_word_char(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 33 && u <= 127;
}

// Position of `word` (length `n`) in `name` at or after `from`, without
// regard to case; -1 when absent.
long find_word(const char* name, size_t name_length, size_t from, const char* word, size_t n) {
  for (size_t i = from; i + n <= name_length; ++i) {
    size_t k = 0;
    while (k < n && fold(name[i + k]) == fold(word[k])) ++k;
    if (k == n) return static_cast<long>(i);
  }
  return -1;
}

}  // namespace

unsigned long free_memory_bytes() {
  if (const char* forced = std::getenv("KINFOLIO_FREE_MEMORY")) {
    char* end = nullptr;
    unsigned long value = std::strtoul(forced, &end, 10);
    if (end != forced) return value;
  }
  return 1UL << 40;
}

bool load_name_cache() {
  if (cache) return true;
  return build_cache();
}

void release_name_cache() { cache.reset(); }

std::vector<unsigned> name_list_numbers() {
  std::vector<unsigned> numbers;
  if (load_name_cache()) {
    for (const CachedRecord& r : cache->records) {
      if (unsigned n = person_number_in_range(r.fields.number)) numbers.push_back(n);
    }
    return numbers;
  }
  DosFile* file = dos_open(name_file, "r");
  if (file == nullptr) return numbers;
  NameRecord record;
  while (read_name_record(file, &record) == 0) {
    if (unsigned n = person_number_in_range(record.number)) numbers.push_back(n);
  }
  dos_close(file);
  return numbers;
}

bool name_cache_has_index() { return cache && cache->index; }

void lookup_person(char* name, char* number) {
  if (number_value(number) == 0 && name[0] == '\0') {
    number[0] = '\0';
    return;
  }
  if (!load_name_cache()) {
    lookup_person_by_scan(name, number);
    return;
  }
  int found = cached_answer(name, number);
  if (found < 0) {
    not_found(number);
  } else {
    take_answer(cache->records[static_cast<size_t>(found)].fields, name, number);
  }
}

void lookup_person_by_scan(char* name, char* number) {
  if (number_value(number) == 0 && name[0] == '\0') {
    number[0] = '\0';
    return;
  }
  NameRecord record;
  DosFile* file = nullptr;
  if (load_name_cache()) {
    file = open_copy();
    dos_seek(file, static_cast<long>(scan_start_offset(name, number)));
  } else {
    file = dos_open(name_file, "r");
  }
  if (file != nullptr) {
    while (read_name_record(file, &record) == 0) {
      if (record_answers(record, name, number)) {
        dos_close(file);
        take_answer(record, name, number);
        return;
      }
    }
    dos_close(file);
  }
  not_found(number);
}

bool name_matches_words(const char* pattern, const char* name) {
  size_t name_length = std::strlen(name);
  size_t from = 0;
  const char* p = pattern;
  for (;;) {
    const char* word = p;
    while (is_word_char(*p)) ++p;
    size_t n = static_cast<size_t>(p - word);
    if (n == 0) return false;  // "?" alone, a doubled or a trailing separator
    long at = find_word(name, name_length, from, word, n);
    if (at < 0) return false;
    from = static_cast<size_t>(at) + n;
    if (*p == '\0') return true;
    ++p;  // exactly one separator between words
  }
}

void find_by_words(char* text) {
  if (text[0] != '?') return;
  std::string pattern(text + 1);
  for (char& c : pattern) c = fold(c);
  text[0] = '\0';
  DosFile* file = dos_open(name_file, "r");
  if (file == nullptr) return;
  // Only the name and the number of each line are read, so a short line
  // (no birth date) does not swallow the next one.
  char name[NAME_SIZE];
  char number[NUMBER_SIZE];
  for (;;) {
    if (read_field(name, NAME_SIZE, file) == DOS_EOF) break;
    int t = read_record_number(file, number);
    if (t == DOS_EOF && number[0] == '\0') break;
    if (name_matches_words(pattern.c_str(), name)) {
      std::strcpy(text, number);
      break;
    }
    if (t == DOS_EOF) break;
    if (t == '|') skip_line(file);
  }
  dos_close(file);
}
