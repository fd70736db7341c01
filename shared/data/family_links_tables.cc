// The precomputed answers of the family-links store.
//
// One walk over the copy reads every record with the field reader, exactly
// as a lookup would read it, and notes for each record where it starts, its
// number, its links and its sex. From these, for every person number in
// plain form, the tables give what a lookup that scans the copy would find:
//
// - the record found: the scan starts at the index entry of the number (the
//   last record of that value) when the index exists, else at the first
//   record, and stops at the first record whose number equals the text;
// - the sex inferred when that record has none: records decide a sex by
//   naming the person as father ("M"), mother ("F") or spouse (the opposite
//   of their own "M" or "F"). The first pass of the scan lets the last
//   deciding record between its start and the person's record count; if
//   there is none, the second pass over the whole copy takes the first
//   deciding record of the file. A person without a record gets the last
//   deciding record after the start of the scan.
//
// The spouse references serve complete_spouses, which takes each record's
// first slot naming the person. Children are grouped by the value of the
// father and mother fields.
#include "shared/data/family_links_tables.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "shared/data/family_links.h"

namespace {


// What the walk keeps of one record.
struct WalkedRecord {
  uint32_t offset;
  char number[NUMBER_SIZE];
  char father[NUMBER_SIZE];
  char mother[NUMBER_SIZE];
  char spouse[4][NUMBER_SIZE];
  char sex[FLAG_SIZE];
};

struct Decider {
  uint32_t record;  // position in file order
  char sex;
};

// Groups values by person number, in file order within each number.
template <typename T>
void group_by_number(const std::vector<std::pair<uint32_t, T>>& pairs, std::vector<uint32_t>* start,
                     std::vector<T>* values) {
  start->assign(FAMILY_PERSON_NUMBERS + 1, 0);
  for (const auto& p : pairs) ++(*start)[p.first + 1];
  for (int n = 0; n < FAMILY_PERSON_NUMBERS; ++n) (*start)[n + 1] += (*start)[n];
  values->resize(pairs.size());
  std::vector<uint32_t> next(start->begin(), start->end() - 1);
  for (const auto& p : pairs) (*values)[next[p.first]++] = p.second;
}

void copy_text(char* to, const char* from) { std::memcpy(to, from, NUMBER_SIZE); }

// Reads every whole record of the copy, keeping or dropping the index on
// the way.
void walk(FamilyTables* t, std::vector<WalkedRecord>* records) {
  DosFile* in = dos_open_memory(t->copy.get(), t->size);
  GenealogyRecord r;
  long offset = 0;
  while (next_family_record(in, &r, &offset) == 0) {
    WalkedRecord w;
    w.offset = static_cast<uint32_t>(offset);
    t->offsets.push_back(w.offset);
    copy_text(w.number, r.number);
    copy_text(w.father, r.father);
    copy_text(w.mother, r.mother);
    for (int j = 0; j < 4; ++j) copy_text(w.spouse[j], r.marriages[j].spouse);
    std::memcpy(w.sex, r.sex, FLAG_SIZE);
    records->push_back(w);
    if (t->index) {
      long value = read_number(r.number);
      if (value < 0 || value >= FAMILY_INDEX_ENTRIES) {
        t->index.reset();
      } else {
        t->index[value] = w.offset;
      }
    }
  }
  dos_close(in);
}

char spouse_decision(const char* sex) {
  if (std::strcmp(sex, "M") == 0) return 'F';
  if (std::strcmp(sex, "F") == 0) return 'M';
  return 0;
}

long person_value(const char* text) {
  long value = read_number(text);
  return value > 0 && value < FAMILY_PERSON_NUMBERS ? value : 0;
}

// The answers of find_person_record for every plain number.
void tabulate_lookups(FamilyTables* t, const std::vector<WalkedRecord>& records) {
  std::vector<std::pair<uint32_t, uint32_t>> numbered;  // (number, record)
  std::vector<std::pair<uint32_t, Decider>> deciding;    // (number, who decides)
  for (uint32_t i = 0; i < records.size(); ++i) {
    const WalkedRecord& r = records[i];
    long n = plain_number(r.number);
    if (n >= 0) numbered.push_back({static_cast<uint32_t>(n), i});
    // Each text the record names gets one decision: father before mother
    // before spouse.
    const char* named[6] = {r.father, r.mother, r.spouse[0], r.spouse[1], r.spouse[2], r.spouse[3]};
    char spouse_sex = spouse_decision(r.sex);
    for (int k = 0; k < 6; ++k) {
      long p = plain_number(named[k]);
      if (p < 0) continue;
      bool earlier = false;
      for (int e = 0; e < k; ++e) earlier = earlier || std::strcmp(named[e], named[k]) == 0;
      if (earlier) continue;
      char sex = k == 0 ? 'M' : k == 1 ? 'F' : spouse_sex;
      if (sex != 0) deciding.push_back({static_cast<uint32_t>(p), Decider{i, sex}});
    }
  }
  std::vector<uint32_t> record_start, decider_start;
  std::vector<uint32_t> by_number;
  std::vector<Decider> deciders;
  group_by_number(numbered, &record_start, &by_number);
  group_by_number(deciding, &decider_start, &deciders);

  std::vector<uint32_t> offsets(records.size());
  for (size_t i = 0; i < records.size(); ++i) offsets[i] = records[i].offset;
  t->found.assign(FAMILY_PERSON_NUMBERS, -1);
  t->inferred.assign(FAMILY_PERSON_NUMBERS, 0);
  t->father.assign(FAMILY_PERSON_NUMBERS, 0);
  t->mother.assign(FAMILY_PERSON_NUMBERS, 0);
  for (uint32_t n = 0; n < FAMILY_PERSON_NUMBERS; ++n) {
    // Where the scan for n starts, as a position in file order.
    uint32_t start = 0;
    if (t->index && n < FAMILY_INDEX_ENTRIES) {
      start = static_cast<uint32_t>(std::lower_bound(offsets.begin(), offsets.end(), t->index[n]) -
                                    offsets.begin());
    }
    long found = -1;
    for (uint32_t k = record_start[n]; k < record_start[n + 1]; ++k) {
      if (by_number[k] >= start) {
        found = by_number[k];
        break;
      }
    }
    const Decider* first = deciders.data() + decider_start[n];
    const Decider* last = deciders.data() + decider_start[n + 1];
    char sex = 0;
    if (found >= 0) {
      const WalkedRecord& r = records[static_cast<size_t>(found)];
      t->found[n] = static_cast<int32_t>(r.offset);
      t->father[n] = static_cast<uint16_t>(person_value(r.father));
      t->mother[n] = static_cast<uint16_t>(person_value(r.mother));
      if (r.sex[0] != '\0') continue;
      for (const Decider* d = first; d != last && d->record <= found; ++d) {
        if (d->record >= start) sex = d->sex;
      }
      if (sex == 0 && first != last) sex = first->sex;
    } else {
      for (const Decider* d = first; d != last; ++d) {
        if (d->record >= start) sex = d->sex;
      }
    }
    t->inferred[n] = sex;
  }
}

// The spouse references of complete_spouses and the children by parent.
void tabulate_links(FamilyTables* t, const std::vector<WalkedRecord>& records) {
  std::vector<std::pair<uint32_t, SpouseReference>> naming;
  std::vector<std::pair<uint32_t, uint16_t>> parent_of;
  for (const WalkedRecord& r : records) {
    for (uint8_t j = 0; j < 4; ++j) {
      long p = plain_number(r.spouse[j]);
      bool earlier = false;
      for (int e = 0; e < j; ++e) earlier = earlier || std::strcmp(r.spouse[e], r.spouse[j]) == 0;
      if (p >= 0 && !earlier) naming.push_back({static_cast<uint32_t>(p), SpouseReference{r.offset, j}});
    }
    long child = person_value(r.number);
    long father = person_value(r.father);
    long mother = person_value(r.mother);
    if (child == 0) continue;
    if (father != 0) parent_of.push_back({static_cast<uint32_t>(father), static_cast<uint16_t>(child)});
    if (mother != 0 && mother != father) {
      parent_of.push_back({static_cast<uint32_t>(mother), static_cast<uint16_t>(child)});
    }
  }
  if (t->spouses_tabled) group_by_number(naming, &t->spouse_start, &t->spouses);

  // Each child once per parent (a person may have two records).
  std::vector<uint32_t> start;
  std::vector<uint16_t> all;
  group_by_number(parent_of, &start, &all);
  std::vector<uint32_t> seen_for(FAMILY_PERSON_NUMBERS, UINT32_MAX);
  t->child_start.assign(FAMILY_PERSON_NUMBERS + 1, 0);
  t->children.clear();
  t->children.reserve(all.size());
  for (uint32_t n = 0; n < FAMILY_PERSON_NUMBERS; ++n) {
    for (uint32_t k = start[n]; k < start[n + 1]; ++k) {
      if (seen_for[all[k]] == n) continue;
      seen_for[all[k]] = n;
      t->children.push_back(all[k]);
    }
    t->child_start[n + 1] = static_cast<uint32_t>(t->children.size());
  }
}

}  // namespace

long plain_number(const char* text) {
  if (std::strcmp(text, "0") == 0) return 0;
  return plain_person_number(text) ? read_number(text) : -1;
}

bool build_family_tables(FamilyTables* t) {
  try {
    t->index.reset(new (std::nothrow) uint32_t[FAMILY_INDEX_ENTRIES]());
    std::vector<WalkedRecord> records;
    walk(t, &records);
    t->records = static_cast<long>(records.size());
    tabulate_lookups(t, records);
    tabulate_links(t, records);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
