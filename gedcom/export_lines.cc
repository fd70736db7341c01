// A person's name and a date in the forms the GEDCOM file wants.
//
// Names in the tree are written given names first, surname last, with an
// optional suffix after a comma ("John Henry SMITH, Jr."); GEDCOM marks the
// surname with slashes and puts the suffix after them ("John Henry /SMITH/
// Jr.", with an NSFX line). Only the blank separates words here: bytes above
// 127 are letters of the PC character set ("ANDRÉ" is one word).
//
// Dates are free text; gedcom_dates.h reads them into the standard's
// grammar. The typed text goes along (_PHRASE) only when our own import
// would not give it back from the standard's form, so that a tree exported
// and imported again holds its dates byte for byte.
#include "gedcom/export_lines.h"

#include <cstring>
#include <vector>

#include "gedcom/gedcom_dates.h"
#include "gedcom/import_dates.h"
#include "gedcom/import_reader.h"
#include "shared/data/records.h"

GedcomName gedcom_name(const char* name) {
  const long length = static_cast<long>(std::strlen(name));
  // The blank before the surname: the last blank, or the one before the word
  // that ends with a comma when the last blank follows that comma.
  long blank = length - 1;
  while (blank >= 0 && name[blank] != ' ') --blank;
  if (blank > 0 && name[blank - 1] == ',') {
    --blank;
    while (blank >= 0 && name[blank] != ' ') --blank;
  }
  GedcomName out;
  out.given.assign(name, blank > 0 ? static_cast<size_t>(blank) : 0);
  while (!out.given.empty() && out.given.back() == ' ') out.given.pop_back();
  long i = blank + 1;
  while (i < length && name[i] != ' ' && name[i] != ',') out.surname.push_back(name[i++]);
  const bool comma = i < length && name[i] == ',';
  if (comma) {
    ++i;
    while (i < length && name[i] == ' ') ++i;
    out.suffix.assign(name + i);
    while (!out.suffix.empty() && out.suffix.back() == ' ') out.suffix.pop_back();
  }
  out.value = out.given.empty() ? "/" + out.surname + "/" : out.given + " /" + out.surname + "/";
  if (!out.suffix.empty()) {
    out.value += " " + out.suffix;
  } else if (comma) {
    out.value += ",";  // a name that ends with its comma keeps it
  }
  return out;
}

std::string standard_personal_name(const std::string& value) {
  std::string out = value;
  std::vector<size_t> slashes;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '/') slashes.push_back(i);
  }
  if (slashes.size() == 1) return out + "/";
  for (size_t k = 0; k + 2 < slashes.size(); ++k) out[slashes[k]] = ' ';
  return out;
}

GedcomNode& add_name(GedcomNode& person, const char* name) {
  const GedcomName form = gedcom_name(name);
  // A name list holds 30 characters; an import keeps the whole NAME of a
  // longer value as a full name. A name without suffix whose slashes would
  // pass that goes out without them, its parts in GIVN and SURN.
  if (form.suffix.empty() && form.value.size() > static_cast<size_t>(NAME_SIZE)) {
    GedcomNode& line = person.add("NAME", cp437_to_utf8(name));
    if (!form.given.empty()) line.add("GIVN", cp437_to_utf8(form.given));
    line.add("SURN", cp437_to_utf8(form.surname));
    return line;
  }
  GedcomNode& line = person.add("NAME", cp437_to_utf8(form.value));
  if (!form.suffix.empty()) line.add("NSFX", cp437_to_utf8(form.suffix));
  return line;
}

std::string imported_date_field(const std::string& value) {
  char text[GEDCOM_VALUE_SIZE];
  std::snprintf(text, sizeof text, "%s", value.c_str());
  convert_gedcom_date_text(text);
  char field[DATE_SIZE];
  squeeze_copy(field, text, DATE_SIZE);
  return field;
}

void add_date(GedcomNode& event, const char* field, bool day_first, const std::string* original) {
  if (field[0] == '\0' && original == nullptr) return;
  std::string value;
  if (original != nullptr) {
    value = gedcom_date_value(*original, day_first);
    if (imported_date_field(value) != field) value.clear();
  }
  if (value.empty()) value = gedcom_date_value(field, day_first);
  if (value.empty()) return;
  GedcomNode& date = event.add("DATE", cp437_to_utf8(value));
  if (imported_date_field(value) != field) date.add("_PHRASE", cp437_to_utf8(field));
}
