// Finding likely duplicates (merge_candidates.h).
//
// The tree is read once: the name list record by record, the genealogy
// file walked by the record cursor, each person taking the record that
// find_person_record takes for the number. Persons are then put into
// blocks by folded surname; inside a block, into groups by the first letter
// and by the phonetic key of the first given name. Only persons of one
// group are compared, and a pair found in both kinds of group is scored
// once. The rules and the score live in duplicate_score alone.
#include "family/merge_candidates.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/record_cursor.h"

namespace {

constexpr size_t kPersonNumbers = HIGHEST_PERSON_NUMBER + 1;

Date date_of(const char* text) {
  char copy[DATE_SIZE * 2] = "";
  std::snprintf(copy, sizeof copy, "%s", text);
  Date date = read_date(copy);
  if (date.year < 100) date = Date{};  // no century: no year to compare
  return date;
}

unsigned link(const char* text) { return plain_person_number(text) ? person_number_in_range(text) : 0; }

void take_record(DuplicatePerson* p, const GenealogyRecord& r) {
  if (r.birth_date[0] != '\0') p->birth = date_of(r.birth_date);
  p->death = date_of(r.death_date);
  p->birth_place = fold_name_text(r.birth_place);
  const char sex = static_cast<char>(std::toupper(static_cast<unsigned char>(r.sex[0])));
  p->sex = sex == 'M' || sex == 'F' ? sex : 0;
  p->father = link(r.father);
  p->mother = link(r.mother);
  for (int k = 0; k < 4; ++k) p->spouses[k] = link(r.marriages[k].spouse);
}

bool same_date(const Date& a, const Date& b) {
  return a.year != 0 && a.year == b.year && a.month == b.month && a.day == b.day;
}

// Whether two known dates are different days (a part missing on either side
// is no difference).
bool different_days(const Date& a, const Date& b) {
  if (a.year == 0 || b.year == 0) return false;
  if (a.year != b.year) return true;
  if (a.month != 0 && b.month != 0 && a.month != b.month) return true;
  return a.day != 0 && b.day != 0 && a.month == b.month && a.day != b.day;
}

bool years_apart(const Date& a, const Date& b, int years) {
  return a.year != 0 && b.year != 0 && std::abs(a.year - b.year) > years;
}

bool names_spouse(const DuplicatePerson& p, unsigned n) {
  return std::find(std::begin(p.spouses), std::end(p.spouses), n) != std::end(p.spouses);
}

// Two links name the same person: the same number, or persons whose
// folded names are the same (a parent entered twice, as after combining
// two trees).
bool same_person_linked(const DuplicateTree& tree, unsigned a, unsigned b) {
  if (a == 0 || b == 0) return false;
  if (a == b) return true;
  const DuplicatePerson* pa = tree.person(a);
  const DuplicatePerson* pb = tree.person(b);
  return pa != nullptr && pb != nullptr && !pa->folded.surname.empty() &&
         pa->folded.surname == pb->folded.surname && pa->folded.given == pb->folded.given;
}

bool a_shared_spouse(const DuplicateTree& tree, const DuplicatePerson& a, const DuplicatePerson& b) {
  for (unsigned x : a.spouses) {
    for (unsigned y : b.spouses) {
      if (same_person_linked(tree, x, y)) return true;
    }
  }
  return false;
}

void read_name_list(DuplicateTree* tree, DosFile* file) {
  NameRecord record;
  while (read_name_record(file, &record) != DOS_EOF) {
    if (!plain_person_number(record.number)) continue;
    const unsigned n = person_number_in_range(record.number);
    if (tree->at[n] >= 0) continue;  // lookups take the first
    tree->at[n] = static_cast<int32_t>(tree->persons.size());
    DuplicatePerson p;
    p.number = n;
    p.name = record.name;
    p.folded = merge_name(record.name);
    p.birth = date_of(record.birth_date);
    tree->persons.push_back(std::move(p));
  }
}

void read_genealogy(DuplicateTree* tree) {
  const bool held = load_family_links();
  std::vector<bool> taken(kPersonNumbers, false);
  walk_data_file(genealogy_file, DataFileKind::kGenealogy, [&](RecordCursor& c) {
    if (!c.is_record() || !plain_person_number(c.number())) return 0;
    const unsigned n = person_number_in_range(c.number());
    if (tree->at[n] < 0 || taken[n]) return 0;
    // The record lookups take: with the store, the one it indexes; reading
    // the file, the first.
    if (held && c.index() != family_record_index(c.number())) return 0;
    taken[n] = true;
    take_record(&tree->persons[static_cast<size_t>(tree->at[n])], c.genealogy());
    return 0;
  });
}

void score_pair(const DuplicateTree& tree, size_t i, size_t j, std::vector<DuplicatePair>* pairs) {
  const DuplicatePerson& a = tree.persons[i];
  const DuplicatePerson& b = tree.persons[j];
  const int score = duplicate_score(tree, a, b);
  if (score <= 0) return;
  pairs->push_back({std::min(a.number, b.number), std::max(a.number, b.number), score});
}

char first_letter(const DuplicatePerson& p) { return p.folded.given.empty() ? 0 : p.folded.given[0][0]; }

// All pairs within each group; `skip_same_letter` leaves out the pairs that
// the groups by first letter have scored already.
void score_groups(const DuplicateTree& tree, const std::unordered_map<std::string, std::vector<size_t>>& groups,
                  bool skip_same_letter, std::vector<DuplicatePair>* pairs) {
  for (const auto& [key, members] : groups) {
    for (size_t x = 0; x < members.size(); ++x) {
      for (size_t y = x + 1; y < members.size(); ++y) {
        const size_t i = members[x];
        const size_t j = members[y];
        if (skip_same_letter && first_letter(tree.persons[i]) == first_letter(tree.persons[j])) continue;
        score_pair(tree, i, j, pairs);
      }
    }
  }
}

}  // namespace

const DuplicatePerson* DuplicateTree::person(unsigned n) const {
  if (n >= at.size() || at[n] < 0) return nullptr;
  return &persons[static_cast<size_t>(at[n])];
}

int read_duplicate_tree(DuplicateTree* tree) {
  tree->persons.clear();
  tree->at.assign(kPersonNumbers, -1);
  DosFile* file = dos_open(name_file, "r");
  if (file == nullptr) return -1;
  read_name_list(tree, file);
  dos_close(file);
  read_genealogy(tree);
  return 0;
}

int duplicate_score(const DuplicateTree& tree, const DuplicatePerson& a, const DuplicatePerson& b) {
  if (a.number == b.number || a.folded.surname.empty() || a.folded.surname != b.folded.surname) return 0;
  const GivenAgreement given = given_names_agree(a.folded.given, b.folded.given);
  if (given == GivenAgreement::kNone) return 0;
  if (!a.folded.suffix.empty() && !b.folded.suffix.empty() && a.folded.suffix != b.folded.suffix) return 0;
  if (years_apart(a.birth, b.birth, 2) || years_apart(a.death, b.death, 2)) return 0;
  // One died before the other was born.
  if ((a.death.year != 0 && b.birth.year > a.death.year + 2) ||
      (b.death.year != 0 && a.birth.year > b.death.year + 2)) {
    return 0;
  }
  if (a.sex != 0 && b.sex != 0 && a.sex != b.sex) return 0;
  if (a.father == b.number || a.mother == b.number || b.father == a.number || b.mother == a.number) return 0;
  if (names_spouse(a, b.number) || names_spouse(b, a.number)) return 0;
  const bool siblings = a.father != 0 && a.father == b.father && a.mother != 0 && a.mother == b.mother;
  if (siblings && (different_days(a.birth, b.birth) || given == GivenAgreement::kPhonetic)) return 0;

  int score = given == GivenAgreement::kEqual ? 40 : given == GivenAgreement::kLeading ? 25 : 10;
  if (!a.folded.suffix.empty() && a.folded.suffix == b.folded.suffix) score += 5;
  if (same_date(a.birth, b.birth)) score += 30;
  else if (a.birth.year != 0 && a.birth.year == b.birth.year) score += 15;
  else if (a.birth.year != 0 && b.birth.year != 0) score += 5;
  if (same_date(a.death, b.death)) score += 15;
  else if (a.death.year != 0 && a.death.year == b.death.year) score += 8;
  if (!a.birth_place.empty() && a.birth_place == b.birth_place) score += 15;
  if (same_person_linked(tree, a.father, b.father)) score += 20;
  if (same_person_linked(tree, a.mother, b.mother)) score += 20;
  if (a_shared_spouse(tree, a, b)) score += 20;
  if (a.sex != 0 && a.sex == b.sex) score += 5;
  return score;
}

std::vector<DuplicatePair> find_duplicates(const DuplicateTree& tree) {
  std::unordered_map<std::string, std::vector<size_t>> surnames;
  for (size_t i = 0; i < tree.persons.size(); ++i) {
    const DuplicatePerson& p = tree.persons[i];
    if (!p.folded.surname.empty()) surnames[p.folded.surname].push_back(i);
  }
  std::vector<DuplicatePair> pairs;
  std::unordered_map<std::string, std::vector<size_t>> by_letter;
  std::unordered_map<std::string, std::vector<size_t>> by_sound;
  for (const auto& [surname, members] : surnames) {
    if (members.size() < 2) continue;
    by_letter.clear();
    by_sound.clear();
    for (size_t i : members) {
      const DuplicatePerson& p = tree.persons[i];
      // Persons without given names form a group of their own.
      by_letter[std::string(1, first_letter(p))].push_back(i);
      if (p.folded.given.empty()) continue;
      const std::string key = phonetic_key(p.folded.given[0]);
      if (!key.empty()) by_sound[key].push_back(i);
    }
    score_groups(tree, by_letter, false, &pairs);
    score_groups(tree, by_sound, true, &pairs);
  }
  std::sort(pairs.begin(), pairs.end(), [](const DuplicatePair& x, const DuplicatePair& y) {
    if (x.score != y.score) return x.score > y.score;
    if (x.first != y.first) return x.first < y.first;
    return x.second < y.second;
  });
  return pairs;
}

std::string duplicate_birth_year(const DuplicatePerson& person) {
  return person.birth.year != 0 ? std::to_string(person.birth.year) : std::string();
}
