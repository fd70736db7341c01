// Marking ancestors and descendants by generation.
//
// The genealogy file's father and mother links of persons 1 to 32,767 are
// held in two arrays indexed by person number, with a third array of
// generation marks: 1 for the start person, 2 for parents or children, and so
// on. Descendants are marked once, at the first generation that reaches them.
// Ancestors are marked again when a later generation reaches them (a person
// met on a longer path keeps that path's generation), which in a tree without
// loops always ends, because a generation can only be reached through a chain
// of that many different persons.
//
// A tree whose links form a loop (somebody recorded as his own ancestor) would
// keep that going for ever. The marking therefore stops as soon as the
// generation number exceeds the number of different persons reached so far:
// only a loop can make it do so, and at that point every person on or above
// the loop has been reached.
//
// Children are found through an index built once from the parent arrays, so
// a generation costs the number of its persons' children, not a pass over all
// persons.
#include "addrbook/flags_genealogy.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/name_lookup.h"
#include "shared/data/records.h"

namespace {

// What the three arrays need, as the low-memory check counts it.
constexpr unsigned long kArrayBytes = 3UL * FLAGS_PERSON_LIMIT * 2;

int person_index(const char* number) {
  long value = 0;
  const char* p = number;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value >= FLAGS_PERSON_LIMIT) return 0;
  }
  return static_cast<int>(value);
}

bool allocate(FlagsGenealogy* genealogy) {
  try {
    genealogy->father.assign(FLAGS_PERSON_LIMIT, 0);
    genealogy->mother.assign(FLAGS_PERSON_LIMIT, 0);
    genealogy->mark.assign(FLAGS_PERSON_LIMIT, 0);
  } catch (const std::bad_alloc&) {
    free_genealogy_arrays(genealogy);
    return false;
  }
  return true;
}

void build_child_index(FlagsGenealogy* genealogy) {
  std::vector<int32_t>& start = genealogy->child_start;
  start.assign(FLAGS_PERSON_LIMIT + 1, 0);
  for (int c = 1; c < FLAGS_PERSON_LIMIT; ++c) {
    int f = genealogy->father[c];
    int m = genealogy->mother[c];
    if (f > 0) ++start[f + 1];
    if (m > 0 && m != f) ++start[m + 1];
  }
  for (int p = 0; p < FLAGS_PERSON_LIMIT; ++p) start[p + 1] += start[p];
  genealogy->children.assign(start[FLAGS_PERSON_LIMIT], 0);
  std::vector<int32_t> next(start.begin(), start.end() - 1);
  for (int c = 1; c < FLAGS_PERSON_LIMIT; ++c) {
    int f = genealogy->father[c];
    int m = genealogy->mother[c];
    if (f > 0) genealogy->children[next[f]++] = static_cast<int16_t>(c);
    if (m > 0 && m != f) genealogy->children[next[m]++] = static_cast<int16_t>(c);
  }
}

}  // namespace

long load_genealogy_arrays(FlagsGenealogy* genealogy) {
  if (free_memory_bytes() < kArrayBytes) release_name_cache();
  if (!genealogy->loaded && (free_memory_bytes() < kArrayBytes || !allocate(genealogy))) {
    alert_box("CANNOT ALLOCATE BUFFER", "", "", "", 0);
    return 0;
  }
  DosFile* file = open_or_complain(genealogy_file, "r");
  if (file == nullptr) return 0;
  if (genealogy->loaded) {
    dos_close(file);
    return genealogy->records;
  }
  status_box("READING GENEALOGICAL INFORMATION", "INTO MEMORY", "", "");
  long records = 0;
  GenealogyRecord record;
  while (read_genealogy_record(file, &record) == 0) {
    ++records;
    int person = person_index(record.number);
    if (person == 0) continue;
    genealogy->father[person] = static_cast<int16_t>(person_index(record.father));
    genealogy->mother[person] = static_cast<int16_t>(person_index(record.mother));
    genealogy->mark[person] = 0;
  }
  dos_close(file);
  status_box("", "", "", "");
  if (records == 0) {
    free_genealogy_arrays(genealogy);
    return 0;
  }
  build_child_index(genealogy);
  genealogy->loaded = true;
  genealogy->records = records;
  return records;
}

void free_genealogy_arrays(FlagsGenealogy* genealogy) {
  *genealogy = FlagsGenealogy();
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
        if (genealogy->father[p] > 0) reach(genealogy->father[p]);
        if (genealogy->mother[p] > 0) reach(genealogy->mother[p]);
      } else {
        for (int32_t k = genealogy->child_start[p]; k < genealogy->child_start[p + 1]; ++k) {
          int child = genealogy->children[k];
          if (mark[child] == 0) reach(child);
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
