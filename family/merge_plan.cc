// The merge plan (merge_plan.h): the two persons read from the files, the
// choice of a side for each field, the merged records, and the refusals.
#include "family/merge_plan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>

#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/record_cursor.h"

namespace {

// snprintf cuts the text to fit `size` and ends it with a NUL, so a long value is shortened in the
// fixed field rather than overrunning it; the "%s" keeps a '%' in a name from being read as a
// format.
void copy_text(char* buffer, size_t size, const std::string& text) {
  std::snprintf(buffer, size, "%s", text.c_str());
}

// 0 stands for no person: any text plain_person_number rejects, such as an empty father field,
// gives 0, and the callers below test against 0.
unsigned value_of(const char* text) { return plain_person_number(text) ? person_number_in_range(text) : 0; }

// The name list, genealogy, address and block files read for the two sides.
void read_sides(MergePlan* plan) {
  MergeSide* sides = plan->side;
  // Gives the first side with that number, so when both numbers are the same only side 0 collects
  // block lines; the copy at the end of read_sides then makes side 1 the same.
  auto side_of = [sides](const char* number) -> MergeSide* {
    for (int k = 0; k < 2; ++k) {
      if (sides[k].number == number) return &sides[k];
    }
    return nullptr;
  };
  walk_data_file(name_file, DataFileKind::kNames, [&](RecordCursor& c) {
    if (!c.is_record()) return 0;
    for (int k = 0; k < 2; ++k) {
      MergeSide& s = sides[k];
      // Only the first name-list record of each number is taken; a later duplicate is passed over.
      if (s.number != c.number() || s.listed) continue;
      s.listed = true;
      s.name = c.name();
    }
    return 0;
  });
  // The genealogy walk matches by record index rather than by number, and `has_record` keeps the
  // first record found at that index.
  const long wanted[2] = {family_record_index(sides[0].number.c_str()),
                          family_record_index(sides[1].number.c_str())};
  walk_data_file(genealogy_file, DataFileKind::kGenealogy, [&](RecordCursor& c) {
    for (int k = 0; k < 2; ++k) {
      if (c.is_record() && c.index() == wanted[k] && !sides[k].has_record) {
        sides[k].has_record = true;
        sides[k].record = c.genealogy();
      }
    }
    return 0;
  });
  walk_data_file(address_file, DataFileKind::kAddresses, [&](RecordCursor& c) {
    if (!c.is_record()) return 0;
    for (int k = 0; k < 2; ++k) {
      MergeSide& s = sides[k];
      if (s.number != c.number()) continue;
      // Every address record is counted; the post-increment tests the old count, so only the first
      // record's street and city are kept.
      if (s.addresses++ == 0) s.address = std::string(c.address().street) + ", " + c.address().city;
    }
    return 0;
  });
  walk_data_file(biography_file, DataFileKind::kBlocks, [&](RecordCursor& c) {
    if (MergeSide* s = c.is_record() ? side_of(c.number()) : nullptr) {
      s->biography_lines += static_cast<int>(c.block().lines.size());
    }
    return 0;
  });
  walk_data_file(reference_file, DataFileKind::kBlocks, [&](RecordCursor& c) {
    if (MergeSide* s = c.is_record() ? side_of(c.number()) : nullptr) {
      s->reference_lines += static_cast<int>(c.block().lines.size());
      ++s->reference_blocks;
    }
    return 0;
  });
  // One person merged with himself: the second side is the first.
  if (sides[0].number == sides[1].number) sides[1] = sides[0];
}

// The merged marriage list: the first's slots in place, a spouse both name
// once, the second's other marriages in the empty slots, then past them.
void unite_marriages(MergePlan* plan) {
  // Slot k of the first stays at index k even when an earlier slot is empty. With the first's
  // spouses in slots 0 and 2 and the second's A (the first's slot 0), B, C and D: A joins slot 0,
  // B fills 1, C fills 3 and D is appended as index 4.
  plan->marriages.assign(4, MergeMarriage{});
  for (int k = 0; k < 4; ++k) {
    const Marriage& m = plan->side[0].record.marriages[k];
    if (!plan->side[0].has_record || m.spouse[0] == '\0') continue;
    plan->marriages[k].in_first = true;
    plan->marriages[k].first = m;
  }
  if (!plan->side[1].has_record) return;
  for (const Marriage& m : plan->side[1].record.marriages) {
    if (m.spouse[0] == '\0') continue;
    // Spouses match by exact text, against the first's slots and against the second's already
    // placed, so the second naming one spouse twice finds the same entry and is dropped below.
    auto same = std::find_if(plan->marriages.begin(), plan->marriages.end(), [&m](const MergeMarriage& x) {
      return (x.in_first && std::strcmp(x.first.spouse, m.spouse) == 0) ||
             (x.in_second && std::strcmp(x.second.spouse, m.spouse) == 0);
    });
    if (same == plan->marriages.end()) {
      same = std::find_if(plan->marriages.begin(), plan->marriages.end(),
                          [](const MergeMarriage& x) { return x.empty(); });
    }
    // All four slots are taken: the marriage goes past the fourth, where merged_extra_marriages
    // finds it.
    if (same == plan->marriages.end()) same = plan->marriages.insert(plan->marriages.end(), MergeMarriage{});
    if (same->in_second) continue;  // the second named the spouse twice: once is enough
    same->in_second = true;
    same->second = m;
    // The first's place and date, unless it has neither.
    same->kept = same->in_first && (same->first.place[0] != '\0' || same->first.date[0] != '\0') ? 0 : 1;
  }
}

// Marriage fields are left at 0 because their choice is MergeMarriage::kept. Every other field
// keeps the first side unless its value is empty and the second's is not.
void set_first_choices(MergePlan* plan) {
  for (int field = 0; field < kMergeFieldCount; ++field) {
    plan->kept[field] = 0;
    if (field >= kMergeMarriage1 && field < kMergeItem1) continue;
    if (merge_field_value(*plan, 0, field).empty() && !merge_field_value(*plan, 1, field).empty()) {
      plan->kept[field] = 1;
    }
  }
}

bool is_marriage(int field) { return field >= kMergeMarriage1 && field < kMergeItem1; }

// The father and mother values of person n's record, as lookups give it.
void parents_of(unsigned n, unsigned* father, unsigned* mother) {
  // With the family-links store loaded its parents are used; otherwise the person's genealogy
  // record is looked up by number.
  if (load_family_links()) {
    family_parents(n, father, mother);
    return;
  }
  GenealogyRecord record;
  const std::string number = std::to_string(n);
  find_person_record(number.c_str(), &record);
  *father = value_of(record.father);
  *mother = value_of(record.mother);
}

// Whether the merged person would be his own ancestor: his parents kept,
// and theirs, with the second's number read as the first's.
bool own_ancestor(const MergePlan& plan, unsigned first, unsigned second) {
  // A breadth-first walk up from the merged record's kept father and mother, reading the second's
  // number as the first's. With the first #5 and the second #12, a kept father #7 whose mother is
  // #12 leads to 5, so the merged person would be his own grandchild.
  const GenealogyRecord merged = merged_genealogy_record(plan);
  auto as_merged = [first, second](unsigned n) { return n == second ? first : n; };
  std::vector<bool> seen(HIGHEST_PERSON_NUMBER + 1, false);
  std::deque<unsigned> ahead;
  for (unsigned p : {value_of(merged.father), value_of(merged.mother)}) {
    if (p != 0) ahead.push_back(as_merged(p));
  }
  while (!ahead.empty()) {
    const unsigned n = ahead.front();
    ahead.pop_front();
    if (n == first) return true;
    // The test for `first` comes before `seen`, and `seen` stops a loop among other persons from
    // running forever.
    if (seen[n]) continue;
    seen[n] = true;
    unsigned father = 0;
    unsigned mother = 0;
    parents_of(n, &father, &mother);
    for (unsigned p : {father, mother}) {
      if (p != 0) ahead.push_back(as_merged(p));
    }
  }
  return false;
}

// A record that would name the merged person as father and mother; "" when
// there is none.
std::string child_of_both(unsigned first, unsigned second) {
  // A record whose father and mother are both among the two numbers, including one naming the same
  // one twice, would after the merge name one person as both parents.
  std::string child;
  walk_data_file(genealogy_file, DataFileKind::kGenealogy, [&](RecordCursor& c) {
    if (!c.is_record()) return 0;
    const unsigned father = value_of(c.genealogy().father);
    const unsigned mother = value_of(c.genealogy().mother);
    auto merged = [first, second](unsigned n) { return n == first || n == second; };
    if (merged(father) && merged(mother)) {
      child = c.number();
      return 1;
    }
    return 0;
  });
  return child;
}

}  // namespace

int make_merge_plan(const char* first, const char* second, MergePlan* plan) {
  *plan = MergePlan{};
  plan->side[0].number = first;
  plan->side[1].number = second;
  read_sides(plan);
  // Without both name-list records, marriages and choices are left unmade and the plan is not to
  // be used.
  if (!plan->side[0].listed || !plan->side[1].listed) return -1;
  unite_marriages(plan);
  set_first_choices(plan);
  return 0;
}

// Marriages and choices are rebuilt from the exchanged sides, so choices made before the swap are
// dropped.
void swap_merge_plan(MergePlan* plan) {
  MergePlan swapped;
  swapped.side[0] = plan->side[1];
  swapped.side[1] = plan->side[0];
  unite_marriages(&swapped);
  set_first_choices(&swapped);
  *plan = swapped;
}

std::string merge_field_value(const MergePlan& plan, int side, int field) {
  const MergeSide& s = plan.side[side];
  const GenealogyRecord& r = s.record;
  const bool g = s.has_record;
  switch (field) {
    case kMergeName:
      return s.name.name;
    case kMergeSex:
      return g ? r.sex : "";
    case kMergeGroup:
      return s.name.flag;
    case kMergeBirthDate:
      // The genealogy record's birth date, or the name list's when the record has none.
      return g && r.birth_date[0] != '\0' ? r.birth_date : s.name.birth_date;
    case kMergeBirthPlace:
      return g ? r.birth_place : "";
    case kMergeDeathDate:
      return g ? r.death_date : "";
    case kMergeDeathPlace:
      return g ? r.death_place : "";
    case kMergeFather:
      return g ? r.father : "";
    case kMergeMother:
      return g ? r.mother : "";
    case kMergeAddresses:
      // Counts are given as text so the field shows empty when there are none.
      return s.addresses > 0 ? std::to_string(s.addresses) : "";
    case kMergeBiography:
      return s.biography_lines > 0 ? std::to_string(s.biography_lines) : "";
    case kMergeReferences:
      return s.reference_lines > 0 ? std::to_string(s.reference_lines) : "";
    default:
      break;
  }
  if (is_marriage(field)) {
    // Needs a plan from make_merge_plan or swap_merge_plan, whose marriages have at least four
    // entries; a default MergePlan has none.
    const MergeMarriage& m = plan.marriages[static_cast<size_t>(field - kMergeMarriage1)];
    if (side == 0) return m.in_first ? m.first.spouse : "";
    return m.in_second ? m.second.spouse : "";
  }
  if (field >= kMergeItem1 && field < kMergeItem1 + 5) return g ? r.misc[field - kMergeItem1] : "";
  return "";
}

bool merge_field_has_choice(const MergePlan& plan, int field) {
  if (field < 0 || field >= kMergeFieldCount) return false;
  // Addresses, biography and references, and any field past them, have no choice since both sides'
  // are kept.
  if (field >= kMergeAddresses) return false;  // both sides' are kept
  if (is_marriage(field)) {
    const MergeMarriage& m = plan.marriages[static_cast<size_t>(field - kMergeMarriage1)];
    // Only a spouse both sides name has a choice, and only when place or date differ.
    return m.in_first && m.in_second &&
           (std::strcmp(m.first.place, m.second.place) != 0 || std::strcmp(m.first.date, m.second.date) != 0);
  }
  // Any field whose two texts differ can be switched, even when one side is empty.
  return merge_field_value(plan, 0, field) != merge_field_value(plan, 1, field);
}

void switch_merge_field(MergePlan* plan, int field) {
  if (!merge_field_has_choice(*plan, field)) return;
  if (is_marriage(field)) {
    MergeMarriage& m = plan->marriages[static_cast<size_t>(field - kMergeMarriage1)];
    // Flips whose place and date result() returns.
    m.kept ^= 1;
    return;
  }
  plan->kept[field] ^= 1;
}

NameRecord merged_name_record(const MergePlan& plan) {
  NameRecord r{};
  // Each field takes its value from the side recorded in plan.kept.
  auto kept = [&plan](int field) { return merge_field_value(plan, plan.kept[field], field); };
  copy_text(r.name, sizeof r.name, kept(kMergeName));
  // The merged person always has the first's number.
  copy_text(r.number, sizeof r.number, plan.side[0].number);
  copy_text(r.birth_date, sizeof r.birth_date, kept(kMergeBirthDate));
  copy_text(r.flag, sizeof r.flag, kept(kMergeGroup));
  return r;
}

bool merged_has_record(const MergePlan& plan) { return plan.side[0].has_record || plan.side[1].has_record; }

GenealogyRecord merged_genealogy_record(const MergePlan& plan) {
  GenealogyRecord r{};
  auto kept = [&plan](int field) { return merge_field_value(plan, plan.kept[field], field); };
  copy_text(r.number, sizeof r.number, plan.side[0].number);
  copy_text(r.birth_date, sizeof r.birth_date, kept(kMergeBirthDate));
  copy_text(r.birth_place, sizeof r.birth_place, kept(kMergeBirthPlace));
  copy_text(r.death_date, sizeof r.death_date, kept(kMergeDeathDate));
  copy_text(r.death_place, sizeof r.death_place, kept(kMergeDeathPlace));
  copy_text(r.father, sizeof r.father, kept(kMergeFather));
  copy_text(r.mother, sizeof r.mother, kept(kMergeMother));
  for (int k = 0; k < 4; ++k) {
    const MergeMarriage& m = plan.marriages[static_cast<size_t>(k)];
    // An empty slot stays zeroed in the merged record.
    if (!m.empty()) r.marriages[k] = m.result();
  }
  for (int k = 0; k < 5; ++k) copy_text(r.misc[k], sizeof r.misc[k], kept(kMergeItem1 + k));
  copy_text(r.sex, sizeof r.sex, kept(kMergeSex));
  return r;
}

std::vector<Marriage> merged_extra_marriages(const MergePlan& plan) {
  std::vector<Marriage> extra;
  // Entries past index 3 are only those unite_marriages appended from the second.
  for (size_t k = 4; k < plan.marriages.size(); ++k) extra.push_back(plan.marriages[k].result());
  return extra;
}

MergeRefusal merge_refusal(const MergePlan& plan) {
  const unsigned first = value_of(plan.side[0].number.c_str());
  const unsigned second = value_of(plan.side[1].number.c_str());
  // A number that is not plain, or the same number twice, is refused before any file is read.
  if (first == 0 || second == 0 || first == second) return {"THE TWO NUMBERS ARE", "ONE PERSON"};
  for (const MergeMarriage& m : plan.marriages) {
    // A kept spouse numbered as either side means the two are married to each other.
    const unsigned spouse = m.empty() ? 0 : value_of(m.result().spouse);
    if (spouse == first || spouse == second) return {"THE PERSON WOULD BE", "HIS OR HER OWN SPOUSE"};
  }
  // These two checks read the genealogy data, so they come after the checks on the plan alone.
  if (own_ancestor(plan, first, second)) return {"THE PERSON WOULD BE", "HIS OR HER OWN ANCESTOR"};
  const std::string child = child_of_both(first, second);
  // The child's number is shown as it stood in the record found.
  if (!child.empty()) return {"THE PERSON WOULD BE FATHER", "AND MOTHER OF #" + child};
  return {};
}
