// The relationship finder: a form for two persons, then the answer.
//
// The closest relationships are read straight from the two persons' own
// records: shared parents (siblings, half-siblings), a marriage recorded on
// either side, one being the other's father or mother. Otherwise each
// person's ancestors are listed upward (relationship_search.h), first
// watching for the other person among them (a grandparent or further up),
// and at last the two lists are searched for their nearest common ancestor,
// whose distance from each person gives aunt or uncle, or cousins of a
// degree and so many times removed.
//
// A person recorded as the father of one and the mother of the other is the
// one case in which the nearest common ancestor is a parent of both without
// the direct tests seeing it (they compare father with father and mother
// with mother); the two share one parent, so they are named half-siblings.
//
// Every comparison of person numbers is a comparison of the texts as they
// stand in the files and the form.
#include "utilities/relationship_finder.h"

#include <cstdio>

#include "shared/console/prompt_form.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/data/records.h"
#include "utilities/relationship_search.h"

namespace {

// The links of one person's genealogy record, copied out of the current
// record before the next lookup replaces it.
struct Links {
  std::string father;
  std::string mother;
  std::string spouses[4];

  bool has_spouse(const std::string& number) const {
    for (const std::string& spouse : spouses) {
      if (spouse == number) return true;
    }
    return false;
  }
};

// Empty links for a person without a record.
Links links_of(const std::string& number) {
  Links links;
  if (!find_person_record(number.c_str())) return links;
  links.father = current_genealogy.father;
  links.mother = current_genealogy.mother;
  for (int k = 0; k < 4; ++k) links.spouses[k] = current_genealogy.marriages[k].spouse;
  return links;
}

bool parents_from_records(const std::string& number, std::string* father, std::string* mother) {
  if (!find_person_record(number.c_str())) {
    father->clear();
    mother->clear();
    return false;
  }
  *father = current_genealogy.father;
  *mother = current_genealogy.mother;
  return true;
}

// The person with this number as the name list names it (an empty name when
// the list does not hold the number).
NamedPerson named_by_number(const std::string& number) {
  char name[NAME_SIZE] = "";
  char buffer[NUMBER_SIZE];
  std::snprintf(buffer, sizeof buffer, "%s", number.c_str());
  lookup_person(name, buffer);
  return {name, number};
}

// The relationships read from the two records alone; empty when none holds.
std::string direct_relationship(const NamedPerson& first, const Links& a, const NamedPerson& second,
                                const Links& b) {
  const bool same_father = !a.father.empty() && a.father == b.father;
  const bool same_mother = !a.mother.empty() && a.mother == b.mother;
  if (same_father && same_mother) return pair_wording(first, second, "SIBLINGS");
  if (same_father || same_mother) return pair_wording(first, second, "HALF-SIBLINGS");
  if (b.has_spouse(first.number) || a.has_spouse(second.number)) {
    return pair_wording(first, second, "SPOUSES");
  }
  if (first.number == b.father) return parent_wording(first, second, "FATHER");
  if (second.number == a.father) return parent_wording(second, first, "FATHER");
  if (first.number == b.mother) return parent_wording(first, second, "MOTHER");
  if (second.number == a.mother) return parent_wording(second, first, "MOTHER");
  return "";
}

// The answer from the common ancestor at generation i above the first
// person and j above the second; `first` and `second` as the name list
// names them.
std::string common_ancestor_wording(const NamedPerson& first, const NamedPerson& second, unsigned i,
                                    unsigned j) {
  if (i == 1 && j == 1) return pair_wording(first, second, "HALF-SIBLINGS");
  if (i == 1) return aunt_or_uncle_wording(first, second, j);
  if (j == 1) return aunt_or_uncle_wording(second, first, i);
  return cousins_wording(first, second, i, j);
}

}  // namespace

void describe_relationship(const NamedPerson& first, const NamedPerson& second,
                           const RelationshipOutput& write) {
  if (first.number == second.number) {
    write(RELATIONSHIP_SAME_PERSON);
    return;
  }
  write(RELATIONSHIP_RESEARCH);
  const Links a = links_of(first.number);
  const Links b = links_of(second.number);
  const std::string direct = direct_relationship(first, a, second, b);
  if (!direct.empty()) {
    write(direct);
    return;
  }

  write(RELATIONSHIP_MORE_RESEARCH);
  AncestorList first_list;
  AncestorList second_list;
  AncestorFound up =
      trace_ancestors(a.father, a.mother, second.number, parents_from_records, &first_list);
  if (up.found) {
    write(grandparent_wording(named_by_number(second.number), first, up.generation, up.as_father));
    return;
  }
  up = trace_ancestors(b.father, b.mother, first.number, parents_from_records, &second_list);
  if (up.found) {
    write(grandparent_wording(named_by_number(first.number), second, up.generation, up.as_father));
    return;
  }

  write(RELATIONSHIP_JUST_MORE_RESEARCH);
  const CommonAncestor common = find_common_ancestor(first_list, second_list);
  if (!common.found) {
    write(RELATIONSHIP_NOT_FOUND);
    return;
  }
  write(common_ancestor_wording(named_by_number(first.number), named_by_number(second.number),
                                common.first_generation, common.second_generation));
}

void find_relationships() {
  for (;;) {
    clear_screen();
    char first_name[NAME_SIZE] = "";
    char first_number[NUMBER_SIZE] = "";
    char second_name[NAME_SIZE] = "";
    char second_number[NUMBER_SIZE] = "";
    const int key = run_prompt_form(
        "\n\nFIND RELATIONSHIP BETWEEN TWO PERSONS\n",
        {{"FIRST RELATIVE'S NAME:", first_name, NAME_SIZE, "NUMBER:", first_number, NUMBER_SIZE},
         {"SECOND RELATIVE'S NAME:", second_name, NAME_SIZE, "NUMBER:", second_number, NUMBER_SIZE}});
    if (key != 0 || first_number[0] == '\0' || second_number[0] == '\0') return;
    describe_relationship({first_name, first_number}, {second_name, second_number},
                          [](const std::string& text) { console_write(text.c_str()); });
    pause_for_enter();
  }
}
