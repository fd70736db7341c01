// The answers of the family-links store, worked out once when the copy of
// the genealogy file is made, so that a lookup by person number never scans.
//
// Internal to the store (family_links.cc); declared here so that the store
// and its tables can each stay one concept.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "shared/data/records.h"

constexpr long FAMILY_INDEX_ENTRIES = 10000;  // the index covers numbers 0..9,999
constexpr int FAMILY_PERSON_NUMBERS = 65536;  // answers are kept for 0..65,535

// The number of a text in plain form ("0", or digits without a leading zero
// up to 65,535), or -1 for any other text: only plain numbers have answers
// in the tables, any other text is looked up by a scan.
long plain_number(const char* text);

// One spouse slot of a record that names a person.
struct SpouseReference {
  uint32_t offset;  // where the record starts in the copy
  uint8_t slot;     // 0..3: the first slot naming the person
};

struct FamilyTables {
  // The copy of the genealogy file (text-mode bytes, then a zero byte).
  std::unique_ptr<char[]> copy;
  size_t size = 0;  // bytes before the zero byte
  long records = 0;  // whole records in it
  // Where each record starts, in file order.
  std::vector<uint32_t> offsets;
  // Offset of the record of person n (0 <= n < 10,000), the last one of that
  // number; none when a number outside that range is in the file.
  std::unique_ptr<uint32_t[]> index;

  // [n]: offset of the record find_person_record("n") gives, or -1.
  std::vector<int32_t> found;
  // [n]: the sex find_person_record("n") infers when the record found has
  // none (or for the record cleared when none is found); 0 for none.
  std::vector<char> inferred;
  // [n]: the records whose spouse slots name n, in file order, for
  // complete_spouses.
  bool spouses_tabled = true;
  std::vector<uint32_t> spouse_start;  // n's references: [spouse_start[n], spouse_start[n + 1])
  std::vector<SpouseReference> spouses;
  // [n]: the values of the father and mother fields of that record.
  std::vector<uint16_t> father;
  std::vector<uint16_t> mother;
  // [n]: children by the value of their father or mother field.
  std::vector<uint32_t> child_start;
  std::vector<uint16_t> children;
};

// Makes the tables from the copy held in `tables` (copy and size set).
// False when memory for them cannot be had.
bool build_family_tables(FamilyTables* tables);
