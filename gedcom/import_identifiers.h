// The identifier table of the GEDCOM import: entry n is the cross-reference
// identifier of the n-th INDI record, so that a link such as "@I12@" becomes
// the person number given to that record.
//
// With memory to spare the table is a hash map from identifier to the first
// person number that carries it, so a look-up costs the same for the first
// and the 60,000th person. When memory is short (KINFOLIO_FREE_MEMORY below
// the table's 28,000 bytes and the 50,000 the suite keeps free) every entry
// goes to IDENT.TMP, one per line, and each look-up reads that file from its
// start. The two give the same numbers.
#pragma once
#include <cstddef>

#include "shared/data/dos_file.h"

constexpr const char* IDENTIFIER_FILE = "IDENT.TMP";

// Starts an empty table; `file` (IDENT.TMP, open for writing, or nullptr)
// takes the entries when memory is short. Returns true when the table is
// held in memory. `expected`: about how many persons the file holds (room
// is made for them at once).
bool begin_identifier_table(DosFile* file, size_t expected = 0);
// Adds the entry of the next person (empty for a record without identifier).
void add_identifier(const char* identifier);
// The person number of the identifier between the first two "@" of `text`
// (at most 15 characters), or 0 when the text holds none or no INDI record
// carries it.
unsigned find_person_by_identifier(const char* text);
// Frees the table (the caller deletes IDENT.TMP).
void release_identifier_table();
