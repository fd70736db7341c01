// The findings of the tree check (tree_check_findings.h).
//
// The facts every rule looks at are worked out once per person: the birth
// (the genealogy record's, or the name list's when the record has none),
// the death, the parents, the marriages (those of the person's own record,
// then those that only the spouse's record names) and whether the person
// lies on a loop of parent links. The loops are the strongly connected
// parts of the graph of parent links (each person has at most two), found
// by one depth-first walk kept on a stack of its own, so any shape of loop
// and any depth of tree ends. Then each rule of the table runs over each
// person in turn.
#include "family/tree_check_findings.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "family/tree_check_dates.h"
#include "shared/report/family_report_page.h"

namespace {

constexpr long kOldestAge = 110;
constexpr long kYoungestParent = 13;
constexpr long kOldestFather = 80;
constexpr long kOldestMother = 55;
constexpr int kMonthsAfterFathersDeath = 10;
constexpr long kYoungestSpouse = 13;
constexpr long kNoAge = LONG_MIN;    // an open end: no lowest age
constexpr long kAnyAge = LONG_MAX;   // no highest age

// A date as written (blanks around it taken off) and its span.
struct Dated {
  std::string text;
  CheckedDate date;

  bool read() const { return date.kind == CheckedDateKind::kSpan; }
};

std::string trimmed(const char* text) {
  std::string t = text;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  const size_t start = t.find_first_not_of(' ');
  return start == std::string::npos ? "" : t.substr(start);
}

Dated dated(const char* text) {
  std::string t = trimmed(text);
  return {t, tree_check_date(t.c_str())};
}

struct SeenMarriage {
  unsigned spouse;
  Dated date;
  bool own;  // in the person's own record; otherwise only the spouse's names it
};

// The date fields of a person, in the order their findings are given.
enum DateField { kBirthDate, kDeathDate, kMarriageDate1, kNameListBirthDate = kMarriageDate1 + 4, kDateFields };
const char* const kDateHeadings[kDateFields] = {"BIRTH DATE",      "DEATH DATE",      "MARRIAGE DATE 1",
                                                "MARRIAGE DATE 2", "MARRIAGE DATE 3", "MARRIAGE DATE 4",
                                                "NAME LIST BIRTH DATE"};

// What the rules look at for one person.
struct Facts {
  const CheckedPerson* person = nullptr;
  bool has_record = false;
  Dated dates[kDateFields];  // empty where the person has no such field
  Dated birth;  // the genealogy record's, else the name list's
  Dated death;
  unsigned father = 0;  // by value; 0 for none
  unsigned mother = 0;
  std::vector<SeenMarriage> marriages;
  // (person, index in his marriages) for each record naming this one as spouse
  std::vector<std::pair<unsigned, int>> named_by;
  std::string loop;  // the details of OWN ANCESTOR, "" when not in a loop
};

struct Context {
  const CheckedTree& tree;
  std::vector<Facts> facts;  // parallel to tree.persons

  const Facts* of(unsigned n) const {
    if (n >= tree.at.size() || tree.at[n] < 0) return nullptr;
    return &facts[static_cast<size_t>(tree.at[n])];
  }
  Facts* of(unsigned n) { return const_cast<Facts*>(static_cast<const Context*>(this)->of(n)); }
};

using Details = std::vector<std::string>;

std::string born_text(const Facts& f) { return "BORN " + f.birth.text; }
std::string number_text(unsigned n) { return report_format("#%u", n); }

// The lowest and the highest age, in whole years, at a day of `at` for a
// person born on a day of `born`.
long lowest_age(const CheckedDate& born, const CheckedDate& at) {
  if (born.last == CHECK_OPEN_END || at.first == CHECK_OPEN_START) return kNoAge;
  return tree_check_years(born.last, at.first);
}
long highest_age(const CheckedDate& born, const CheckedDate& at) {
  if (born.first == CHECK_OPEN_START || at.last == CHECK_OPEN_END) return kAnyAge;
  return tree_check_years(born.first, at.last);
}
std::string age_text(const CheckedDate& born, const CheckedDate& at) {
  const long low = lowest_age(born, at);
  const long high = highest_age(born, at);
  if (low == high) return report_format("AGE %ld", low);
  if (high == kAnyAge) return report_format("AGE %ld OR MORE", low);
  if (low == kNoAge) return report_format("AGE %ld OR LESS", high);
  return report_format("AGE %ld TO %ld", low, high);
}

// The facts of a parent; none for a person named as his own parent, which
// is OWN ANCESTOR alone.
const Facts* parent_of(const Context& c, const Facts& f, unsigned parent) {
  return parent == f.person->number ? nullptr : c.of(parent);
}

// ---- the rules, in the order of the report ----

void born_after_death(const Context&, const Facts& f, Details* out) {
  if (f.birth.read() && f.death.read() && f.birth.date.first > f.death.date.last) {
    out->push_back(born_text(f) + ", DIED " + f.death.text);
  }
}

void died_over_110(const Context&, const Facts& f, Details* out) {
  if (!f.birth.read() || !f.death.read()) return;
  const long low = lowest_age(f.birth.date, f.death.date);
  if (low != kNoAge && low > kOldestAge) {
    out->push_back(born_text(f) + ", DIED " + f.death.text + ", " + age_text(f.birth.date, f.death.date));
  }
}

// The parent's age at the person's birth, when it lies below `youngest` or
// above `oldest` for every day both births can stand for.
void parent_age(const Context& c, const Facts& f, unsigned parent, const char* role, long youngest,
                long oldest, Details* out) {
  const Facts* p = parent_of(c, f, parent);
  if (p == nullptr || !p->birth.read() || !f.birth.read()) return;
  const long high = highest_age(p->birth.date, f.birth.date);
  const long low = lowest_age(p->birth.date, f.birth.date);
  const bool under = youngest != 0 && high != kAnyAge && high < youngest;
  const bool over = oldest != 0 && low != kNoAge && low > oldest;
  if (under || over) {
    out->push_back(born_text(f) + ", " + role + " " + number_text(parent) + " BORN " + p->birth.text + ", " +
                   age_text(p->birth.date, f.birth.date));
  }
}
void father_under_13(const Context& c, const Facts& f, Details* out) {
  parent_age(c, f, f.father, "FATHER", kYoungestParent, 0, out);
}
void mother_under_13(const Context& c, const Facts& f, Details* out) {
  parent_age(c, f, f.mother, "MOTHER", kYoungestParent, 0, out);
}
void father_over_80(const Context& c, const Facts& f, Details* out) {
  parent_age(c, f, f.father, "FATHER", 0, kOldestFather, out);
}
void mother_over_55(const Context& c, const Facts& f, Details* out) {
  parent_age(c, f, f.mother, "MOTHER", 0, kOldestMother, out);
}

void born_after_mothers_death(const Context& c, const Facts& f, Details* out) {
  const Facts* m = parent_of(c, f, f.mother);
  if (m == nullptr || !m->death.read() || !f.birth.read()) return;
  if (f.birth.date.first > m->death.date.last) {
    out->push_back(born_text(f) + ", MOTHER " + number_text(f.mother) + " DIED " + m->death.text);
  }
}

void born_long_after_fathers_death(const Context& c, const Facts& f, Details* out) {
  const Facts* p = parent_of(c, f, f.father);
  if (p == nullptr || !p->death.read() || !f.birth.read() || p->death.date.last == CHECK_OPEN_END) return;
  if (f.birth.date.first > tree_check_months_after(p->death.date.last, kMonthsAfterFathersDeath)) {
    out->push_back(born_text(f) + ", FATHER " + number_text(f.father) + " DIED " + p->death.text);
  }
}

std::string married_text(const SeenMarriage& m) {
  return "MARRIED " + m.date.text + " TO " + number_text(m.spouse);
}

void married_under_13(const Context&, const Facts& f, Details* out) {
  if (!f.birth.read()) return;
  for (const SeenMarriage& m : f.marriages) {
    // A marriage before the birth is MARRIED BEFORE BIRTH alone.
    if (!m.date.read() || m.date.date.last < f.birth.date.first) continue;
    const long high = highest_age(f.birth.date, m.date.date);
    if (high != kAnyAge && high < kYoungestSpouse) {
      out->push_back(married_text(m) + ", " + born_text(f) + ", " + age_text(f.birth.date, m.date.date));
    }
  }
}

void married_after_death(const Context&, const Facts& f, Details* out) {
  if (!f.death.read()) return;
  for (const SeenMarriage& m : f.marriages) {
    if (m.date.read() && m.date.date.first > f.death.date.last) {
      out->push_back(married_text(m) + ", DIED " + f.death.text);
    }
  }
}

void married_before_birth(const Context&, const Facts& f, Details* out) {
  if (!f.birth.read()) return;
  for (const SeenMarriage& m : f.marriages) {
    if (m.date.read() && m.date.date.last < f.birth.date.first) {
      out->push_back(married_text(m) + ", " + born_text(f));
    }
  }
}

void spouse_parent_or_child(const Context& c, const Facts& f, Details* out) {
  for (const SeenMarriage& m : f.marriages) {
    const Facts* s = c.of(m.spouse);
    const char* what = nullptr;
    if (m.spouse == f.father) {
      what = "THE FATHER";
    } else if (m.spouse == f.mother) {
      what = "THE MOTHER";
    } else if (s != nullptr && (s->father == f.person->number || s->mother == f.person->number)) {
      what = "A CHILD";
    }
    if (what != nullptr) out->push_back("SPOUSE " + number_text(m.spouse) + " IS " + what);
  }
}

void spouse_sibling(const Context& c, const Facts& f, Details* out) {
  for (const SeenMarriage& m : f.marriages) {
    const Facts* s = c.of(m.spouse);
    if (s == nullptr) continue;
    const bool father = f.father != 0 && f.father == s->father;
    const bool mother = f.mother != 0 && f.mother == s->mother;
    if (father && mother) {
      out->push_back("SPOUSE " + number_text(m.spouse) + ", SAME FATHER " + number_text(f.father) +
                     " AND MOTHER " + number_text(f.mother));
    } else if (father || mother) {
      out->push_back("SPOUSE " + number_text(m.spouse) + (father ? ", SAME FATHER " : ", SAME MOTHER ") +
                     number_text(father ? f.father : f.mother));
    }
  }
}

void own_ancestor(const Context&, const Facts& f, Details* out) {
  if (!f.loop.empty()) out->push_back(f.loop);
}

void parent_sex(const Context& c, const Facts& f, unsigned parent, const char* role, const char* sex,
                Details* out) {
  const Facts* p = parent_of(c, f, parent);
  if (p != nullptr && p->has_record && std::strcmp(p->person->record.sex, sex) == 0) {
    out->push_back(std::string(role) + " " + number_text(parent));
  }
}
void father_female(const Context& c, const Facts& f, Details* out) { parent_sex(c, f, f.father, "FATHER", "F", out); }
void mother_male(const Context& c, const Facts& f, Details* out) { parent_sex(c, f, f.mother, "MOTHER", "M", out); }

// The date fields whose date is of `kind`, each with its heading; the name
// list's birth date only where it differs from the genealogy record's.
void dates_of_kind(const Facts& f, CheckedDateKind kind, Details* out) {
  for (int field = 0; field < kDateFields; ++field) {
    const Dated& date = f.dates[field];
    if (date.date.kind != kind) continue;
    if (field == kNameListBirthDate && date.text == f.dates[kBirthDate].text) continue;
    out->push_back(std::string(kDateHeadings[field]) + " \"" + date.text + "\"");
  }
}
void unreadable_date(const Context&, const Facts& f, Details* out) {
  dates_of_kind(f, CheckedDateKind::kUnreadable, out);
}
void impossible_date(const Context&, const Facts& f, Details* out) {
  dates_of_kind(f, CheckedDateKind::kImpossible, out);
}

bool names_as_spouse(const Facts& s, unsigned person) {
  if (!s.has_record) return false;
  for (const Marriage& m : s.person->record.marriages) {
    if (person_number_in_range(m.spouse) == person) return true;
  }
  return false;
}

void one_side_only(const Context& c, const Facts& f, Details* out) {
  for (const SeenMarriage& m : f.marriages) {
    const Facts* s = c.of(m.spouse);
    if (m.own && s != nullptr && !names_as_spouse(*s, f.person->number)) {
      out->push_back("SPOUSE " + number_text(m.spouse));
    }
  }
}

// A link field that names nobody: a number no record has, or text that is
// no person number. Empty and zero fields name nobody on purpose.
void link_to_missing(const Context& c, const Facts& f, Details* out) {
  if (!f.has_record) return;
  const GenealogyRecord& r = f.person->record;
  const std::pair<const char*, const char*> links[] = {
      {"FATHER", r.father},           {"MOTHER", r.mother},           {"SPOUSE", r.marriages[0].spouse},
      {"SPOUSE", r.marriages[1].spouse}, {"SPOUSE", r.marriages[2].spouse}, {"SPOUSE", r.marriages[3].spouse},
  };
  for (const auto& [role, text] : links) {
    if (text[0] == '\0') continue;
    const std::string t = trimmed(text);
    if (t.find_first_not_of('0') == std::string::npos) continue;  // empty or zero
    const unsigned n = person_number_in_range(t.c_str());
    if (n == 0 || c.of(n) == nullptr) out->push_back(std::string(role) + " " + t);
  }
}

void number_used_twice(const Context&, const Facts& f, Details* out) {
  if (f.person->name_records > 1) out->push_back(report_format("%d RECORDS IN THE NAME LIST", f.person->name_records));
  if (f.person->genealogy_records > 1) {
    out->push_back(report_format("%d RECORDS IN THE GENEALOGY FILE", f.person->genealogy_records));
  }
}

void no_name(const Context&, const Facts& f, Details* out) {
  if (f.person->name_records == 0) {
    out->push_back("NOT IN THE NAME LIST");
  } else if (f.person->name.find_first_not_of(' ') == std::string::npos) {
    out->push_back("EMPTY IN THE NAME LIST");
  }
}

struct Rule {
  const char* phrase;
  void (*find)(const Context& c, const Facts& f, Details* out);
};

// One row per finding, in the order a person's findings are given.
constexpr Rule kRules[] = {
    {"BORN AFTER DEATH", born_after_death},
    {"DIED AT OVER 110", died_over_110},
    {"FATHER UNDER 13 AT BIRTH", father_under_13},
    {"MOTHER UNDER 13 AT BIRTH", mother_under_13},
    {"FATHER OVER 80 AT BIRTH", father_over_80},
    {"MOTHER OVER 55 AT BIRTH", mother_over_55},
    {"BORN AFTER MOTHER'S DEATH", born_after_mothers_death},
    {"BORN OVER 10 MONTHS AFTER FATHER'S DEATH", born_long_after_fathers_death},
    {"MARRIED UNDER 13", married_under_13},
    {"MARRIED AFTER DEATH", married_after_death},
    {"MARRIED BEFORE BIRTH", married_before_birth},
    {"SPOUSE IS A PARENT OR CHILD", spouse_parent_or_child},
    {"SPOUSE IS A SIBLING", spouse_sibling},
    {"OWN ANCESTOR", own_ancestor},
    {"FATHER RECORDED AS FEMALE", father_female},
    {"MOTHER RECORDED AS MALE", mother_male},
    {"UNREADABLE DATE", unreadable_date},
    {"IMPOSSIBLE DATE", impossible_date},
    {"MARRIAGE ON ONE SIDE ONLY", one_side_only},
    {"LINK TO MISSING PERSON", link_to_missing},
    {"NUMBER USED TWICE", number_used_twice},
    {"NO NAME", no_name},
};

// ---- the facts ----

void gather_facts(Context* c) {
  const std::vector<CheckedPerson>& persons = c->tree.persons;
  c->facts.resize(persons.size());
  for (size_t i = 0; i < persons.size(); ++i) {
    const CheckedPerson& p = persons[i];
    Facts& f = c->facts[i];
    f.person = &p;
    f.has_record = p.genealogy_records > 0;
    if (f.has_record) {
      f.dates[kBirthDate] = dated(p.record.birth_date);
      f.dates[kDeathDate] = dated(p.record.death_date);
      for (int j = 0; j < 4; ++j) f.dates[kMarriageDate1 + j] = dated(p.record.marriages[j].date);
      f.father = person_number_in_range(p.record.father);
      f.mother = person_number_in_range(p.record.mother);
    }
    if (p.name_records > 0) f.dates[kNameListBirthDate] = dated(p.name_list_birth.c_str());
    f.birth = f.dates[kBirthDate].text.empty() ? f.dates[kNameListBirthDate] : f.dates[kBirthDate];
    f.death = f.dates[kDeathDate];
  }
  // Each record's marriages: its own slots (each spouse once, the first
  // slot naming him), and on the spouse's side, who names whom.
  for (Facts& f : c->facts) {
    if (!f.has_record) continue;
    const unsigned self = f.person->number;
    for (int j = 0; j < 4; ++j) {
      const unsigned s = person_number_in_range(f.person->record.marriages[j].spouse);
      if (s == 0 || s == self) continue;
      if (std::any_of(f.marriages.begin(), f.marriages.end(), [s](const SeenMarriage& m) { return m.spouse == s; })) {
        continue;
      }
      f.marriages.push_back({s, f.dates[kMarriageDate1 + j], true});
      if (Facts* named = c->of(s)) named->named_by.push_back({self, static_cast<int>(f.marriages.size()) - 1});
    }
  }
  // Marriages that only the spouse's record names.
  for (Facts& f : c->facts) {
    for (const auto& [by, index] : f.named_by) {
      if (std::any_of(f.marriages.begin(), f.marriages.end(), [by](const SeenMarriage& m) { return m.spouse == by; })) {
        continue;
      }
      SeenMarriage m = c->of(by)->marriages[static_cast<size_t>(index)];
      m.spouse = by;
      m.own = false;
      f.marriages.push_back(m);
    }
  }
}

// The persons on loops of parent links: strongly connected parts of more
// than one person, or a person who is his own parent.
void find_loops(Context* c) {
  const int n = static_cast<int>(c->facts.size());
  auto parent = [c](int v, int k) {
    const unsigned p = k == 0 ? c->facts[static_cast<size_t>(v)].father : c->facts[static_cast<size_t>(v)].mother;
    return p != 0 && p < c->tree.at.size() ? c->tree.at[p] : -1;
  };
  std::vector<int> order(static_cast<size_t>(n), -1);  // when each was first reached
  std::vector<int> low(static_cast<size_t>(n), 0);
  std::vector<int> part(static_cast<size_t>(n), -1);
  std::vector<int> part_size;
  std::vector<int> reached;  // reached, not yet given a part
  std::vector<char> waiting(static_cast<size_t>(n), 0);
  struct Step {
    int v;
    int next;  // the parent link to follow next: 0 father, 1 mother
  };
  std::vector<Step> path;
  int counter = 0;
  auto reach = [&](int v) {
    order[static_cast<size_t>(v)] = low[static_cast<size_t>(v)] = counter++;
    reached.push_back(v);
    waiting[static_cast<size_t>(v)] = 1;
    path.push_back({v, 0});
  };
  for (int start = 0; start < n; ++start) {
    if (order[static_cast<size_t>(start)] >= 0) continue;
    reach(start);
    while (!path.empty()) {
      const int v = path.back().v;
      if (path.back().next < 2) {
        const int w = parent(v, path.back().next++);
        if (w < 0) continue;
        if (order[static_cast<size_t>(w)] < 0) {
          reach(w);
        } else if (waiting[static_cast<size_t>(w)]) {
          low[static_cast<size_t>(v)] = std::min(low[static_cast<size_t>(v)], order[static_cast<size_t>(w)]);
        }
        continue;
      }
      path.pop_back();
      if (!path.empty()) {
        const int u = path.back().v;
        low[static_cast<size_t>(u)] = std::min(low[static_cast<size_t>(u)], low[static_cast<size_t>(v)]);
      }
      if (low[static_cast<size_t>(v)] != order[static_cast<size_t>(v)]) continue;
      const int id = static_cast<int>(part_size.size());
      part_size.push_back(0);
      int w;
      do {
        w = reached.back();
        reached.pop_back();
        waiting[static_cast<size_t>(w)] = 0;
        part[static_cast<size_t>(w)] = id;
        ++part_size.back();
      } while (w != v);
    }
  }
  for (int v = 0; v < n; ++v) {
    Facts& f = c->facts[static_cast<size_t>(v)];
    const int father = parent(v, 0);
    const int mother = parent(v, 1);
    const int id = part[static_cast<size_t>(v)];
    if (father == v) {
      f.loop = "OWN FATHER";
    } else if (mother == v) {
      f.loop = "OWN MOTHER";
    } else if (part_size[static_cast<size_t>(id)] > 1) {
      const bool by_father = father >= 0 && part[static_cast<size_t>(father)] == id;
      f.loop = by_father ? "THROUGH FATHER " + number_text(f.father) : "THROUGH MOTHER " + number_text(f.mother);
    }
  }
}

}  // namespace

std::vector<TreeCheckFinding> tree_check_findings(const CheckedTree& tree) {
  Context c{tree, {}};
  gather_facts(&c);
  find_loops(&c);
  std::vector<TreeCheckFinding> findings;
  Details details;
  for (const Facts& f : c.facts) {
    for (const Rule& rule : kRules) {
      details.clear();
      rule.find(c, f, &details);
      for (const std::string& d : details) {
        findings.push_back({f.person->number, f.person->name, std::string(rule.phrase) + ": " + d});
      }
    }
  }
  return findings;
}
