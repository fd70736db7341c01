// Fields read as they stand in a file, for the jobs that must change one
// field of a record and keep every other byte of it (the birth-date update,
// the redundant-entries job).
#pragma once

#include <string>

#include "shared/data/dos_file.h"

// Reads characters up to "|", the line feed or the end of the file into
// `raw` (nothing dropped) and returns the character that ended the field:
// '|', '\n' or DOS_EOF.
int read_raw_field(DosFile* file, std::string* raw);
// Reads the rest of the line into `raw` (without its line feed); returns
// '\n', or DOS_EOF when the file ended first.
int read_raw_line(DosFile* file, std::string* raw);
// The field as the field reader keeps it in a buffer of `size` bytes:
// control characters and byte 255 dropped, at most size - 1 characters.
std::string field_value(const std::string& raw, int size);
