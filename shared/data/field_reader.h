// The field reader: the one routine that reads fields from every text file.
#pragma once

#include "shared/data/dos_file.h"

// Reads one field into `buffer` (`size` bytes, so at most size - 1
// characters). Characters below 32 and byte 255 are dropped, and characters
// beyond the maximum are consumed but not kept. Returns the character that
// ended the field: '|', '\n' or DOS_EOF; the buffer always holds a
// zero-terminated string, at the end of the file what was read before it.
int read_field(char* buffer, int size, DosFile* file);

// Skips the rest of the line: reads up to and including the line feed.
// Returns '\n' or DOS_EOF.
int skip_line(DosFile* file);
