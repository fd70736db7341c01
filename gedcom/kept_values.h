// The fields the GEDCOM import makes of a file's values, and the originals
// it keeps beside them (kept lines "_=path:value", shared/data/kept_lines.h).
//
// The import and the export make a field from a value with the same
// functions, so the export can tell whether a field still holds what the
// import made of its original: then the original goes out instead of the
// field (the whole place, the date as the file wrote it, the name with its
// surname where the file put it, the original letters); once the user has
// changed the field, the field goes out.
#pragma once

#include <string>
#include <string_view>

#include "shared/data/kept_lines.h"
#include "shared/data/records.h"

// What a field takes of a value (tree text): its plain form without "|" and
// control characters, cut to 255 characters, without leading and trailing
// blanks, as the line reader gives it (buffer of 256 bytes).
void field_value_of(std::string_view value, char* field);

// The name list name of a NAME value and the value of the TITL whose title
// follows it ("" for none): "Mary JONES, Mrs" from "Mary /JONES/", "Mrs.".
void name_list_name(std::string_view name_value, std::string_view title_value, char name[NAME_SIZE]);
// True when a title follows the name list name `name` (without title): the
// name leaves room for it (at most 25 characters).
bool title_follows(const char* name);
// The date field made of a DATE value, and the place field of a PLAC value.
void date_field(std::string_view value, char date[DATE_SIZE]);
void place_field(std::string_view value, char place[PLACE_SIZE]);

// True when a NAME value must be kept beside its name list name `name`
// (without title): its surname is not the last word, or text follows it, it
// has no surname, it was shortened, or it is not in plain letters.
bool name_needs_original(std::string_view name_value, const char* name);

// The original kept for the field at `path` (DATE and PLAC paths) when
// `field` still holds what the import made of it, or for an event line's
// own value ("BIRT", "FAM 12 MARR"); nullptr otherwise. Tree text.
const std::string* kept_original(const KeptBlock& block, std::string_view path, const char* field);

// The NAME and TITL of a person whose name list name is `tree_name`: true
// when the kept originals still apply, with `name` the NAME value to write
// and `title` the TITL value ("" for none), both tree text. False when the
// block keeps no name or the user has changed it: write the tree's name and
// leave out the name parts kept under "NAME" (GIVN, SURN, NPFX, NSFX, SPFX,
// NICK), which belong to the old one.
bool kept_person_name(const KeptBlock& block, const char* tree_name, std::string* name, std::string* title);
