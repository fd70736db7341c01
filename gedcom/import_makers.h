// The makers of the GEDCOM import: each reads the whole decoded GEDCOM text
// from its start and writes one file of the new tree, in this order: tree
// settings, name list (with the identifier table), [family group scan],
// address book, genealogy, biographies, references (import_kept.h). Persons are numbered 1,
// 2, 3 by their INDI records in file order, the same in every maker.
//
// Each maker writes to a file its caller opened (under a temporary name) and
// shows "Making '<file>'" with `file_name`, the data file it makes, and a
// progress line per person. Each returns 0, or -1 when the import must stop:
// the user pressed ESC (import_cancelled is then set), the output could not
// be written, or the file holds more persons than a tree can number.
#pragma once
#include <string>
#include <string_view>

#include "shared/data/dos_file.h"

constexpr unsigned IMPORT_PERSON_LIMIT = 65535;  // person numbers a tree can hold

extern bool import_cancelled;          // ESC seen while a maker worked
extern bool import_too_many_persons;  // the file has more INDI records than IMPORT_PERSON_LIMIT

// Tree settings: the headings in memory, replaced by the header's
// "1 MISC LABELn: heading" lines, then "N" and "Y"; updates item_headings,
// name_list_order and usa_date_format in memory.
int make_tree_settings(const std::string& text, const char* file_name, DosFile* out);
// Name list: one record per INDI record; fills the identifier table, whose
// overflow goes to `identifier_file` (IDENT.TMP) when memory is short.
int make_name_list(const std::string& text, const char* file_name, DosFile* out,
                   DosFile* identifier_file);
int make_address_book(const std::string& text, const char* file_name, DosFile* out);
// Genealogy: needs the identifier table and the family groups (FGROUP.TMP).
int make_genealogy(const std::string& text, const char* file_name, DosFile* out);
int make_biographies(const std::string& text, const char* file_name, DosFile* out);
// The reference file maker is in import_kept.h.

// The shared steps of the makers (import_makers.cc).
void show_person_progress(unsigned number, const char* name, bool blank_after_number);
// Counts a new person (an INDI line); returns false when ESC was pressed.
bool next_person(unsigned* person);
// Writes a person number (at most IMPORT_PERSON_LIMIT) into a number field.
void put_person_number(char* field, unsigned number);
// The name to show for a NAME value (clean_name, at most 30 characters).
void shown_name(char* shown, const char* value);
// True when a value is a pointer ("@I5@"), not text.
bool is_pointer_value(std::string_view value);
