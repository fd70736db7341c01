// The family-links store: the current genealogy record, and an optional
// in-memory copy of the genealogy file with an index by person number, so
// that jobs walking a tree (relationships, GEDCOM, subgroup marking) look
// persons up without reading the file again.
//
// A lookup gives exactly what a scan of the genealogy file gives. When
// memory is short (KINFOLIO_FREE_MEMORY) or the file cannot be held, every
// operation reads the file itself, with the same results. Whoever rewrites
// the genealogy file or changes the current tree calls
// release_family_links().
#pragma once

#include <functional>
#include <vector>

#include "shared/data/dos_file.h"
#include "shared/data/records.h"

// The current record; its .number is not used (the caller keeps the number).
extern GenealogyRecord current_genealogy;
// Display names: father, mother, spouses 1-4. Callers fill them from the name
// list as they need; they are never read from or written to a file.
extern char genealogy_names[6][NAME_SIZE];

// Empties every field of the current record and the six names.
void clear_genealogy_record();
// Reads fields 1-24 that follow a record's person number (the caller has
// read it) into current_genealogy. Returns '\n', or DOS_EOF when the record
// is incomplete (a last line without its line end included).
int read_genealogy_record(DosFile* file);
// Writes fields 1-24 and the line end (the caller already wrote "number|").
// Empties the person-number fields whose value is 0 and upper-cases the sex,
// in current_genealogy too. 0, or -1 on a write error.
int write_genealogy_record(DosFile* file);

// True when the in-memory copy exists afterwards; false when the file cannot
// be opened or memory does not allow the copy (then lookups read the file).
bool load_family_links();
// Finds the record of person `number` (text, compared as text). True when
// found; current_genealogy then holds it, with a missing sex inferred from
// the links of other records. When not found the record is empty but for the
// inferred sex.
bool find_person_record(const char* number);
// Adds to current_genealogy's empty spouse slots the marriages that other
// records name with this person and that it does not list itself. Returns
// how many were added. Uses the copy only if it is already loaded.
int complete_spouses(const char* number);
// Frees the copy, the index and everything derived from them.
void release_family_links();

// For jobs that walk the whole tree; valid after load_family_links() returned
// true. The persons whose genealogy record names `number` as father or mother
// (by value), each once, in file order. Returns how many.
int family_children(unsigned number, std::vector<unsigned>* children);
// The father and mother (by value, 0 for none) of the record that
// find_person_record gives for `number`; false when it finds none.
bool family_parents(unsigned number, unsigned* father, unsigned* mother);
// How many whole records the copy holds (0 while there is none).
long family_record_count();
// Every whole record of the copy, in file order, read as the lookups read
// them, with the offset at which it starts (duplicated numbers included).
// False when there is no copy.
bool family_records(const std::function<void(const GenealogyRecord& record, long offset)>& visit);
// The offset of the record that find_person_record gives for `number`
// (written plainly), or -1 when it finds none or there is no copy.
long family_record_offset(unsigned number);

// The same lookups done the plain way, record by record over the copy when
// it is held (from the index entry, as the lookup starts) and over the file
// otherwise. find_person_record and complete_spouses answer plain numbers
// from tables made at load and must agree with these in every case; tests
// hold them side by side.
bool find_person_record_by_scan(const char* number);
int complete_spouses_by_scan(const char* number);
