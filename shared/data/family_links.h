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

// The record the last lookup found (find_person_record, complete_spouses),
// read only outside the store; its .number is not used (the caller keeps the
// number). Jobs that want a record of their own pass one to
// find_person_record.
extern const GenealogyRecord& current_genealogy;
// Display names: father, mother, spouses 1-4, filled from the name list by
// whoever shows them; never read from or written to a file.
extern const char (&genealogy_names)[6][NAME_SIZE];

// Empties every field of the current record and the six names.
void clear_genealogy_record();
// Sets display name `index` (0 father, 1 mother, 2-5 spouses).
void set_genealogy_name(int index, const char* name);
// Reads the next record of a genealogy file that the store counts: a record
// line with its line end (a last line that lacks it is no whole record).
// Returns 0 with `*offset` (when given) at the line's start, or DOS_EOF.
int next_family_record(DosFile* in, GenealogyRecord* record, long* offset);

// True when the in-memory copy exists afterwards; false when the file cannot
// be opened or memory does not allow the copy (then lookups read the file).
bool load_family_links();
// Finds the record of person `number` (text, compared as text). True when
// found; current_genealogy then holds it, with a missing sex inferred from
// the links of other records. When not found the record is empty but for the
// inferred sex.
bool find_person_record(const char* number);
// The same lookup with the record found (or the empty record with the
// inferred sex) copied to `*record`, which keeps it whatever later lookups
// do.
bool find_person_record(const char* number, GenealogyRecord* record);
// Which record of the genealogy file find_person_record takes for `number`:
// its position among the file's records in file order (0 for the first,
// counted as the record cursor counts them), or -1 when it finds none. A
// job that replaces a person's record replaces this one, so the record
// shown, saved and looked up is always the same.
long family_record_index(const char* number);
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
