// Saving a person's genealogy record.
//
// A record is checked before anything is written: every person number it
// names must be in the name list, neither parent may be the person or one of
// the person's descendants (that would make the person an ancestor of
// itself), and a person cannot be its own spouse. The descendant test walks
// up from the proposed parent through the fathers and mothers recorded in
// the genealogy file, each person once, and refuses when the walk reaches
// the person.
//
// The genealogy file is then rewritten through FAMILY1.TMP by the record
// cursor: the person's record (the one every lookup takes for the number,
// so the record shown is the record saved) is replaced by the new one, the
// record of each spouse concerned is brought into line with it (a marriage
// slot naming the person with the same place and date, or no slot naming
// the person once the marriage is removed), and every other line keeps its
// bytes and place. A person or spouse without a record gets one at the end.
// When the birth date differs from the name list's, the name list goes
// through FAMILY2.TMP in the same rewrite, so the two copies of the date
// change together.
#include "menu/family_record_save.h"

#include <cstdio>
#include <cstring>

#include "shared/names/window_rewrite.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/data/record_cursor.h"

namespace {

bool in_name_list(const char* number) {
  char name[NAME_SIZE] = "";
  char copy[NUMBER_SIZE];
  std::snprintf(copy, sizeof copy, "%s", number);
  lookup_person(name, copy);
  return copy[0] != '\0';
}

// True when `person` is `start` or one of its recorded ancestors.
bool among_ancestors(const char* start, const char* person) {
  std::vector<bool> seen(HIGHEST_PERSON_NUMBER + 1, false);
  std::vector<std::string> queue{start};
  while (!queue.empty()) {
    std::string next = queue.back();
    queue.pop_back();
    if (next == person) return true;
    if (!plain_person_number(next.c_str())) continue;
    long value = person_number_value(next.c_str());
    if (seen[value]) continue;
    seen[value] = true;
    GenealogyRecord record;
    if (!find_person_record(next.c_str(), &record)) continue;
    for (const char* parent : {record.father, record.mother}) {
      if (parent[0] != '\0') queue.push_back(parent);
    }
  }
  return false;
}

// A person-number field counts as empty when it holds nothing or 0.
bool names_nobody(const char* field) {
  if (field[0] == '\0') return true;
  for (const char* p = field; *p != '\0'; ++p) {
    if (*p != '0') return false;
  }
  return true;
}

std::string in_parentheses(const char* number) { return std::string("(#") + number + ")"; }

// One spouse whose record the save brings into line.
struct SpouseChange {
  std::string number;
  bool married;      // still a spouse after the save
  Marriage marriage; // place and date to record when married
  long record = -1;  // the spouse's record in the file, or -1 for none
};

// The record of person `number` as the file gets it: tidied as the suite
// writes genealogy records.
GenealogyRecord record_of(const char* number, GenealogyRecord record) {
  std::snprintf(record.number, sizeof record.number, "%s", number);
  tidy_genealogy_record(&record);
  return record;
}

// Makes spouse record `r` agree with the change; false when a marriage must
// be added and every slot is taken. `*changed` tells whether `r` changed.
bool mirror(GenealogyRecord* r, const char* person, const SpouseChange& change, bool* changed) {
  *changed = false;
  bool named = false;
  for (Marriage& m : r->marriages) {
    if (std::strcmp(m.spouse, person) != 0) continue;
    if (!change.married) {
      m = Marriage{};
      *changed = true;
    } else if (!named) {
      named = true;
      if (std::strcmp(m.place, change.marriage.place) != 0 || std::strcmp(m.date, change.marriage.date) != 0) {
        std::snprintf(m.place, sizeof m.place, "%s", change.marriage.place);
        std::snprintf(m.date, sizeof m.date, "%s", change.marriage.date);
        *changed = true;
      }
    }
  }
  if (!change.married || named) return true;
  for (Marriage& m : r->marriages) {
    if (!names_nobody(m.spouse)) continue;
    m = change.marriage;
    std::snprintf(m.spouse, sizeof m.spouse, "%s", person);
    *changed = true;
    return true;
  }
  return false;
}

}  // namespace

bool family_plain_number(const char* text) { return plain_person_number(text); }

FamilyRefusal family_record_refusal(const char* number, const GenealogyRecord& after) {
  if (!family_plain_number(number) || !in_name_list(number)) {
    return {"PERSON", in_parentheses(number), "NO SUCH PERSON"};
  }
  struct Link {
    std::string what;
    const char* field;
  };
  std::vector<Link> links{{"FATHER", after.father}, {"MOTHER", after.mother}};
  for (int k = 0; k < 4; ++k) links.push_back({"SPOUSE " + std::to_string(k + 1), after.marriages[k].spouse});
  for (const Link& link : links) {
    if (names_nobody(link.field)) continue;
    if (!family_plain_number(link.field) || !in_name_list(link.field)) {
      return {link.what, in_parentheses(link.field), "NO SUCH PERSON"};
    }
    if (std::strcmp(link.field, number) == 0) {
      return {link.what, in_parentheses(link.field), "IS THE PERSON"};
    }
  }
  for (int k = 0; k < 2; ++k) {
    const Link& link = links[k];
    if (!names_nobody(link.field) && among_ancestors(link.field, number)) {
      return {link.what, in_parentheses(link.field), "IS A DESCENDANT OF THE PERSON"};
    }
  }
  return {};
}

std::vector<std::string> family_record_questions(const GenealogyRecord& after) {
  std::vector<std::string> questions;
  GenealogyRecord parent;
  if (!names_nobody(after.father) && find_person_record(after.father, &parent) &&
      std::strcmp(parent.sex, "F") == 0) {
    questions.push_back("FATHER IS RECORDED AS FEMALE. SAVE ANYWAY?");
  }
  if (!names_nobody(after.mother) && find_person_record(after.mother, &parent) &&
      std::strcmp(parent.sex, "M") == 0) {
    questions.push_back("MOTHER IS RECORDED AS MALE. SAVE ANYWAY?");
  }
  return questions;
}

int write_family_record(const char* number, const GenealogyRecord& before,
                        const GenealogyRecord& after, std::string* full_spouse) {
  const std::string person = number;
  std::vector<SpouseChange> changes;
  auto note = [&](const Marriage& m, bool married) {
    if (names_nobody(m.spouse) || person == m.spouse) return;
    for (SpouseChange& c : changes) {
      if (c.number == m.spouse) {
        if (married && !c.married) {
          c.married = true;
          c.marriage = m;
        }
        return;
      }
    }
    changes.push_back({m.spouse, married, m});
  };
  for (const Marriage& m : after.marriages) note(m, true);
  for (const Marriage& m : before.marriages) note(m, false);
  full_spouse->clear();
  // The records the save changes: those every lookup takes for the numbers.
  const long person_record = family_record_index(number);
  for (SpouseChange& c : changes) c.record = family_record_index(c.number.c_str());

  auto each = [&](RecordCursor& cursor) {
    if (!cursor.is_record()) return 0;
    if (cursor.index() == person_record) {
      cursor.replace(record_of(number, after));
      return 0;
    }
    for (const SpouseChange& c : changes) {
      if (cursor.index() != c.record) continue;
      GenealogyRecord r = cursor.genealogy();
      bool changed = false;
      if (!mirror(&r, number, c, &changed)) {
        *full_spouse = c.number;
        return -1;
      }
      if (changed) cursor.replace(record_of(c.number.c_str(), r));
      break;
    }
    return 0;
  };
  auto at_end = [&](RecordCursor& end) {
    if (person_record < 0) end.insert_after(record_of(number, after));
    for (const SpouseChange& c : changes) {
      if (c.record >= 0 || !c.married) continue;
      GenealogyRecord r{};
      bool changed = false;
      mirror(&r, number, c, &changed);
      end.insert_after(record_of(c.number.c_str(), r));
    }
    return 0;
  };
  std::vector<RewriteStep> steps{
      cursor_step(genealogy_file, "FAMILY1.TMP", DataFileKind::kGenealogy, each, at_end, {.missing_ok = true})};
  char name[NAME_SIZE] = "";
  char number_copy[NUMBER_SIZE];
  std::snprintf(number_copy, sizeof number_copy, "%s", number);
  lookup_person(name, number_copy);
  if (std::strcmp(found_birth_date, after.birth_date) != 0) {
    steps.push_back(cursor_step(name_file, "FAMILY2.TMP", DataFileKind::kNames, [&](RecordCursor& cursor) {
      if (!cursor.is_record() || person != cursor.name().number) return 0;
      NameRecord r = cursor.name();
      std::snprintf(r.birth_date, sizeof r.birth_date, "%s", after.birth_date);
      cursor.replace(r);
      return 0;
    }));
  }
  int result = rewrite_from_window("RECORD NOT SAVED:", steps);
  release_family_links();
  release_name_cache();
  return result;
}
