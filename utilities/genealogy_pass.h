// The record loop of the jobs that rewrite every genealogy record in place
// (date conversion, sex flags): read a record into the current genealogy
// record, let the job change it, write it back.
#pragma once

#include "shared/data/dos_file.h"

// A job's change to the current genealogy record of person `number`.
using GenealogyChange = void (*)(const char* number);

// A rewrite filter body: copies every record of `in` to `out` through
// `change`. Returns 0 at the end of the file; -1, after telling the user,
// when a record is cut short by the end of the file (a last line without its
// line end included), so that the rewrite is abandoned rather than losing it.
int rewrite_genealogy_records(DosFile* in, DosFile* out, GenealogyChange change);
