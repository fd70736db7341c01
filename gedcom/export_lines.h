// The lines of the export that need more than a copy of a field: a
// person's name in GEDCOM form and a date in the standard's grammar.
#pragma once

#include <string>

#include "gedcom/gedcom_node.h"

// A tree name ("John Henry SMITH, Jr.") in GEDCOM form: the NAME value
// "John Henry /SMITH/, Jr." (given names, the surname between slashes, the
// rest of the name after them as it stands, so that our import makes the
// same name of it again) and the suffix alone ("Jr.", "" when there is
// none), in code page 437. The surname is the last word, or the word before
// a comma that ends the name's last blank-separated part. An empty name
// gives "//".
struct GedcomName {
  std::string value;
  std::string given;
  std::string surname;
  std::string suffix;
};
GedcomName gedcom_name(const char* name);

// A personal name value with its surname slashes as the standard has them:
// none, or one pair. A name with more slashes keeps its last pair, the others
// become blanks ("Gerald R/Jr/Ford/" -> "Gerald R Jr/Ford/"); a slash without
// its pair gets one at the end ("John /Smith" -> "John /Smith/"). Our import
// makes the same name of either.
std::string standard_personal_name(const std::string& value);

// Adds a NAME line for the tree name `name` under `person`: the GEDCOM
// form, and an NSFX line with the suffix. Returns the NAME line. Our import
// keeps no original of a NAME line that is exactly this (gedcom_name and
// the NSFX line in code page 437), so it must stay the same for a name.
GedcomNode& add_name(GedcomNode& person, const char* name);

// The field text that our import makes of a DATE value (the date field's
// form, at most 11 characters).
std::string imported_date_field(const std::string& value);

// Adds "DATE <value>" under `event` for the date field `field` (code page
// 437): the standard's form of the date (numeric dates day first when
// `day_first`); when our import would not make the same field of that
// value again, a "_PHRASE" line under the DATE holds the field as typed
// ("_TYPED" when the import's conversion would change the field itself: it
// takes that one as it stands). `original`, when not null, is the value the date came from in another
// file; it is written instead when it still gives the field. Nothing for an
// empty field.
void add_date(GedcomNode& event, const char* field, bool day_first, const std::string* original = nullptr);
