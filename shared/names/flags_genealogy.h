// Marking a person's ancestors or descendants by generation, over the
// parent links of the family-links store.
#pragma once

#include <cstdint>
#include <vector>

constexpr int FLAGS_PERSON_LIMIT = 65536;  // every person number 0..65,535

struct FlagsGenealogy {
  bool loaded = false;
  long records = 0;           // genealogy records in the store
  std::vector<int32_t> mark;  // [person] generation reached, 0 = not reached
};

enum RelativeDirection { MARK_DESCENDANTS = 0, MARK_ANCESTORS = 1 };

// The person number of a number field: its leading digits, 0 for none or
// for a value beyond 65,535.
int flags_person_index(const char* number);
// Makes sure the family-links store holds the genealogy file (once; later
// calls reuse it). The number of genealogy records, or 0 when the file does
// not open ("CANNOT OPEN:"), memory does not allow the store ("CANNOT
// ALLOCATE BUFFER") or the file holds no record.
long load_genealogy_arrays(FlagsGenealogy* genealogy);
// Frees the marks and the store.
void free_genealogy_arrays(FlagsGenealogy* genealogy);
// Marks the start person with generation 1 and the persons reached from it
// with their generation; returns how many were reached besides the start
// person (a person reached on two ancestor paths counts twice). `progress`,
// when given, is told the running total after each generation.
unsigned mark_relatives(FlagsGenealogy* genealogy, unsigned start, RelativeDirection direction,
                        void (*progress)(unsigned total) = nullptr);
// Whether a person with generation mark `mark` gets the flag when every
// `modulus`-th generation is flagged (mark + 1 a multiple of the modulus).
bool generation_flagged(int32_t mark, int modulus);
