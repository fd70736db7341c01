// What the four family reports share: the persons as the family-links store
// and the name list give them, and the pages they are printed on.
//
// A report takes its facts from the store's copy of the genealogy file and
// from the name-list cache, each made by one pass over its file; nothing
// is read from a file again while the report runs. Pages are counted as the
// other reports count them (lines_on_page, page_number, end_page), each
// starting with a two-line header: the tree's base name, the report's title,
// today's date and the page number, then an empty line.
#pragma once

#include <string>
#include <vector>

#include "shared/data/records.h"

constexpr int FAMILY_REPORT_WIDTH = 79;  // a line never reaches the last column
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

// Starts a report on the output device (opened by the caller): print state
// reset, pages numbered from 1.
void family_report_begin(const char* title);
// Makes room for `lines` lines that belong together: ends the page when they
// do not fit, starts a page with its header. Between records the keyboard is
// polled (Ctrl-S pauses, ESC asks "QUIT PRINTING?"). False when the
// printout is to stop.
bool family_report_room(int lines);
// Writes one line (cut to the report width) and counts it.
void family_report_line(const std::string& text);
// printf into a std::string.
std::string report_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Ends the last page.
void family_report_end();
