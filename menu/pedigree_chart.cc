// The pedigree chart: five generations on one page, the person at the left
// and the parents of every place to the right of it, 31 places numbered as
// the ancestor list numbers them (father 2k, mother 2k + 1).
//
// Each place has a row of its own: place k of generation g (2^(g-1) <= k <
// 2^g) stands on row (2j + 1) * 2^(5 - g) of rows 1 to 31, j = k - 2^(g-1),
// so a person's row lies half-way between the rows of the parents. A place
// of generation g starts at column 6(g - 1) with "+-- "; the bracket joining
// its parents is a bar at column 6g from the father's row to the mother's.
// Every row to the right of a place's start is free of brackets, so the
// whole name fits, followed by the years of birth and death when known.
// Empty places still show their numbers, to be filled in by hand. A person
// met again (pedigree collapse, or a loop in the links) shows "SEE n" for
// the place where the person first stands, and the places of that person's
// parents stay empty.
#include <string>
#include <vector>

#include "menu/family_report_persons.h"
#include "menu/family_reports.h"
#include "shared/data/family_links.h"

namespace {

constexpr int kGenerations = 5;
constexpr int kPlaces = 31;
constexpr int kRows = 31;
constexpr int kStep = 6;

int generation_of(int place) {
  int g = 0;
  while ((1 << g) <= place) ++g;
  return g;
}

int row_of(int place) {
  const int g = generation_of(place);
  const int j = place - (1 << (g - 1));
  return (2 * j + 1) << (kGenerations - g);
}

void put_text(std::string* row, int column, const std::string& text) {
  if (row->size() < column + text.size()) row->resize(column + text.size(), ' ');
  row->replace(column, text.size(), text);
}

}  // namespace

void print_pedigree_chart(unsigned number) {
  // The persons of the places, [0] unused; 0 for an empty place.
  std::vector<unsigned> place(kPlaces + 1, 0);
  std::vector<int> first_place(kPlaces + 1, 0);  // of a person met again
  place[1] = number;
  for (int k = 1; k <= kPlaces; ++k) {
    if (place[k] == 0) continue;
    for (int m = 1; m < k; ++m) {
      if (place[m] == place[k] && first_place[m] == 0) first_place[k] = m;
    }
    if (first_place[k] != 0 || 2 * k > kPlaces) continue;
    family_parents(place[k], &place[2 * k], &place[2 * k + 1]);
  }

  std::vector<std::string> rows(kRows + 1);
  // The brackets first: the places' text goes over them.
  for (int k = 1; 2 * k + 1 <= kPlaces; ++k) {
    const int column = kStep * generation_of(k);
    const int top = row_of(2 * k);
    const int bottom = row_of(2 * k + 1);
    // Not on the person's own row, where the name goes across.
    for (int r = top + 1; r < bottom; ++r) {
      if (r != row_of(k)) put_text(&rows[r], column, "|");
    }
  }
  for (int k = 1; k <= kPlaces; ++k) {
    std::string text = k == 1 ? "1" : "+-- " + std::to_string(k);
    if (place[k] != 0) {
      const ReportPerson p = report_person(place[k]);
      text += " " + p.name;
      const std::string years = life_years(p.record);
      if (!years.empty()) text += " " + years;
      if (first_place[k] != 0) text += " SEE " + std::to_string(first_place[k]);
    }
    put_text(&rows[row_of(k)], kStep * (generation_of(k) - 1), text);
  }

  family_report_begin("PEDIGREE CHART");
  for (int r = 1; r <= kRows; ++r) {
    if (!family_report_room(1)) break;
    family_report_line(rows[r]);
  }
  family_report_end();
}
