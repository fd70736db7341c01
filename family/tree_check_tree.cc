// Reading the tree for the tree check (tree_check_tree.h).
#include "family/tree_check_tree.h"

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

void read_name_list(DosFile* file, CheckedTree* tree) {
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
}

// False (after an alert) when the genealogy file is there but cannot be
// held in memory.
bool load_genealogy() {
  if (!dos_exists(genealogy_file) || load_family_links()) return true;
  alert_box("CANNOT READ THE GENEALOGY FILE", "INTO MEMORY", "", "PRESS ENTER TO CONTINUE ", 1);
  return false;
}

void read_genealogy(CheckedTree* tree) {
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
}

// Puts the persons into number order.
void order_by_number(CheckedTree* tree) {
  std::vector<CheckedPerson> ordered;
  ordered.reserve(tree->persons.size());
  for (size_t n = 0; n < tree->at.size(); ++n) {
    if (tree->at[n] < 0) continue;
    CheckedPerson& p = tree->persons[static_cast<size_t>(tree->at[n])];
    tree->at[n] = static_cast<int32_t>(ordered.size());
    ordered.push_back(std::move(p));
  }
  tree->persons.swap(ordered);
}

}  // namespace

const CheckedPerson* CheckedTree::person(unsigned n) const {
  if (n >= at.size() || at[n] < 0) return nullptr;
  return &persons[static_cast<size_t>(at[n])];
}

int tree_check_read(CheckedTree* tree) {
  tree->persons.clear();
  tree->at.assign(kPersonNumbers, -1);
  DosFile* names = open_or_complain(name_file, "r");
  if (names == nullptr) return -1;
  if (!load_genealogy()) {
    dos_close(names);
    return -1;
  }
  // Room for everybody the genealogy file holds and a name list as long.
  tree->persons.reserve(static_cast<size_t>(family_record_count()) + 1024);
  read_name_list(names, tree);
  dos_close(names);
  read_genealogy(tree);
  order_by_number(tree);
  return 0;
}
