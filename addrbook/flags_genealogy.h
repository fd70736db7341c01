// The parent links of a tree in memory, for marking a person's ancestors or
// descendants by generation.
#pragma once

#include <cstdint>
#include <vector>

constexpr int FLAGS_PERSON_LIMIT = 32768;  // persons 0..32,767 are held

struct FlagsGenealogy {
  bool loaded = false;
  long records = 0;                  // genealogy records read
  std::vector<int16_t> father;       // [person] father's number, 0 for none
  std::vector<int16_t> mother;       // [person] mother's number, 0 for none
  std::vector<int32_t> mark;         // [person] generation reached, 0 = not reached
  std::vector<int32_t> child_start;  // children of p: children[child_start[p] ..
  std::vector<int16_t> children;     //   child_start[p + 1]), ascending
};

enum RelativeDirection { MARK_DESCENDANTS = 0, MARK_ANCESTORS = 1 };

// Reads the genealogy file into the arrays (once; later calls reuse them).
// The number of genealogy records read, or 0 when memory is short ("CANNOT
// ALLOCATE BUFFER"), the file does not open ("CANNOT OPEN:") or is empty.
long load_genealogy_arrays(FlagsGenealogy* genealogy);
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
