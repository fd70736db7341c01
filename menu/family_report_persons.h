// The persons of the four family reports, as the family-links store and the
// name list give them.
//
// A report takes its facts from the store's copy of the genealogy file and
// from the name-list cache, each made by one pass over its file; nothing
// is read from a file again while the report runs. The pages the reports
// are printed on are shared/report/family_report_page.h.
#pragma once

#include <string>
#include <vector>

#include "shared/data/records.h"
#include "shared/report/family_report_page.h"

constexpr int FAMILY_REPORT_MOST_GENERATIONS = 99;

// A person of a report: the name list's name and the genealogy record that
// find_person_record gives (spouses that only the other side records
// added).
struct ReportPerson {
  unsigned number = 0;
  std::string name;  // "NO SUCH PERSON" when the name list lacks the number
  bool has_record = false;
  GenealogyRecord record{};
};

// Loads the store and the name-list cache; false (after an alert) when the
// genealogy file cannot be opened or held in memory.
bool family_report_load();
ReportPerson report_person(unsigned number);
// "(1850-1920)", "(1850-)", "(-1920)" from the years the date reader finds;
// "" when neither date holds a year.
std::string life_years(const GenealogyRecord& record);
// The year, month and day of a date as a number that sorts by date; 0 when
// the date holds no year.
long date_order(const char* date);
// The persons whose records name `number` as father or mother: those with a
// birth date by date, the others after them, each group in file order.
std::vector<unsigned> children_by_birth(unsigned number);
// The person's spouses, each once, in slot order, from the record and from
// the records that name the person as spouse.
std::vector<Marriage> report_marriages(const ReportPerson& person);
