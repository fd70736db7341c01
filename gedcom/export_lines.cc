// A person's name and a date in the forms the GEDCOM file wants.
//
// Names in the tree are written given names first, surname last, with an
// optional suffix after a comma ("John Henry SMITH, Jr."); GEDCOM marks the
// surname with slashes, the suffix stays after them with its comma ("John
// Henry /SMITH/, Jr.", with an NSFX line), so that our import makes the
// same name of it. Only the blank separates words here: bytes above 127 are
// letters of the PC character set ("ANDRÉ" is one word).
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
  // What follows the surname stays as it is: ", Jr." (the suffix), or a
  // comma alone.
  std::string rest(name + i);
  while (!rest.empty() && rest.back() == ' ') rest.pop_back();
  if (!rest.empty() && rest[0] == ',') {
    size_t start = 1;
    while (start < rest.size() && rest[start] == ' ') ++start;
    out.suffix = rest.substr(start);
  }
  out.value = out.given.empty() ? "/" + out.surname + "/" : out.given + " /" + out.surname + "/";
  out.value += rest;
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
  GedcomNode& line = person.add("NAME", utf8_from_cp437(form.value));
  if (!form.suffix.empty()) line.add("NSFX", utf8_from_cp437(form.suffix));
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
  GedcomNode& date = event.add("DATE", utf8_from_cp437(value));
  if (imported_date_field(value) == field) return;
  // The date as typed; a field that our import's own conversion would change
  // ("10800", "18501231") goes as _TYPED, which it takes as it stands.
  date.add(imported_date_field(field) == field ? "_PHRASE" : "_TYPED", utf8_from_cp437(field));
}
