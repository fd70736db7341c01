// The fields the import makes of values and the originals beside them (see
// kept_values.h).
#include "gedcom/kept_values.h"

#include <cstring>

#include "gedcom/import_dates.h"
#include "gedcom/import_reader.h"
#include "gedcom/kept_text.h"

namespace {

// The plain form of a value squeezed: no leading blanks, runs of blanks as one.
std::string squeezed(std::string_view text) {
  std::string out;
  for (char c : text) {
    // A blank at the start or after another blank is skipped, and the loop below drops the one
    // trailing blank that can remain. Example: "  a   b " gives "a b".
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

// `field` must hold GEDCOM_VALUE_SIZE bytes, since at most GEDCOM_VALUE_SIZE - 1 characters are
// copied before the terminator. The plain form is built only when the value holds an escape;
// otherwise the value is read in place.
void field_value_of(std::string_view value, char* field) {
  std::string converted;
  std::string_view plain = value;
  if (has_escapes(value)) {
    converted = plain_text(value);
    plain = converted;
  }
  int n = 0;
  for (char c : plain) {
    if (n == GEDCOM_VALUE_SIZE - 1) break;
    // Removing "|" and control bytes here also covers values without escapes, which plain_text
    // would return unchanged.
    if (c == '|' || static_cast<unsigned char>(c) < ' ') continue;
    field[n++] = c;
  }
  field[n] = '\0';
  single_at_signs(field);
  size_t lead = std::strspn(field, " ");
  // The rest of the text, terminator included (the +1), moves to the front to drop leading blanks.
  if (lead > 0) std::memmove(field, field + lead, std::strlen(field + lead) + 1);
  size_t length = std::strlen(field);
  while (length > 0 && field[length - 1] == ' ') field[--length] = '\0';
}

bool title_follows(const char* name) { return std::strlen(name) <= 25; }

void name_list_name(std::string_view name_value, std::string_view title_value, char name[NAME_SIZE]) {
  char value[GEDCOM_VALUE_SIZE];
  field_value_of(name_value, value);
  clean_name(value);
  squeeze_copy(name, value, NAME_SIZE);
  // No title is added when TITL is absent or empty, or when the name is longer than 25 characters.
  if (title_value.empty() || !title_follows(name)) return;
  field_value_of(title_value, value);
  char title[4];
  int length = squeeze_copy(title, value, sizeof title);
  while (length > 0 && title[length - 1] == ' ') title[--length] = '\0';  // "3d Marquess": "3d"
  std::strcat(name, ", ");
  std::strcat(name, title);
}

void date_field(std::string_view value, char date[DATE_SIZE]) {
  char text[GEDCOM_VALUE_SIZE];
  field_value_of(value, text);
  convert_gedcom_date_text(text);
  squeeze_copy(date, text, DATE_SIZE);
}

void place_field(std::string_view value, char place[PLACE_SIZE]) {
  char text[GEDCOM_VALUE_SIZE];
  field_value_of(value, text);
  squeeze_copy(place, text, PLACE_SIZE);
}

bool name_needs_original(std::string_view name_value, const char* name) {
  if (has_escapes(name_value)) return true;
  char value[GEDCOM_VALUE_SIZE];
  field_value_of(name_value, value);
  std::string_view text(value);
  size_t first = text.find('/');
  size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
  // The value must have exactly two slashes; with none, one or three, it needs its original.
  if (second == std::string_view::npos || text.find('/', second + 1) != std::string_view::npos) return true;
  std::string given = squeezed(text.substr(0, first));
  std::string surname = squeezed(text.substr(first + 1, second - first - 1));
  std::string after = squeezed(text.substr(second + 1));
  // Example: "Mary /Van Dyke/" has a blank in its surname, and "/JONES/ Jr" has text after it, so
  // both need their originals.
  if (!after.empty() || surname.empty() || surname.find(' ') != std::string::npos) return true;
  // Otherwise the original is needed only when the given name and surname, joined by one blank,
  // differ from `name`. Example: "Mary /JONES/" gives "Mary JONES".
  return (given.empty() ? surname : given + " " + surname) != name;
}

const std::string* kept_original(const KeptBlock& block, std::string_view path, const char* field) {
  const std::string* original = block.original(path);
  if (original == nullptr) return nullptr;
  // A kept DATE or PLAC applies only while the field still equals what date_field or place_field
  // make of the original now. Once the user has edited the field, the result is nullptr.
  if (ends_with(path, " DATE")) {
    char date[DATE_SIZE];
    date_field(*original, date);
    return std::strcmp(date, field) == 0 ? original : nullptr;
  }
  if (ends_with(path, " PLAC")) {
    char place[PLACE_SIZE];
    place_field(*original, place);
    return std::strcmp(place, field) == 0 ? original : nullptr;
  }
  return original;  // an event line's own value: it goes with the event
}

bool kept_person_name(const KeptBlock& block, const char* tree_name, std::string* name, std::string* title) {
  const std::string* original = block.original("NAME");
  if (original == nullptr) return false;
  const std::string* original_title = block.original("TITL");
  char made[NAME_SIZE];
  name_list_name(*original, original_title != nullptr ? *original_title : std::string_view(), made);
  // The tree name is rebuilt from the kept NAME and TITL with the import's own function, so any
  // difference means the user has changed the name.
  if (std::strcmp(made, tree_name) != 0) return false;
  *name = *original;
  *title = original_title != nullptr ? *original_title : "";
  return true;
}
