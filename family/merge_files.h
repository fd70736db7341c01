// The merge of two persons written into every file of the tree, as one
// change: the name list, genealogy, address book, biography and reference
// files are each rewritten by a record cursor job into a temporary file of
// their own (MERGE1.TMP to MERGE5.TMP), and only when all are complete do
// they replace the data files together (rewrite_data_files), so a failure
// at any point leaves the tree as it was.
//
// What becomes of the second person (the first keeps his number):
// - name list: his record goes; the first's takes the kept name, birth date
//   and subgroup flag;
// - genealogy: his records go; the first's record becomes the merged one
//   (written where the first's record stood, or where the second's stood
//   when the first had none); in every other record a father, mother or
//   spouse field naming him names the first, and a record naming both as
//   spouses keeps one marriage (the first's slot, its empty place or date
//   filled from the other, which is emptied);
// - address book: his records take the first's number;
// - biography and references: the text of his blocks is appended to the
//   first's last block (or his first block takes the first's number when
//   the first has none), his other blocks go;
// - references: marriages past the fourth are kept in the first's block as
//   the GEDCOM import keeps a family it has no slot for ("_@FAM s", then
//   "_1 MARR" with its "_2 DATE" and "_2 PLAC").
#pragma once

#include <string>
#include <vector>

#include "family/merge_plan.h"
#include "shared/data/safe_rewrite.h"

// The steps of the rewrite (files the tree lacks and that the merge would
// not create are left out). Reads the biography and reference files first.
std::vector<RewriteStep> merge_steps(const MergePlan& plan);

// Merges the plan's second person into its first. 0 when every file holds
// the merge; -1 when nothing was changed: the merge is refused (the alert
// says why) or a file could not be written (the rewrite's alert says so).
int merge_persons(const MergePlan& plan);

// The alert of a refused merge: "CANNOT MERGE #m INTO #n:" and why.
void show_merge_refusal(const MergePlan& plan, const MergeRefusal& refusal);

// "MERGE PERSONS: #m INTO #n <name>": what the user did, in words.
std::string merge_description(const MergePlan& plan);

// The lines a marriage past the fourth is kept as in the references.
std::vector<std::string> kept_marriage_lines(const Marriage& marriage);
