// Copying the parts of records that the tree jobs pass through unchanged.
#pragma once

#include <functional>

#include "shared/data/dos_file.h"

// Opens a data file that a job reads when it is there: 0 with `*file` open,
// or nullptr when the file does not exist (it has no entries); -1 when it
// exists but cannot be opened ("CANNOT OPEN:" and its name shown), since the
// job would otherwise go on as if it were empty.
int open_if_present(const char* name, DosFile** file);

// Copies the rest of the current line, through its line end, from `in` to
// `out` (or skips it when `out` is nullptr). A last line without its line end
// gets one. Returns '\n', or DOS_EOF when the file ended.
int copy_rest_of_line(DosFile* in, DosFile* out);

// Copies the text of the current block (up to its closing "|", which is
// consumed) and writes the closing "|\n". Returns '|', or DOS_EOF when the
// file ended inside the block.
int copy_block_text(DosFile* in, DosFile* out);

// What a record's person number becomes: the number to write, or nullptr
// when the record is left out.
using NumberChoice = std::function<const char*(const char* number)>;

// Copies the line records of `in` (address lines) whose person number
// `choose` keeps, each with that number and the rest of its line as it
// stands. Lines without fields are left out.
void copy_chosen_lines(DosFile* in, DosFile* out, const NumberChoice& choose);

// Copies the blocks of `in` whose non-empty number `choose` keeps, each as
// "\n|<number>\n", its text and "|\n"; everything else is skipped.
void copy_chosen_blocks(DosFile* in, DosFile* out, const NumberChoice& choose);
