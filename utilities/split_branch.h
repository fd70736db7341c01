// SPLIT FILES: one branch of the current tree (the persons with a chosen
// subgroup flag, with their parents and spouses) copied into a new tree, in
// two phases around a sort of NAME.TMP by the calling menu program.
#pragma once

// First phase, from the menu: asks for the new tree's name and the subgroup,
// writes the temporary files NAME.TMP, GEN.TMP, ADR.TMP, BIO.TMP, REF.TMP
// and NAMES.TMP and makes the configuration name the new tree. Returns 0 when
// all that is done (the program then ends with 102 so that NAME.TMP is
// sorted), non-zero when cancelled or stopped; a phase that stopped has
// removed the temporary files it wrote.
int split_branch_first_phase();

// Second phase, at start-up with "BRANCH": numbers the persons of the sorted
// NAME.TMP (keeping their numbers if the user says so) and writes the new
// tree's files from the temporary ones. Returns 0 when the new tree is
// complete, -1 when it stopped (the reason has been shown; no file of the
// new tree is left). The caller deletes the temporary files.
int split_branch_second_phase();
