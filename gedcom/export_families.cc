// The families of the export (see export_families.h).
//
// Child lines make families first, with the parents in the places the
// child's record gives them (father as husband, mother as wife), so that
// every child comes back with the same father and mother. Couple lines then
// join the family of the same two persons in either order (a couple with
// children), or make one: with the man as husband or the woman as wife, and
// the lower number first when the sexes do not decide (two men, two women,
// unknown sexes), so that both partners' lines give one family. Families
// are numbered in the order of their husband and wife, as the sorted file
// lists them.
#include "gedcom/export_families.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "gedcom/export_tree.h"
#include "shared/data/dos_file.h"
#include "shared/data/field_reader.h"

namespace {

struct FamilyLine {
  unsigned first;
  unsigned second;
  unsigned child;
};

char sex_of(const ExportGenealogy& genealogy, unsigned person) {
  char number[16];
  std::snprintf(number, sizeof number, "%u", person);
  const GenealogyRecord* record = genealogy.find(number);
  if (record == nullptr || record->sex[1] != '\0') return 0;
  return record->sex[0];
}

const std::vector<int> kNone;

}  // namespace

bool ExportFamilies::load(const char* file_name, const ExportGenealogy& genealogy) {
  families.clear();
  partner_in_.clear();
  child_in_.clear();
  DosFile* file = dos_open(file_name, "r");
  opened = file != nullptr;
  if (!opened) return false;
  std::vector<FamilyLine> lines;
  char field[3][NUMBER_SIZE];
  while (read_field(field[0], NUMBER_SIZE, file) != DOS_EOF && read_field(field[1], NUMBER_SIZE, file) != DOS_EOF &&
         read_field(field[2], NUMBER_SIZE, file) != DOS_EOF) {
    lines.push_back({person_number_in_range(field[0]), person_number_in_range(field[1]),
                     person_number_in_range(field[2])});
  }
  dos_close(file);

  std::map<std::pair<unsigned, unsigned>, size_t> by_pair;  // (husband, wife) -> family
  auto family_of = [&](unsigned husband, unsigned wife) -> ExportFamily& {
    auto [it, added] = by_pair.emplace(std::make_pair(husband, wife), families.size());
    if (added) {
      families.emplace_back();
      families.back().husband = husband;
      families.back().wife = wife;
    }
    return families[it->second];
  };
  for (const FamilyLine& line : lines) {
    if (line.child == 0 || (line.first == 0 && line.second == 0)) continue;
    ExportFamily& family = family_of(line.first, line.second);
    if (std::find(family.children.begin(), family.children.end(), line.child) == family.children.end()) {
      family.children.push_back(line.child);
    }
  }
  for (const FamilyLine& line : lines) {
    if (line.child != 0 || line.first == 0 || line.second == 0 || line.first == line.second) continue;
    auto it = by_pair.find({line.first, line.second});
    if (it == by_pair.end()) it = by_pair.find({line.second, line.first});
    if (it != by_pair.end()) {
      families[it->second].couple = true;
      continue;
    }
    unsigned husband = std::min(line.first, line.second);
    unsigned wife = std::max(line.first, line.second);
    const char a = sex_of(genealogy, husband);
    const char b = sex_of(genealogy, wife);
    if ((b == 'M' && a != 'M') || (a == 'F' && b != 'F')) std::swap(husband, wife);
    family_of(husband, wife).couple = true;
  }

  std::sort(families.begin(), families.end(), [](const ExportFamily& x, const ExportFamily& y) {
    return x.husband != y.husband ? x.husband < y.husband : x.wife < y.wife;
  });
  unsigned largest = 0;
  for (size_t i = 0; i < families.size(); ++i) {
    ExportFamily& family = families[i];
    family.index = static_cast<unsigned>(i + 1);
    for (unsigned n : {family.husband, family.wife}) largest = std::max(largest, n);
    for (unsigned n : family.children) largest = std::max(largest, n);
  }
  partner_in_.resize(largest + 1);
  child_in_.resize(largest + 1);
  for (size_t i = 0; i < families.size(); ++i) {
    const ExportFamily& family = families[i];
    const int index = static_cast<int>(i);
    if (family.husband != 0) partner_in_[family.husband].push_back(index);
    if (family.wife != 0 && family.wife != family.husband) partner_in_[family.wife].push_back(index);
    for (unsigned child : family.children) child_in_[child].push_back(index);
  }
  return true;
}

const ExportFamily* ExportFamilies::find(unsigned husband, unsigned wife, bool any_order) const {
  const unsigned key = husband != 0 ? husband : wife;
  for (int index : partner_in(key)) {
    const ExportFamily& family = families[static_cast<size_t>(index)];
    if (family.husband == husband && family.wife == wife) return &family;
    if (any_order && family.husband == wife && family.wife == husband) return &family;
  }
  return nullptr;
}

const std::vector<int>& ExportFamilies::partner_in(unsigned person) const {
  return person < partner_in_.size() ? partner_in_[person] : kNone;
}

const std::vector<int>& ExportFamilies::child_in(unsigned person) const {
  return person < child_in_.size() ? child_in_[person] : kNone;
}

int ExportFamilies::add(unsigned husband, unsigned wife) {
  families.emplace_back();
  ExportFamily& family = families.back();
  family.husband = husband;
  family.wife = wife;
  family.index = static_cast<unsigned>(families.size());
  const int index = static_cast<int>(families.size() - 1);
  for (unsigned n : {husband, wife}) {
    if (n == 0 || (n == wife && wife == husband)) continue;
    if (partner_in_.size() <= n) partner_in_.resize(n + 1);
    partner_in_[n].push_back(index);
  }
  return index;
}

void ExportFamilies::add_child(int index, unsigned child) {
  ExportFamily& family = families[static_cast<size_t>(index)];
  if (child == 0 || std::find(family.children.begin(), family.children.end(), child) != family.children.end()) return;
  family.children.push_back(child);
  if (child_in_.size() <= child) child_in_.resize(child + 1);
  child_in_[child].push_back(index);
}
