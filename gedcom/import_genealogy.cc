// The genealogy file maker of the GEDCOM import: birth, death, parents,
// marriages and the miscellaneous items of each person, from the person's
// own lines and from the family groups its FAMS and FAMC lines name (and
// those whose CHIL lines name the person without a FAMC line of its own).
// A FAMC whose pedigree (PEDI) is not "birth" gives parents only to a person
// who has none yet, so that an adoptive family after the family of birth
// does not add its parent to it.
// The first BIRT and the first DEAT of a record give birth and death, each
// with its first DATE and PLAC; later ones are kept as reference lines.
// What the maker decided for each person stays in imported_links for the
// reference file maker.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gedcom/import_dates.h"
#include "gedcom/import_families.h"
#include "gedcom/import_identifiers.h"
#include "gedcom/import_kept.h"
#include "gedcom/import_makers.h"
#include "gedcom/import_reader.h"
#include "shared/console/screen.h"

namespace {

bool equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool equal_ignoring_case(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  }
  return *a == *b;
}

// The person being collected and what the maker knows of the record.
struct GenealogyState {
  GenealogyRecord record{};
  char shown[NAME_SIZE] = "";
  char identifier[GEDCOM_XREF_SIZE] = "";
  unsigned person = 0;
  int taken = 0;     // lines that gave the record something
  int marriage = 0;  // slot (1-4) that MARR, SPOU and their DATE and PLAC fill
  bool named = false;
  int births = 0, deaths = 0;           // BIRT and DEAT events seen
  bool event_dated = false, event_placed = false;  // the current event's DATE, PLAC taken
  std::vector<std::string> famc;        // the families of the record's FAMC lines
  std::string pending_famc;             // a FAMC line read, applied at the next line of its level
  bool pending_not_birth = false;       // ... whose PEDI names no birth family (adopted, foster)

  void clear() {
    record = GenealogyRecord{};
    shown[0] = identifier[0] = '\0';
    taken = 0;
    named = false;
    births = deaths = 0;
    famc.clear();
    pending_famc.clear();
    pending_not_birth = false;
  }
  unsigned self() const {
    char text[GEDCOM_XREF_SIZE + 2];
    const size_t length = strnlen(identifier, GEDCOM_XREF_SIZE - 1);
    text[0] = '@';
    std::memcpy(text + 1, identifier, length);
    text[length + 1] = '@';
    text[length + 2] = '\0';
    return find_person_by_identifier(text);
  }
};

// The family of the FAMC line read last, once its lines are read: it fills
// the person's empty parents, unless its pedigree (PEDI) names no birth
// family and the person has a parent already (an adoptive family after the
// family of birth is no couple with it: it stays with its FAMC line, kept as
// a reference).
void apply_pending_famc(GenealogyState& s) {
  if (s.pending_famc.empty()) return;
  char value[GEDCOM_VALUE_SIZE];  // the line being read, which the caller still reads
  std::memcpy(value, gedcom_line.value, sizeof value);
  std::snprintf(gedcom_line.value, GEDCOM_VALUE_SIZE, "%s", s.pending_famc.c_str());
  GenealogyRecord& r = s.record;
  if (s.pending_not_birth && (r.father[0] != '\0' || r.mother[0] != '\0')) {
    GenealogyRecord unchanged = r;
    s.taken += apply_family_group(FamilyRole::kChild, &unchanged, s.self());
  } else {
    s.taken += apply_family_group(FamilyRole::kChild, &r, s.self());
  }
  std::memcpy(gedcom_line.value, value, sizeof value);
  s.pending_famc.clear();
  s.pending_not_birth = false;
}

// The person a FATH, MOTH or SPOU line names; an unknown one changes nothing.
void link_person(char* field) {
  unsigned number = find_person_by_identifier(gedcom_line.value);
  if (number != 0) put_person_number(field, number);
}

void take_level_one(GenealogyState& s) {
  const char* tag = gedcom_line.tag;
  GenealogyRecord& r = s.record;
  if (equal(tag, "FAMS")) {
    s.taken += apply_family_group(FamilyRole::kSpouse, &r, s.self());
    ++s.marriage;
  } else if (equal(tag, "FAMC")) {
    s.famc.push_back(family_key(gedcom_line.value));
    s.pending_famc = gedcom_line.value;
  } else if (equal(tag, "NAME")) {
    if (s.named) return;  // a further name of the same person
    shown_name(s.shown, gedcom_line.value);
    s.marriage = 0;
    s.named = true;
  } else if (equal(tag, "SEX")) {
    char sex = gedcom_line.value[0];
    r.sex[0] = (sex >= 'a' && sex <= 'z') ? static_cast<char>(sex - 'a' + 'A') : sex;
    r.sex[1] = '\0';
  } else if (equal(tag, "FATH") || equal(tag, "MOTH")) {
    link_person(equal(tag, "FATH") ? r.father : r.mother);
    ++s.taken;
  } else if (equal(tag, "MARR")) {
    ++s.marriage;
  } else if (equal(tag, "BIRT") || equal(tag, "DEAT")) {
    ++(equal(tag, "BIRT") ? s.births : s.deaths);
    s.event_dated = s.event_placed = false;
  } else if (equal(tag, "MISC")) {
    int item = 0;
    if (misc_label(gedcom_line.value, &item)) {
      const char* text = std::strlen(gedcom_line.value) > 8 ? gedcom_line.value + 8 : "";
      size_t length = strnlen(text, MISC_ITEM_SIZE - 1);
      std::memcpy(r.misc[item - 1], text, length);
      r.misc[item - 1][length] = '\0';
    }
    ++s.taken;
  }
}

void take_level_two(GenealogyState& s, const RecordContext& context) {
  const char* tag = gedcom_line.tag;
  const char* above = context.tags[1];
  GenealogyRecord& r = s.record;
  bool birth = equal(above, "BIRT");
  if (birth || equal(above, "DEAT")) {
    // Only the first event of its kind, with its first DATE and PLAC.
    if ((birth ? s.births : s.deaths) != 1) return;
    if (equal(tag, "DATE") && !s.event_dated) {
      convert_gedcom_date();
      squeeze_copy(birth ? r.birth_date : r.death_date, gedcom_line.value, DATE_SIZE);
      s.event_dated = true;
      ++s.taken;
    } else if (equal(tag, "PLAC") && !s.event_placed) {
      squeeze_copy(birth ? r.birth_place : r.death_place, gedcom_line.value, PLACE_SIZE);
      s.event_placed = true;
      ++s.taken;
    }
  } else if (equal(above, "MARR")) {
    if (!equal(tag, "SPOU") && !equal(tag, "DATE") && !equal(tag, "PLAC")) return;
    ++s.taken;
    if (s.marriage < 1 || s.marriage > 4) return;
    Marriage& m = r.marriages[s.marriage - 1];
    if (equal(tag, "SPOU")) {
      link_person(m.spouse);
    } else if (equal(tag, "DATE")) {
      convert_gedcom_date();
      squeeze_copy(m.date, gedcom_line.value, DATE_SIZE);
    } else {
      squeeze_copy(m.place, gedcom_line.value, PLACE_SIZE);
    }
  } else if (equal(tag, "RFN") && equal(above, "FAMI")) {
    s.taken += apply_family_group(FamilyRole::kSpouse, &r, s.self());
    ++s.marriage;
  } else if (equal(tag, "PEDI") && equal(above, "FAMC") && !s.pending_famc.empty()) {
    s.pending_not_birth = !equal_ignoring_case(gedcom_line.value, "birth");
  } else if (equal(tag, "RFN") && equal(above, "PARE")) {
    s.taken += apply_family_group(FamilyRole::kChild, &r, s.self());
  }
}

// A family whose CHIL line names the person, without a FAMC line of the
// person's own, gives the parents as FAMC would.
void apply_listing_families(GenealogyState& s) {
  const std::vector<std::string>* families = families_listing_child(s.person);
  if (families == nullptr) return;
  char value[GEDCOM_VALUE_SIZE];  // the line read after the record, which the caller still reads
  std::memcpy(value, gedcom_line.value, sizeof value);
  for (const std::string& family : *families) {
    if (std::find(s.famc.begin(), s.famc.end(), family) != s.famc.end()) continue;
    std::snprintf(gedcom_line.value, GEDCOM_VALUE_SIZE, "%s", family.c_str());
    s.taken += apply_family_group(FamilyRole::kChild, &s.record, s.self());
  }
  std::memcpy(gedcom_line.value, value, sizeof value);
}

void note_links(const GenealogyState& s) {
  if (s.person >= imported_links.size()) imported_links.resize(s.person + 1);
  ImportedLinks& links = imported_links[s.person];
  links.father = person_number_or_none(s.record.father);
  links.mother = person_number_or_none(s.record.mother);
  for (int i = 0; i < 4; ++i) links.spouses[i] = person_number_or_none(s.record.marriages[i].spouse);
}

void finish_person(GenealogyState& s, DosFile* out) {
  apply_pending_famc(s);
  apply_listing_families(s);
  note_links(s);
  if (s.taken == 0) return;
  show_person_progress(s.person, s.shown, true);
  put_person_number(s.record.number, s.person);
  write_genealogy_record(out, &s.record);
}

}  // namespace

int make_genealogy(const std::string& text, const char* file_name, DosFile* out) {
  console_printf("\n\tMaking '%s'\n", file_name);
  load_family_groups();
  imported_links.clear();
  GedcomSource source{&text, 0};
  RecordContext context;
  clear_record_context(&context);
  GenealogyState s;
  while (read_gedcom_line(&source) != -1) {
    if (gedcom_line.level == 0) {
      if (in_indi_record(&context)) finish_person(s, out);
      s.clear();
      if (equal(gedcom_line.tag, "INDI")) {
        std::strcpy(s.identifier, gedcom_line.xref);
        if (!next_person(&s.person)) break;
      }
    } else if (in_indi_record(&context)) {
      if (gedcom_line.level <= 1) apply_pending_famc(s);
      if (gedcom_line.level == 1) take_level_one(s);
      if (gedcom_line.level == 2) take_level_two(s, context);
    }
    update_record_context(&context);
  }
  if (!import_cancelled && in_indi_record(&context)) finish_person(s, out);
  // The family groups stay for the reference file maker.
  if (import_cancelled) return -1;
  return dos_flush(out) == 0 ? 0 : -1;
}
