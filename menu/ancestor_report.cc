// The ancestor list: the person and the ancestors generation by generation,
// numbered as genealogists number ancestors (the person 1, the father of n
// 2n, the mother 2n + 1), under a heading for each generation. Each
// ancestor is listed once, at the lowest number: where pedigree collapse
// (or a loop in the links) brings a person back, the later number gets one
// line with "SEE n" and that person's ancestors are not followed again, so
// every person's parents are looked up at most once and a loop ends.
//
// Ninety-nine generations give numbers up to 2^99, kept in 128 bits.
#include <string>
#include <unordered_map>
#include <vector>

#include "menu/family_report_persons.h"
#include "menu/family_reports.h"
#include "shared/data/family_links.h"
#include "shared/report/output_device.h"

namespace {

using Sosa = unsigned __int128;

std::string decimal(Sosa n) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
    n /= 10;
  } while (n != 0);
  return digits;
}

struct Ancestor {
  Sosa sosa;
  unsigned number;
};

// An ancestor's lines: number, name and person number; birth and death
// when known. A person met before: one line with "SEE n".
std::vector<std::string> ancestor_lines(const Ancestor& a, const Sosa* first) {
  const ReportPerson p = report_person(a.number);
  std::vector<std::string> lines;
  std::string head = report_format("%5s  %-30s #%u", decimal(a.sosa).c_str(), p.name.c_str(), a.number);
  if (first != nullptr) {
    lines.push_back(head + "  SEE " + decimal(*first));
    return lines;
  }
  lines.push_back(head);
  const GenealogyRecord& r = p.record;
  if (r.birth_date[0] != '\0' || r.birth_place[0] != '\0') {
    lines.push_back(report_format("       BORN  %-11s  %s", r.birth_date, r.birth_place));
  }
  if (r.death_date[0] != '\0' || r.death_place[0] != '\0') {
    lines.push_back(report_format("       DIED  %-11s  %s", r.death_date, r.death_place));
  }
  return lines;
}

}  // namespace

void print_ancestor_report(unsigned number, int generations) {
  family_report_begin("ANCESTORS");
  std::unordered_map<unsigned, Sosa> listed;  // person -> the number listed first
  std::vector<Ancestor> generation = {{1, number}};
  std::vector<Ancestor> next;
  for (int g = 1; g <= generations && !generation.empty(); ++g) {
    next.clear();
    bool heading = true;
    for (const Ancestor& a : generation) {
      const auto [at, is_new] = listed.emplace(a.number, a.sosa);
      const std::vector<std::string> lines = ancestor_lines(a, is_new ? nullptr : &at->second);
      // A heading stays with the first ancestor under it.
      if (!family_report_room(static_cast<int>(lines.size()) + (heading ? 2 : 0))) {
        return family_report_end();
      }
      if (heading) {
        if (g > 1 && lines_on_page > 2) family_report_line("");  // not under the page header
        family_report_line(report_format("GENERATION %d", g));
        heading = false;
      }
      for (const std::string& line : lines) family_report_line(line);
      if (!is_new) continue;
      unsigned father = 0;
      unsigned mother = 0;
      family_parents(a.number, &father, &mother);
      if (father != 0) next.push_back({a.sosa * 2, father});
      if (mother != 0) next.push_back({a.sosa * 2 + 1, mother});
    }
    generation.swap(next);
  }
  family_report_end();
}
