// MERGE PERSONS, item 5 of kinfolio's main menu: the POSSIBLE DUPLICATES
// window, and from it the merge screen for a pair of the list or for two
// persons the user names.
#pragma once

#include <string>

#include "family/merge_candidates.h"

// Runs the window on the current tree until ESC; the screen under it is
// put back. The list is read again after every merge.
void run_merge_persons();

// One row of the list: "%5u %-26.26s %4s  %5u %-26.26s %4s" (number, name,
// birth year or blank, for each person; the lower number first).
std::string duplicate_row(const DuplicateTree& tree, const DuplicatePair& pair);
