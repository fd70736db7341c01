// The family group scan and the application of family groups (see
// import_families.h).
#include "gedcom/import_families.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "gedcom/import_dates.h"
#include "gedcom/import_identifiers.h"
#include "gedcom/import_makers.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/field_reader.h"

namespace {

// One line of FGROUP.TMP, with the widths it is read back with.
struct FamilyGroup {
  char husband[NUMBER_SIZE];
  char wife[NUMBER_SIZE];
  char date[DATE_SIZE];
  char place[PLACE_SIZE];
  char husband_other[GEDCOM_XREF_SIZE];
  char wife_other[GEDCOM_XREF_SIZE];
};

std::unordered_map<std::string, FamilyGroup> family_groups;  // by "@identifier@"
std::unordered_map<unsigned, std::vector<std::string>> child_families;  // child -> "@family@" of CHIL lines

bool equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool is_family_record(const char* tag) { return equal(tag, "FAM") || equal(tag, "FAMI"); }

// A person number from a family line that names somebody of this file.
bool known_person(const char* number) { return number[0] != '\0' && !equal(number, "0"); }

// The family being collected by the scan.
struct PendingFamily {
  char identifier[GEDCOM_XREF_SIZE] = "";
  char husband[NUMBER_SIZE] = "";
  char wife[NUMBER_SIZE] = "";
  char date[DATE_SIZE] = "";
  char place[PLACE_SIZE] = "";
  char husband_other[GEDCOM_XREF_SIZE] = "";
  char wife_other[GEDCOM_XREF_SIZE] = "";
  int count = 0;      // lines taken
  int marriages = 0;  // MARR lines seen: only the first gives date and place
  bool dated = false, placed = false;

  void clear_fields() {
    husband[0] = wife[0] = date[0] = place[0] = husband_other[0] = wife_other[0] = '\0';
    marriages = 0;
    dated = placed = false;
  }
};

void look_up_into(char* field) {
  put_person_number(field, find_person_by_identifier(gedcom_line.value));
}

// A level-0 line ends the record before it: a family is written when it took
// a line and names a husband or a wife.
void finish_family(PendingFamily& family, const RecordContext& context, DosFile* out) {
  if (is_family_record(context.tags[0]) && family.count != 0) {
    if (family.husband[0] != '\0' || family.wife[0] != '\0') {
      dos_printf(out, "@%s@|%s|%s|%s|%s|%s|%s\n", family.identifier, family.husband, family.wife,
                 family.date, family.place, family.husband_other, family.wife_other);
      console_printf("\t\tGroup: %-16s\r", family.identifier);
    }
    family.count = 0;
  }
  family.clear_fields();
}

void take_family_line(PendingFamily& family, const RecordContext& context) {
  const char* tag = gedcom_line.tag;
  if (gedcom_line.level == 1 && equal(context.tags[0], "FAM")) {
    if (equal(tag, "HUSB") || equal(tag, "WIFE")) {
      char* field = equal(tag, "HUSB") ? family.husband : family.wife;
      look_up_into(field);
      if (field[0] != '0') ++family.count;
    } else if (equal(tag, "CHIL")) {
      unsigned child = find_person_by_identifier(gedcom_line.value);
      if (child != 0) child_families[child].push_back("@" + std::string(family.identifier) + "@");
    } else if (equal(tag, "MARR")) {
      ++family.marriages;
    }
    return;
  }
  if (gedcom_line.level != 2 || !is_family_record(context.tags[0])) return;
  const char* above = context.tags[1];
  // The first MARR (FAMI records have no MARR line: their only one) gives
  // the first DATE and PLAC; further marriages are kept as lines.
  const bool first_marriage = family.marriages <= 1;
  if (equal(above, "MARR") && equal(tag, "DATE")) {
    if (first_marriage && !family.dated) {
      convert_gedcom_date();
      squeeze_copy(family.date, gedcom_line.value, DATE_SIZE);
      family.dated = true;
    }
    ++family.count;
  } else if (equal(above, "MARR") && equal(tag, "PLAC")) {
    if (first_marriage && !family.placed) {
      squeeze_copy(family.place, gedcom_line.value, PLACE_SIZE);
      family.placed = true;
    }
    ++family.count;
  } else if ((equal(above, "HUSB") || equal(above, "WIFE")) && equal(tag, "RFN")) {
    look_up_into(equal(above, "HUSB") ? family.husband : family.wife);
    ++family.count;
  } else if ((equal(above, "HUSB") || equal(above, "WIFE")) && equal(tag, "OTHE")) {
    squeeze_copy(equal(above, "HUSB") ? family.husband_other : family.wife_other, gedcom_line.value,
                 GEDCOM_XREF_SIZE);
    ++family.count;
  }
}

// Reads one FGROUP.TMP line; returns false at the end of the file.
bool read_family_line(DosFile* file, std::string* identifier, FamilyGroup* group) {
  char family[GEDCOM_VALUE_SIZE];
  *group = FamilyGroup{};
  int ended = read_field(family, sizeof family, file);
  if (ended == DOS_EOF && family[0] == '\0') return false;
  *identifier = family;
  struct Field { char* text; int size; };
  const Field fields[] = {{group->husband, NUMBER_SIZE}, {group->wife, NUMBER_SIZE},
                          {group->date, DATE_SIZE},      {group->place, PLACE_SIZE},
                          {group->husband_other, GEDCOM_XREF_SIZE},
                          {group->wife_other, GEDCOM_XREF_SIZE}};
  for (const Field& field : fields) {
    if (ended != '|') break;
    ended = read_field(field.text, field.size, file);
  }
  if (ended == '|') skip_line(file);
  return true;
}

bool spouse_in_a_slot(const GenealogyRecord* record, const char* spouse) {
  for (const Marriage& marriage : record->marriages) {
    if (equal(marriage.spouse, spouse)) return true;
  }
  return false;
}

}  // namespace

std::string family_key(std::string_view value) {
  size_t open = value.find('@');
  if (open == std::string_view::npos) return std::string(value);
  size_t close = value.find('@', open + 1);
  std::string_view id = value.substr(open + 1, (close == std::string_view::npos ? value.size() : close) - open - 1);
  return "@" + std::string(id.substr(0, GEDCOM_XREF_SIZE - 1)) + "@";
}

int scan_family_groups(const std::string& text) {
  DosFile* out = open_or_complain(FAMILY_GROUP_FILE, "w");
  if (out == nullptr) return -1;
  console_printf("\n\tScanning family groups\n");
  GedcomSource source{&text, 0};
  RecordContext context;
  clear_record_context(&context);
  PendingFamily family;
  child_families.clear();
  while (read_gedcom_line(&source) != -1) {
    if (gedcom_line.level == 0) {
      finish_family(family, context, out);
      if (is_family_record(gedcom_line.tag)) std::strcpy(family.identifier, gedcom_line.xref);
    } else {
      take_family_line(family, context);
    }
    update_record_context(&context);
  }
  finish_family(family, context, out);
  return dos_close(out);
}

void load_family_groups() {
  family_groups.clear();
  DosFile* file = dos_open(FAMILY_GROUP_FILE, "r");
  if (file == nullptr) return;
  std::string identifier;
  FamilyGroup group;
  while (read_family_line(file, &identifier, &group)) family_groups.emplace(identifier, group);
  dos_close(file);
}

void release_family_groups() {
  family_groups = {};
  child_families = {};
}

bool find_family_partners(const std::string& identifier, unsigned* husband, unsigned* wife) {
  auto found = family_groups.find(identifier);
  if (found == family_groups.end()) return false;
  *husband = person_number_or_none(found->second.husband);
  *wife = person_number_or_none(found->second.wife);
  return *husband != 0 || *wife != 0;
}

const std::vector<std::string>* families_listing_child(unsigned child) {
  auto found = child_families.find(child);
  return found == child_families.end() ? nullptr : &found->second;
}

int apply_family_group(FamilyRole role, GenealogyRecord* record, unsigned self) {
  // The identifier as the scan took it (15 characters at most).
  std::string family = family_key(gedcom_line.value);
  auto found = family_groups.find(family);
  if (found == family_groups.end()) return 0;
  if (role == FamilyRole::kChild) {
    const FamilyGroup& group = found->second;
    // An unknown parent leaves the field free for a later family or FATH/MOTH line.
    if (record->father[0] == '\0' && known_person(group.husband)) std::strcpy(record->father, group.husband);
    if (record->mother[0] == '\0' && known_person(group.wife)) std::strcpy(record->mother, group.wife);
    return 1;
  }
  char self_number[NUMBER_SIZE];
  put_person_number(self_number, self);
  int applied = 0;
  std::vector<std::string> visited;  // a chain of other families that loops ends
  for (;;) {
    visited.push_back(family);
    const FamilyGroup& group = found->second;
    bool wife_is_self = equal(group.wife, self_number);
    const char* spouse = wife_is_self ? group.husband : group.wife;
    const char* next = wife_is_self ? group.wife_other : group.husband_other;
    if (known_person(spouse) && !equal(spouse, self_number)) {
      if (spouse_in_a_slot(record, spouse)) return applied;
      Marriage* slot = nullptr;
      for (Marriage& marriage : record->marriages) {
        if (marriage.spouse[0] == '\0') {
          slot = &marriage;
          break;
        }
      }
      if (slot == nullptr) return applied;  // four spouses already
      std::strcpy(slot->spouse, spouse);
      if (slot->date[0] == '\0') std::strcpy(slot->date, group.date);
      if (slot->place[0] == '\0') std::strcpy(slot->place, group.place);
      ++applied;
    }
    // A family whose partner is unknown takes no slot; its other family still counts.
    if (next[0] == '\0') return applied;
    family = next;
    for (const std::string& seen : visited) {
      if (seen == family) return applied;
    }
    found = family_groups.find(family);
    if (found == family_groups.end()) return applied;
  }
}
