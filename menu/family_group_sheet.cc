// The family group sheet: one person with birth, death and their places and
// the parents, then one family for every marriage (the spouse with dates
// and places, the marriage date and place, the couple's children by birth),
// then the families with another known parent who is not recorded as a
// spouse, then the children whose other parent is unknown ("OTHER
// CHILDREN"). Children show their birth and death dates on one line each,
// with a line for each of their spouses below it. The person and each
// spouse or other parent show, below birth and death, the tree's five items
// that their record fills, each under its heading.
#include <cstring>
#include <string>
#include <vector>

#include "menu/family_report_persons.h"
#include "menu/family_reports.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/report/output_device.h"

namespace {

// One family of the sheet: the other parent, the marriage when recorded,
// and the children in birth order.
struct SheetFamily {
  unsigned other = 0;
  bool married = false;
  Marriage marriage{};
  std::vector<unsigned> children;
};

std::string person_line(const char* label, const ReportPerson& p) {
  return report_format("%-8s %-30s #%-5u %s%s", label, p.name.c_str(), p.number,
                       p.record.sex[0] != '\0' ? "SEX " : "", p.record.sex);
}

// A parent: name, number and years, or the label alone when there is none.
std::string parent_line(const char* label, const char* number) {
  const unsigned value = person_number_in_range(number);
  if (value == 0) return label;
  const ReportPerson p = report_person(value);
  return report_format("%-8s %-30s #%-5u %s", label, p.name.c_str(), value, life_years(p.record).c_str());
}

// Birth and death with their places, then the items the record fills,
// each under the tree's heading ("ITEM n" where the tree has none).
std::vector<std::string> life_lines(const ReportPerson& p) {
  std::vector<std::string> lines = {
      report_format("  BORN   %-11s  %s", p.record.birth_date, p.record.birth_place),
      report_format("  DIED   %-11s  %s", p.record.death_date, p.record.death_place)};
  for (int k = 0; k < 5; ++k) {
    if (p.record.misc[k][0] == '\0') continue;
    const std::string heading =
        item_headings[k][0] != '\0' ? item_headings[k] : report_format("ITEM %d", k + 1);
    lines.push_back(report_format("  %-31.31s  %s", heading.c_str(), p.record.misc[k]));
  }
  return lines;
}

void print_lines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) family_report_line(line);
}

// A child's line and one line for each of the child's spouses.
std::vector<std::string> child_lines(int count, unsigned child) {
  const ReportPerson c = report_person(child);
  std::vector<std::string> lines = {
      report_format("  %2d  %-30s #%-5u %-1s  B. %-11s  D. %s", count, c.name.c_str(), child,
                    c.record.sex, c.record.birth_date, c.record.death_date)};
  for (const Marriage& m : report_marriages(c)) {
    const unsigned spouse = person_number_in_range(m.spouse);
    lines.push_back(report_format("        SPOUSE  %-30s #%-5u %s%s",
                                  report_person(spouse).name.c_str(), spouse,
                                  m.date[0] != '\0' ? "MARRIED " : "", m.date));
  }
  return lines;
}

// The child lines of a family, each child with its spouses on one page;
// false when the printout stops.
bool print_children(const std::vector<unsigned>& children) {
  int count = 0;
  for (unsigned child : children) {
    const std::vector<std::string> lines = child_lines(++count, child);
    if (!family_report_room(static_cast<int>(lines.size()))) return false;
    print_lines(lines);
  }
  return true;
}

bool print_family(const SheetFamily& family, int marriage_count) {
  const ReportPerson spouse = report_person(family.other);
  const std::vector<std::string> life = life_lines(spouse);
  // The family's heading lines, the spouse and the first child together.
  if (!family_report_room(static_cast<int>(life.size()) + (family.children.empty() ? 4 : 5))) {
    return false;
  }
  family_report_line("");
  if (family.married) {
    family_report_line(report_format("MARRIAGE %d  %-11s  %s", marriage_count, family.marriage.date,
                                     family.marriage.place));
  } else {
    family_report_line("NOT RECORDED AS MARRIED");
  }
  family_report_line(person_line(family.married ? "SPOUSE" : "PARENT", spouse));
  print_lines(life);
  family_report_line(family.children.empty() ? "CHILDREN NONE RECORDED" : "CHILDREN");
  return print_children(family.children);
}

}  // namespace

void print_family_group_sheet(unsigned number) {
  const ReportPerson person = report_person(number);
  family_report_begin("FAMILY GROUP SHEET");
  // The families: one per marriage, in slot order, then other parents as
  // their children first name them; the children of each by birth.
  std::vector<SheetFamily> families;
  for (const Marriage& m : report_marriages(person)) {
    SheetFamily family;
    family.other = person_number_in_range(m.spouse);
    family.married = true;
    family.marriage = m;
    families.push_back(family);
  }
  std::vector<unsigned> unknown_other;
  for (unsigned child : children_by_birth(number)) {
    unsigned father = 0;
    unsigned mother = 0;
    family_parents(child, &father, &mother);
    const unsigned other = father == number ? mother : father;
    if (other == 0 || other == number) {
      unknown_other.push_back(child);
      continue;
    }
    SheetFamily* found = nullptr;
    for (SheetFamily& family : families) {
      if (family.other == other) found = &family;
    }
    if (found == nullptr) {
      families.emplace_back();
      found = &families.back();
      found->other = other;
    }
    found->children.push_back(child);
  }

  const std::vector<std::string> life = life_lines(person);
  if (!family_report_room(static_cast<int>(life.size()) + 3)) return family_report_end();
  family_report_line(person_line("PERSON", person));
  print_lines(life);
  family_report_line(parent_line("FATHER", person.record.father));
  family_report_line(parent_line("MOTHER", person.record.mother));
  int marriage_count = 0;
  for (const SheetFamily& family : families) {
    if (family.married) ++marriage_count;
    if (!print_family(family, marriage_count)) return family_report_end();
  }
  if (!unknown_other.empty()) {
    if (!family_report_room(3)) return family_report_end();
    family_report_line("");
    family_report_line("OTHER CHILDREN");
    print_children(unknown_other);
  }
  family_report_end();
}
