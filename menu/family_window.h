// The FAMILY window of the FAMILY RECORDS screen (F6): the person's
// parents, spouses, children and siblings, and ADD CHILD.
#pragma once

#include <string>
#include <vector>

#include "shared/data/records.h"

// One row of the window.
struct FamilyMember {
  std::string relation;  // "FATHER", "MOTHER", "SPOUSE", "CHILD", "SIBLING", "ADD CHILD"
  std::string number;    // the person's number; for ADD CHILD the other parent ("" none)
};

// The rows for person `number` whose record is `record` (as the form shows
// it): father, mother, spouses, children (every person whose record names
// this one as father or mother), siblings (the other children of the
// father and of the mother, each once), then an ADD CHILD row for each
// spouse and one without a second parent.
std::vector<FamilyMember> family_members(const char* number, const GenealogyRecord& record);

// Shows the window; returns the number of the person chosen with ENTER, or
// of the child added with ADD CHILD; 0 after ESC.
unsigned run_family_window(const char* number, const GenealogyRecord& record);

// Adds a new person named `name` to the end of the name list (the next
// person number) and a genealogy record for it, in one rewrite of the two
// files, whose father and mother are `parent` and
// `other_parent` ("" for none): the one recorded as female, or whose partner
// is recorded as male, is the mother. Returns the new number, or 0 when the
// person could not be added.
unsigned add_child(const char* name, const char* parent, const char* parent_sex,
                   const char* other_parent);
