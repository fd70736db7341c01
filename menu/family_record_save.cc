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
// The genealogy file is then copied line by line into FAMILY1.TMP: the
// person's first record is replaced by the new one, the first record of each
// spouse concerned is brought into line with it (a marriage slot naming the
// person with the same place and date, or no slot naming the person once
// the marriage is removed), and every other line keeps its bytes and place.
// A person or spouse without a record gets one at the end. When the birth
// date differs from the name list's, the name list goes through FAMILY2.TMP
// in the same rewrite, so the two copies of the date change together.
#include "menu/family_record_save.h"

#include <cstdio>
#include <cstring>

#include "addrbook/window_rewrite.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"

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
    if (!family_plain_number(next.c_str())) continue;
    long value = person_number_value(next.c_str());
    if (seen[value]) continue;
    seen[value] = true;
    if (!find_person_record(next.c_str())) continue;
    for (const char* parent : {current_genealogy.father, current_genealogy.mother}) {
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
  bool done = false; // the first record was met
};

bool write_record(DosFile* out, const char* number, const GenealogyRecord& record) {
  current_genealogy = record;
  dos_printf(out, "%s|", number);
  return write_genealogy_record(out) == 0;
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

// Calls `line` for each line of `in` (line end dropped); false when the
// callback asked to stop. Reads in large pieces: the files are whole trees.
template <class Each>
bool each_line(DosFile* in, Each line) {
  if (in == nullptr) return true;
  std::vector<char> buffer(1 << 16);
  std::string text;
  size_t got;
  while ((got = dos_read(in, buffer.data(), buffer.size())) > 0) {
    const char* p = buffer.data();
    const char* end = p + got;
    while (p < end) {
      const char* feed = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      if (feed == nullptr) {
        text.append(p, end);
        break;
      }
      text.append(p, feed);
      if (!line(text)) return false;
      text.clear();
      p = feed + 1;
    }
  }
  return text.empty() || line(text);
}

// The line read as a genealogy record (or name list record, below).
GenealogyRecord parse_genealogy(const std::string& line) {
  std::string text = line + "\n";
  GenealogyRecord r{};
  DosFile* f = dos_open_memory(text.data(), text.size(), "r");
  read_genealogy_record(f, &r);
  dos_close(f);
  return r;
}

NameRecord parse_name(const std::string& line) {
  std::string text = line + "\n";
  NameRecord r{};
  DosFile* f = dos_open_memory(text.data(), text.size(), "r");
  read_name_record(f, &r);
  dos_close(f);
  return r;
}

std::string first_field(const std::string& line) {
  std::string text = line + "\n";
  char number[NUMBER_SIZE] = "";
  DosFile* f = dos_open_memory(text.data(), text.size(), "r");
  read_record_number(f, number);
  dos_close(f);
  return number;
}

bool mentions_any(const std::string& line, const std::vector<std::string>& numbers) {
  for (const std::string& n : numbers) {
    if (line.find(n) != std::string::npos) return true;
  }
  return false;
}

void copy_line(DosFile* out, const std::string& line) {
  dos_write(out, line.data(), line.size());
  dos_putc('\n', out);
}

}  // namespace

bool family_plain_number(const char* text) {
  if (text[0] < '1' || text[0] > '9' || std::strlen(text) > 5) return false;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
  }
  return person_number_value(text) <= HIGHEST_PERSON_NUMBER;
}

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
  if (!names_nobody(after.father) && find_person_record(after.father) &&
      std::strcmp(current_genealogy.sex, "F") == 0) {
    questions.push_back("FATHER IS RECORDED AS FEMALE. SAVE ANYWAY?");
  }
  if (!names_nobody(after.mother) && find_person_record(after.mother) &&
      std::strcmp(current_genealogy.sex, "M") == 0) {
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
  std::vector<std::string> numbers{person};
  for (const SpouseChange& c : changes) numbers.push_back(c.number);

  auto genealogy = [&](DosFile* in, DosFile* out) {
    for (SpouseChange& c : changes) c.done = false;
    bool person_done = false;
    bool ok = each_line(in, [&](const std::string& line) {
      // Only a line holding one of the numbers can be a record to change;
      // every other line is copied without being read field by field.
      if (!mentions_any(line, numbers)) {
        copy_line(out, line);
        return true;
      }
      std::string first = first_field(line);
      if (!person_done && first == person) {
        person_done = true;
        return write_record(out, number, after);
      }
      for (SpouseChange& c : changes) {
        if (c.done || first != c.number) continue;
        c.done = true;
        GenealogyRecord r = parse_genealogy(line);
        bool changed = false;
        if (!mirror(&r, number, c, &changed)) {
          *full_spouse = c.number;
          return false;
        }
        if (changed) return write_record(out, c.number.c_str(), r);
        break;
      }
      copy_line(out, line);
      return true;
    });
    if (!ok) return -1;
    if (!person_done) write_record(out, number, after);
    for (const SpouseChange& c : changes) {
      if (c.done || !c.married) continue;
      GenealogyRecord r{};
      bool changed = false;
      mirror(&r, number, c, &changed);
      write_record(out, c.number.c_str(), r);
    }
    return dos_write_error(out) ? -1 : 0;
  };

  std::vector<RewriteStep> steps{{genealogy_file, "FAMILY1.TMP", genealogy, {.missing_ok = true}}};
  char name[NAME_SIZE] = "";
  char number_copy[NUMBER_SIZE];
  std::snprintf(number_copy, sizeof number_copy, "%s", number);
  lookup_person(name, number_copy);
  if (std::strcmp(found_birth_date, after.birth_date) != 0) {
    auto name_list = [&](DosFile* in, DosFile* out) {
      each_line(in, [&](const std::string& line) {
        if (line.find(person) == std::string::npos) {
          copy_line(out, line);
          return true;
        }
        NameRecord r = parse_name(line);
        if (person != r.number) {
          copy_line(out, line);
          return true;
        }
        std::snprintf(r.birth_date, sizeof r.birth_date, "%s", after.birth_date);
        write_name_record(out, &r);
        return true;
      });
      return dos_write_error(out) ? -1 : 0;
    };
    steps.push_back({name_file, "FAMILY2.TMP", name_list, {}});
  }
  int result = rewrite_from_window("RECORD NOT SAVED:", steps);
  release_family_links();
  release_name_cache();
  return result;
}
