// The descendant list: the person, then every child in birth order and,
// below each child, that child's descendants, indented by generation and
// numbered by their line of descent ("1." for the person, "1.2" for the
// second child, "1.2.3" for that child's third child), each person with the
// spouses below. A person reached a second time (the child of a marriage
// between two descendants, or a loop in the links) is printed where first
// reached; later places get one line with "SEE" and that first number, and
// are not followed, so the list ends in every tree.
#include <string>
#include <unordered_map>
#include <vector>

#include "menu/family_report_persons.h"
#include "menu/family_reports.h"

namespace {

constexpr int kIndentStep = 2;
constexpr int kMostIndent = 18;  // deeper generations keep this indent

struct DescendantWalk {
  int generations;
  std::unordered_map<unsigned, std::string> printed;  // person -> number printed at
};

std::string person_text(const ReportPerson& p) {
  std::string text = p.name + " #" + std::to_string(p.number);
  const std::string years = life_years(p.record);
  if (!years.empty()) text += " " + years;
  return text;
}

// The person's lines: the number and the person (the number on lines of
// its own when one line would be too long), then one line per spouse.
std::vector<std::string> person_lines(const std::string& indent, const std::string& label,
                                      const std::string& text, const std::vector<std::string>& spouses) {
  std::vector<std::string> lines;
  const std::string one = indent + label + "  " + text;
  if (static_cast<int>(one.size()) <= FAMILY_REPORT_WIDTH) {
    lines.push_back(one);
  } else {
    // A number of many generations goes over lines of its own, broken
    // after a dot.
    const size_t width = FAMILY_REPORT_WIDTH - indent.size();
    std::string rest = label;
    while (rest.size() > width) {
      size_t cut = rest.rfind('.', width - 1);
      cut = cut == std::string::npos || cut == 0 ? width : cut + 1;
      lines.push_back(indent + rest.substr(0, cut));
      rest.erase(0, cut);
    }
    lines.push_back(indent + rest);
    lines.push_back(indent + "    " + text);
  }
  for (const std::string& spouse : spouses) lines.push_back(indent + "    SPOUSE " + spouse);
  return lines;
}

// Prints `number` at `label` and its descendants; false when the printout
// stops.
bool print_descendant(DescendantWalk* walk, unsigned number, const std::string& label, int generation) {
  const std::string indent(std::min(kIndentStep * (generation - 1), kMostIndent), ' ');
  const ReportPerson p = report_person(number);
  const auto [at, is_new] = walk->printed.emplace(number, label);
  std::vector<std::string> lines;
  if (!is_new) {
    lines = person_lines(indent, label, p.name + " #" + std::to_string(number) + "  SEE " + at->second, {});
  } else {
    std::vector<std::string> spouses;
    for (const Marriage& m : report_marriages(p)) spouses.push_back(person_text(report_person(person_number_in_range(m.spouse))));
    lines = person_lines(indent, label, person_text(p), spouses);
  }
  if (!family_report_room(static_cast<int>(lines.size()))) return false;
  for (const std::string& line : lines) family_report_line(line);
  if (!is_new || generation >= walk->generations) return true;
  const std::string stem = generation == 1 ? "1." : label + ".";
  int count = 0;
  for (unsigned child : children_by_birth(number)) {
    if (!print_descendant(walk, child, stem + std::to_string(++count), generation + 1)) return false;
  }
  return true;
}

}  // namespace

void print_descendant_report(unsigned number, int generations) {
  family_report_begin("DESCENDANTS");
  DescendantWalk walk{generations, {}};
  print_descendant(&walk, number, "1.", 1);
  family_report_end();
}
