// Our own GEDCOM 5.5.1 export read back: a file whose header says
// "1 SOUR KINFOLIO" carries the tree in standard lines and a few extensions
// (export_person.h). Before the makers read such a file, its lines are
// turned into the forms the makers know, so that the import makes the same
// tree again, byte for byte:
// - header: _ITEMn become "MISC LABELn:" lines (the other headings are
//   emptied), _USADATES and _NAMEORDER set the tree's two flags; the lines
//   the export made itself (SOUR, DATE, FILE, GEDC, CHAR, SUBM and our
//   submitter record) go, so that nothing keeps them;
// - names need nothing: the export writes a tree name in the form the name
//   list maker makes it of again ("John Henry /SMITH/, Jr.");
// - a DATE with a _PHRASE takes the phrase, the date as written; one with a
//   _TYPED takes the date field as typed, which the makers take as it
//   stands (kinfolio_typed_date);
// - the items (OCCU, RELI, CAUS under DEAT, FACT with the heading as TYPE,
//   ...) become "MISC LABELn:" lines (a DEAT that holds nothing but the
//   cause of death goes with it: the export made it for the item); _SEX
//   becomes SEX;
// - the residence of the address book, the subgroup flag (_FLAG) and the
//   person numbers of the xrefs (@I12@ is person 12) are taken into tables
//   that the makers ask (kinfolio_address, kinfolio_flag, import numbering);
// - a FAMS link to a family without MARR (parents who never married, a
//   parent alone) goes: it fills no marriage slot.
#pragma once

#include <string>

#include "shared/data/records.h"

// When `text` (decoded) is our own export: rewrites it as above, fills the
// tables and returns true. Otherwise leaves it, empties the tables and
// returns false.
bool read_kinfolio_forms(std::string* text);

// The tree settings the header carried (valid after a true result). The
// name list comes back in number order: an order other than "unknown" ("")
// becomes "N".
struct KinfolioSettings {
  bool usa_dates_given = false;
  char usa_dates[2] = "";
  bool name_order_given = false;
  char name_order[2] = "";
};
const KinfolioSettings& kinfolio_settings();

// The address book entry of person `number` (as the import numbers him),
// or nullptr.
const AddressRecord* kinfolio_address(unsigned number);
// The subgroup flag of that person ("" when none).
const char* kinfolio_flag(unsigned number);

// True when `value`, a DATE value, is a date field as typed that our export
// carried beside the standard's form (_TYPED): the date conversion leaves
// it as it stands.
bool kinfolio_typed_date(const char* value);

// The person number of INDI record `ordinal`: the number of its xref in our
// own files (when every INDI record has a distinct "I<number>"), else the
// ordinal itself.
unsigned import_person_number(unsigned ordinal);

// Forgets the tables (an import that is not ours, or the end of one).
void release_kinfolio_forms();
