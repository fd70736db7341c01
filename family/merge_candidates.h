// Likely duplicates: pairs of persons of the current tree who may be one
// person entered twice, best first, for the POSSIBLE DUPLICATES window.
//
// A pair is listed when the surnames are the same (folded, merge_names.h),
// the given names agree, the birth years (and death years) lie within 2
// years when both are known, the recorded sexes do not contradict, the
// suffixes do not differ, and the two are neither parent and child, nor
// spouses, nor two children of one couple born on different dates (nor
// two such children whose given names only sound alike: twins). Matching
// dates, places, parents and spouses rank a pair higher.
//
// Persons are compared only within their surname and, inside it, with those
// whose first given name begins with the same letter or has the same
// phonetic key, so a large tree is never compared pair by pair.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "family/merge_names.h"
#include "shared/data/dates.h"

struct DuplicatePerson {
  unsigned number = 0;
  std::string name;        // as the name list holds it
  MergeName folded;
  Date birth;              // from the genealogy record, else the name list
  Date death;
  std::string birth_place;  // folded
  char sex = 0;             // the record's own: 'M', 'F', or 0
  unsigned father = 0;
  unsigned mother = 0;
  unsigned spouses[4] = {0, 0, 0, 0};
};

struct DuplicateTree {
  std::vector<DuplicatePerson> persons;  // in name list order
  std::vector<int32_t> at;               // [n]: index in persons, -1 for nobody

  const DuplicatePerson* person(unsigned n) const;
};

// Reads the current tree's name list and genealogy file. Persons are the
// name list's records with a plain person number (the first record of a
// number counts); each takes the genealogy record the suite's lookups take.
// 0, or -1 when the name list cannot be read (nothing is shown).
int read_duplicate_tree(DuplicateTree* tree);

struct DuplicatePair {
  unsigned first = 0;   // the lower number
  unsigned second = 0;
  int score = 0;
};

// How alike two persons are: a score above 0, or 0 when they cannot be one
// person by the rules above.
int duplicate_score(const DuplicateTree& tree, const DuplicatePerson& a, const DuplicatePerson& b);

// Every likely pair, best first (higher score, then lower numbers).
std::vector<DuplicatePair> find_duplicates(const DuplicateTree& tree);

// The birth year shown in the list: the year as a number, or "".
std::string duplicate_birth_year(const DuplicatePerson& person);
