// COMBINE FILES: two trees merged into a third, new one, which then becomes
// the current tree.
#pragma once

#include "utilities/new_tree_files.h"

// Asks for the two sources and the destination and merges them. Returns to
// the menu whether it combined, was cancelled or stopped.
void combine_files();

// The three base names of one combine, cleaned.
struct CombineNames {
  const char* source1;
  const char* source2;
  const char* destination;
};

// The largest person number in the name list file `name_file` (0 when it
// has none or cannot be read): the offset added to the second source.
unsigned long largest_name_number(const char* name_file);
// The largest person number anywhere in the tree `base` (name list,
// genealogy records and their links, addresses, biography and reference
// blocks), 0 when none.
unsigned long largest_person_number(const char* base);

// Writes the destination's files under temporary names into `files`, with
// source 2's person numbers raised by `offset`; progress lines on the
// console. Returns 0 when every file is written, -1 when the job must stop
// (the reason has been shown; `files` still holds what was started).
int combine_merge(const CombineNames& names, unsigned long offset, NewTreeFiles* files);
