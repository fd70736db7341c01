// The merge screen of MERGE PERSONS: two persons side by side, field by
// field, the value each field will keep marked, and the merge itself.
#pragma once

#include <string>

#include "family/merge_plan.h"

// Shows the plan on a cleared screen until the user merges (F8, then Y and
// ENTER at "MERGE #m INTO #n?") or leaves (ESC). UP and DOWN choose a
// field, TAB keeps the other side's value for it, F5 exchanges the two
// persons (the other number is kept), F1 shows MERGE.HLP. Returns 1 when
// the two were merged, 0 otherwise. The screen is left for the caller.
int run_merge_screen(MergePlan* plan);

// The screen's text for one side of a field (what the user sees), cut to
// the column's width.
std::string merge_screen_value(const MergePlan& plan, int side, int field);
// The label of a field ("BIRTH DATE", the tree's heading for an item).
std::string merge_screen_label(int field);
