// Reading the tree for the tree check (tree_check_tree.h).
#include "family/tree_check_tree.h"

#include <algorithm>

#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"

namespace {

constexpr size_t kPersonNumbers = HIGHEST_PERSON_NUMBER + 1;

// The person of number n, made when nobody had it yet.
CheckedPerson& person_of(CheckedTree* tree, unsigned n) {
  if (tree->at[n] < 0) {
    tree->at[n] = static_cast<int32_t>(tree->persons.size());
    tree->persons.emplace_back();
    tree->persons.back().number = n;
  }
  return tree->persons[static_cast<size_t>(tree->at[n])];
}

int read_name_list(CheckedTree* tree) {
  DosFile* file = open_or_complain(name_file, "r");
  if (file == nullptr) return -1;
  NameRecord record;
  while (read_name_record(file, &record) != DOS_EOF) {
    const unsigned n = person_number_in_range(record.number);
    if (n == 0) continue;
    CheckedPerson& p = person_of(tree, n);
    if (p.name_records++ == 0) {
      p.name = record.name;
      p.name_list_birth = record.birth_date;
    }
  }
  dos_close(file);
  return 0;
}

int read_genealogy(CheckedTree* tree) {
  if (!dos_exists(genealogy_file)) return 0;
  if (!load_family_links()) {
    alert_box("CANNOT READ THE GENEALOGY FILE", "INTO MEMORY", "", "PRESS ENTER TO CONTINUE ", 1);
    return -1;
  }
  family_records([tree](const GenealogyRecord& record, long offset) {
    const unsigned n = person_number_in_range(record.number);
    if (n == 0) return;
    CheckedPerson& p = person_of(tree, n);
    // The record a lookup finds; for a number no lookup finds as written
    // ("012"), the first record of its value.
    const long found = family_record_offset(n);
    if (offset == found || (found < 0 && p.genealogy_records == 0)) p.record = record;
    ++p.genealogy_records;
  });
  return 0;
}

}  // namespace

const CheckedPerson* CheckedTree::person(unsigned n) const {
  if (n >= at.size() || at[n] < 0) return nullptr;
  return &persons[static_cast<size_t>(at[n])];
}

int tree_check_read(CheckedTree* tree) {
  tree->persons.clear();
  tree->at.assign(kPersonNumbers, -1);
  if (read_name_list(tree) != 0 || read_genealogy(tree) != 0) return -1;
  std::sort(tree->persons.begin(), tree->persons.end(),
            [](const CheckedPerson& a, const CheckedPerson& b) { return a.number < b.number; });
  for (size_t i = 0; i < tree->persons.size(); ++i) tree->at[tree->persons[i].number] = static_cast<int32_t>(i);
  return 0;
}
