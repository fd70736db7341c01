// The reference file maker of the GEDCOM import: everything of the file
// that the other makers put into no field goes into the reference file as
// kept lines (shared/data/kept_lines.h), so that an export writes it back.
//
// A person's block holds the person's notes (in plain letters), the lines of
// the INDI record that have no field, each under the line of the tree it
// belongs to (an anchor), the originals of fields that hold a shortened,
// converted or plain form, and the lines of the FAM records of which the
// person is the first partner. The tree's block (number 0, first in the
// file) holds the file's other records and the header's own lines. Pointers
// become the tree's: a person by number, a family by its partners, a record
// of the tree's block by its id, anything else a pointer to nothing.
//
// It runs last and needs what the earlier makers left: the identifier
// table, the family groups and the links the genealogy maker gave each
// person (imported_links).
#pragma once

#include <string>
#include <vector>

#include "shared/data/dos_file.h"

// What the genealogy maker gave a person: parents and the spouses of the slots.
struct ImportedLinks {
  unsigned father = 0;
  unsigned mother = 0;
  unsigned spouses[4] = {};
};
extern std::vector<ImportedLinks> imported_links;  // by person number, written by make_genealogy

extern unsigned long import_kept_lines;  // GEDCOM lines that the last import kept as references
extern unsigned long import_families;    // FAM records of the last import's file
extern unsigned long import_persons;     // INDI records of the last import's file

// Writes the reference file. Returns 0, or -1 (ESC pressed, a write failed).
int make_references(const std::string& text, const char* file_name, DosFile* out);
