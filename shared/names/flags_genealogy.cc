// Marking ancestors and descendants by generation.
//
// The parent links come from the family-links store: a person's parents are
// those of his genealogy record as find_person_record gives it, his children
// the persons whose records name him as father or mother, both answered from
// the store's tables without reading a record. Every person
// number up to 65,535 can be reached. An array of generation marks, indexed
// by person number, holds 1 for the start person, 2 for parents or children,
// and so on. Descendants are marked once, at the first generation that
// reaches them. Ancestors are marked again when a later generation reaches
// them (a person met on a longer path keeps that path's generation), which in
// a tree without loops always ends, because a generation can only be reached
// through a chain of that many different persons.
//
// A tree whose links form a loop (somebody recorded as his own ancestor) would
// keep that going for ever. The marking therefore stops as soon as the
// generation number exceeds the number of different persons reached so far:
// only a loop can make it do so, and at that point every person on or above
// the loop has been reached.
#include "shared/names/flags_genealogy.h"

#include <algorithm>
#include <new>

#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/data/records.h"

int flags_person_index(const char* number) {
  long value = person_number_value(number);
  return value > 0 && value < FLAGS_PERSON_LIMIT ? static_cast<int>(value) : 0;
}

long load_genealogy_arrays(FlagsGenealogy* genealogy) {
  DosFile* file = open_or_complain(genealogy_file, "r");
  if (file == nullptr) return 0;
  dos_close(file);
  if (genealogy->loaded) return genealogy->records;
  status_box("READING GENEALOGICAL INFORMATION", "INTO MEMORY", "", "");
  bool held = load_family_links();
  if (!held) {
    // The name-list cache may be what leaves too little memory.
    release_name_cache();
    held = load_family_links();
  }
  status_box("", "", "", "");
  try {
    if (held) genealogy->mark.assign(FLAGS_PERSON_LIMIT, 0);
  } catch (const std::bad_alloc&) {
    held = false;
  }
  if (!held) {
    free_genealogy_arrays(genealogy);
    alert_box("CANNOT ALLOCATE BUFFER", "", "", "", 0);
    return 0;
  }
  long records = family_record_count();
  if (records == 0) {
    free_genealogy_arrays(genealogy);
    return 0;
  }
  genealogy->loaded = true;
  genealogy->records = records;
  return records;
}

void free_genealogy_arrays(FlagsGenealogy* genealogy) {
  *genealogy = FlagsGenealogy();
  release_family_links();
}

unsigned mark_relatives(FlagsGenealogy* genealogy, unsigned start, RelativeDirection direction,
                        void (*progress)(unsigned total)) {
  if (start == 0 || !genealogy->loaded) return 0;
  std::vector<int32_t>& mark = genealogy->mark;
  std::fill(mark.begin(), mark.end(), 0);
  if (start >= FLAGS_PERSON_LIMIT) return 0;
  mark[start] = 1;
  std::vector<bool> reached(FLAGS_PERSON_LIMIT, false);
  reached[start] = true;
  long distinct = 1;
  std::vector<int> generation{static_cast<int>(start)};
  std::vector<int> following;
  std::vector<unsigned> children;
  unsigned total = 0;
  for (int32_t g = 1;; ++g) {
    following.clear();
    unsigned count = 0;
    auto reach = [&](int person) {
      if (mark[person] != g + 1) following.push_back(person);
      mark[person] = g + 1;
      if (!reached[person]) {
        reached[person] = true;
        ++distinct;
      }
      ++count;
    };
    for (int p : generation) {
      if (mark[p] != g) continue;  // overwritten by a later path meanwhile
      if (direction == MARK_ANCESTORS) {
        unsigned father = 0;
        unsigned mother = 0;
        family_parents(static_cast<unsigned>(p), &father, &mother);
        if (father > 0) reach(static_cast<int>(father));
        if (mother > 0) reach(static_cast<int>(mother));
      } else {
        family_children(static_cast<unsigned>(p), &children);
        for (unsigned child : children) {
          if (mark[child] == 0) reach(static_cast<int>(child));
        }
      }
    }
    if (count == 0) return total;
    total += count;
    if (progress != nullptr) progress(total);
    // Only a loop in the links can lead further than there are persons.
    if (g + 1 > distinct) return total;
    // Ascending person order decides, as in a pass over all persons, which
    // of two persons of one generation overwrites the other's mark first.
    std::sort(following.begin(), following.end());
    generation.swap(following);
  }
}

bool generation_flagged(int32_t mark, int modulus) {
  if (mark == 0 || modulus <= 0) return false;
  return (mark + 1) % modulus == 0;
}
