// The relationship finder: a form for two persons, then the answer.
//
// The closest relationships are read straight from the two persons' own
// records: shared parents (siblings, half-siblings), a marriage recorded on
// either side, one being the other's father or mother. Otherwise each
// person's ancestors are listed upward (relationship_search.h), first
// looking for the other person among them (a grandparent or further up),
// and at last the two lists are searched for their nearest common ancestor,
// whose distance from each person gives aunt or uncle, or cousins of a
// degree and so many times removed (relationship_ties.h decides).
//
// Below an answer through a common ancestor the finder names that ancestor
// (or the couple); where it finds no blood relationship, it names the
// nearest relationship by marriage, if there is one.
//
// A person recorded as the father of one and the mother of the other is the
// one case in which the nearest common ancestor is a parent of both without
// the direct tests seeing it (they compare father with father and mother
// with mother); the two share one parent, so they are named half-siblings.
//
// Every comparison of person numbers is a comparison of the texts as they
// stand in the files and the form.
#include "utilities/relationship_finder.h"

#include <cctype>
#include <cstdio>

#include "shared/console/prompt_form.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/data/records.h"
#include "utilities/relationship_ties.h"

namespace {

// The links of a person's genealogy record, with the marriages that only
// the spouse's record names; empty links for a person without a record.
PersonLinks links_from_records(const std::string& number) {
  PersonLinks links;
  find_person_record(number.c_str());
  complete_spouses(number.c_str());
  links.father = current_genealogy.father;
  links.mother = current_genealogy.mother;
  for (const Marriage& marriage : current_genealogy.marriages) {
    if (marriage.spouse[0] != '\0') links.spouses.push_back(marriage.spouse);
  }
  const int sex = std::toupper(static_cast<unsigned char>(current_genealogy.sex[0]));
  links.sex = sex == 'M' || sex == 'F' ? static_cast<char>(sex) : 0;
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

// The answer for a tie that was found. Answers from the two records name
// the persons as the form does; those from the ancestor lists name the
// ancestor, and those from a common ancestor both, as the name list does.
std::string answer_wording(const BloodTie& tie, const NamedPerson& first,
                           const NamedPerson& second) {
  if (tie.spouses) return pair_wording(first, second, "SPOUSES");
  if (tie.stage == TieStage::kRecords) {
    if (tie.both_parents) return pair_wording(first, second, "SIBLINGS");
    if (tie.first_up == 1 && tie.second_up == 1) {
      return pair_wording(first, second, "HALF-SIBLINGS");
    }
    const char* parent = tie.as_father ? "FATHER" : "MOTHER";
    return tie.first_up == 0 ? parent_wording(first, second, parent)
                             : parent_wording(second, first, parent);
  }
  if (tie.stage == TieStage::kAncestorLines) {
    return tie.first_up == 0 ? grandparent_wording(named_by_number(first.number), second,
                                                   tie.second_up, tie.as_father)
                             : grandparent_wording(named_by_number(second.number), first,
                                                   tie.first_up, tie.as_father);
  }
  const NamedPerson a = named_by_number(first.number);
  const NamedPerson b = named_by_number(second.number);
  const unsigned i = tie.first_up;
  const unsigned j = tie.second_up;
  if (i == 1 && j == 1) return pair_wording(a, b, "HALF-SIBLINGS");
  if (i == 1) return aunt_or_uncle_wording(a, b, j);
  if (j == 1) return aunt_or_uncle_wording(b, a, i);
  return cousins_wording(a, b, i, j);
}

}  // namespace

void describe_relationship(const NamedPerson& first, const NamedPerson& second,
                           const RelationshipOutput& write) {
  if (first.number == second.number) {
    write(RELATIONSHIP_SAME_PERSON);
    return;
  }
  write(RELATIONSHIP_RESEARCH);
  KinshipSearch search(links_from_records, parents_from_records);
  const BloodTie tie = search.blood_tie(first.number, second.number, false);
  if (tie.stage != TieStage::kRecords) write(RELATIONSHIP_MORE_RESEARCH);
  if (tie.stage == TieStage::kCommonAncestor) write(RELATIONSHIP_JUST_MORE_RESEARCH);
  if (tie.found) {
    write(answer_wording(tie, first, second));
    if (tie.ancestor.empty()) return;
    const NamedPerson ancestor = named_by_number(tie.ancestor);
    if (tie.partner.empty()) {
      write(common_ancestor_lines(ancestor, nullptr));
    } else {
      const NamedPerson partner = named_by_number(tie.partner);
      write(common_ancestor_lines(ancestor, &partner));
    }
    return;
  }
  write(RELATIONSHIP_NOT_FOUND);
  const MarriageTie marriage = search.marriage_tie(first.number, second.number);
  if (marriage.found) {
    write(marriage_lines(marriage, named_by_number(first.number), named_by_number(second.number)));
  }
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
    pause_for_enter("RELATE.HLP");  // F1: what the answer's lines mean
  }
}
