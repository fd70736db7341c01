// The families of the export, from the family lines of GRP1.TMP (husband
// or father, wife or mother, child or 0): every couple of a marriage slot
// and every pair of parents, one-parent families included, each one FAM
// record; and for each person the families he is a child and a partner in.
#pragma once

#include <string>
#include <vector>

#include "shared/data/records.h"

struct ExportGenealogy;

struct ExportFamily {
  unsigned husband = 0;  // 0 for none (a mother's one-parent family)
  unsigned wife = 0;     // 0 for none
  std::vector<unsigned> children;  // in file order, each once
  bool couple = false;   // the two are married in a marriage slot
  unsigned index = 0;    // 1, 2, 3: the family's xref is "F<index>"
};

struct ExportFamilies {
  bool opened = false;
  std::vector<ExportFamily> families;  // in index order

  // Reads the family lines; `genealogy` gives the sexes that orient a
  // couple without children (the man as husband, the woman as wife). False
  // when the file cannot be opened (then there are no families).
  bool load(const char* file_name, const ExportGenealogy& genealogy);

  // The family of exactly this husband and wife, or of the two in either
  // place (`any_order`); nullptr when there is none.
  const ExportFamily* find(unsigned husband, unsigned wife, bool any_order) const;
  // Families in which `person` is husband or wife (index order), and those in
  // which he is a child.
  const std::vector<int>& partner_in(unsigned person) const;
  const std::vector<int>& child_in(unsigned person) const;

  // Adds a family that only the lines an import kept name (export_kept.h),
  // numbered after the others; returns its place in `families`.
  int add(unsigned husband, unsigned wife);
  // Makes `child` a child of family `index` too (nothing when he is one).
  void add_child(int index, unsigned child);

 private:
  std::vector<std::vector<int>> partner_in_;
  std::vector<std::vector<int>> child_in_;
};
