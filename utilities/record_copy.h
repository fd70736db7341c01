// The copies that the tree jobs (combine, split) make of a tree's files,
// as record cursor jobs: each record is kept, renumbered or left out, and
// what the layouts do not know passes through.
#pragma once

#include <functional>

#include "shared/data/dos_file.h"
#include "shared/data/record_cursor.h"

// Opens a data file that a job reads when it is there: 0 with `*file` open,
// or nullptr when the file does not exist (it has no entries); -1 when it
// exists but cannot be opened ("CANNOT OPEN:" and its name shown), since the
// job would otherwise go on as if it were empty.
int open_if_present(const char* name, DosFile** file);

// What a record's person number becomes: the number to write, or nullptr
// when the record is left out.
using NumberChoice = std::function<const char*(const char* number)>;

// Copies the address lines of `in` whose person number `choose` keeps, each
// with that number and the rest of its line as it stands, on a line of its
// own. Lines without fields are left out.
void copy_chosen_lines(DosFile* in, DosFile* out, const NumberChoice& choose);

// Copies the blocks of `in` whose non-empty number `choose` keeps, each as
// "\n|<number>\n", its text and "|\n"; everything else is left out.
void copy_chosen_blocks(DosFile* in, DosFile* out, const NumberChoice& choose);
