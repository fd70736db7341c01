// The tree as the tree check sees it: every person number that the name
// list or the genealogy file holds, with the person's name, the genealogy
// record the suite's lookups find for the number, and how many records of
// each file carry it.
//
// Each file is read once: the name list with the record reader, the
// genealogy file into the family-links store, whose copy is then walked
// record by record. Numbers are taken by their value; a record whose number
// names no person (empty, 0, not a number, above 65,535) is left out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/data/records.h"

struct CheckedPerson {
  unsigned number = 0;
  int name_records = 0;         // in the name list
  std::string name;             // of the first of them, as lookups take it
  std::string name_list_birth;  // its birth date
  int genealogy_records = 0;    // in the genealogy file
  GenealogyRecord record{};     // the one find_person_record gives, or the
                                // first of the number's value
};

struct CheckedTree {
  std::vector<CheckedPerson> persons;  // in number order
  std::vector<int32_t> at;             // [n]: index in persons, -1 for nobody

  // The person of number `n`, or nullptr when nobody has it.
  const CheckedPerson* person(unsigned n) const;
};

// Reads the current tree. 0, or -1 after an alert: the name list cannot be
// opened ("CANNOT OPEN:"), or the genealogy file cannot be held in memory.
// A missing genealogy file reads as empty. The family-links store is left
// loaded; the caller releases it.
int tree_check_read(CheckedTree* tree);
