// The persons and pages of the family reports (family_report_page.h).
#include "menu/family_report_page.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/dates.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/report/output_device.h"

namespace {

// Lines of a page, header included, as the other reports count them.
constexpr int kScreenPageLines = 20;
constexpr int kPaperPageLines = 54;
constexpr int kHeaderLines = 2;

std::string report_title;  // of the report being printed

void print_page_header() {
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::string line(FAMILY_REPORT_WIDTH, ' ');
  const std::string name = std::string(base_name).substr(0, 30);
  line.replace(0, name.size(), name);
  const size_t title_at = (FAMILY_REPORT_WIDTH - report_title.size()) / 2;
  line.replace(title_at, report_title.size(), report_title);
  const std::string right = report_format("%02d %s %04d  PAGE %d", today_day(),
                                          kMonths[(today_month() + 11) % 12], today_year(),
                                          page_number);
  line.replace(line.size() - right.size(), right.size(), right);
  family_report_line(line);
  family_report_line("");
}

}  // namespace

std::string report_format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

bool family_report_load() {
  // The handle is closed at once: only whether the genealogy file opens is used here, and a failed
  // open returns before any memory is spent on the store.
  DosFile* file = open_or_complain(genealogy_file, "r");
  if (file == nullptr) return false;
  dos_close(file);
  bool held = load_family_links();
  if (!held) {
    // The name-list cache may be what leaves too little memory.
    release_name_cache();
    held = load_family_links();
  }
  if (!held) {
    alert_box("CANNOT READ THE GENEALOGY FILE", "INTO MEMORY", "", "PRESS ENTER TO CONTINUE ", 1);
    return false;
  }
  // The name cache is built only after the store holds its copy, so a cache released above is
  // built again here.
  load_name_cache();
  return true;
}

ReportPerson report_person(unsigned number) {
  ReportPerson person;
  person.number = number;
  char text[NUMBER_SIZE];
  std::snprintf(text, sizeof text, "%u", number);
  // find_person_record fills current_genealogy and complete_spouses works on it in place; the
  // record is copied at once, before any later lookup replaces it.
  person.has_record = find_person_record(text);
  complete_spouses(text);
  person.record = current_genealogy;
  char name[NAME_SIZE] = "";
  lookup_person(name, text);
  // The lookup counts as found only while `text` still holds a number after it; when `text` comes
  // back empty the name becomes NO SUCH PERSON.
  person.name = text[0] != '\0' ? name : "NO SUCH PERSON";
  return person;
}

std::string life_years(const GenealogyRecord& record) {
  char date[DATE_SIZE];
  std::snprintf(date, sizeof date, "%s", record.birth_date);
  // read_date is given a writable copy cut to DATE_SIZE, never the record's own field; birth 3 MAR
  // 1850 with no death date gives (1850-).
  const int born = read_date(date).year;
  std::snprintf(date, sizeof date, "%s", record.death_date);
  const int died = read_date(date).year;
  if (born == 0 && died == 0) return "";
  std::string years = "(";
  if (born != 0) years += std::to_string(born);
  years += "-";
  if (died != 0) years += std::to_string(died);
  return years + ")";
}

long date_order(const char* date) {
  char copy[DATE_SIZE];
  std::snprintf(copy, sizeof copy, "%s", date);
  const Date read = read_date(copy);
  if (read.year == 0) return 0;
  // 3 MAR 1850 gives (1850*100+3)*100+3 = 18500303, so comparing these numbers compares dates, and
  // 0 stays free to mean undated.
  return (static_cast<long>(read.year) * 100 + read.month) * 100 + read.day;
}

std::vector<unsigned> children_by_birth(unsigned number) {
  std::vector<unsigned> children;
  family_children(number, &children);
  std::vector<std::pair<long, unsigned>> dated;
  std::vector<unsigned> undated;
  char text[NUMBER_SIZE];
  for (unsigned child : children) {
    std::snprintf(text, sizeof text, "%u", child);
    // Each lookup replaces current_genealogy with the child's record, so what it held before the
    // call is gone afterwards.
    find_person_record(text);
    const long order = date_order(current_genealogy.birth_date);
    if (order != 0) {
      dated.emplace_back(order, child);
    } else {
      undated.push_back(child);
    }
  }
  // stable_sort keeps children of one date in file order; the undated children follow in the order
  // family_children gave them.
  std::stable_sort(dated.begin(), dated.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  children.clear();
  for (const auto& entry : dated) children.push_back(entry.second);
  children.insert(children.end(), undated.begin(), undated.end());
  return children;
}

std::vector<Marriage> report_marriages(const ReportPerson& person) {
  std::vector<Marriage> marriages;
  for (const Marriage& m : person.record.marriages) {
    // A slot whose spouse gives 0 is skipped; a later slot for a spouse already listed is dropped,
    // so the first slot's place and date stand.
    const unsigned spouse = person_number_in_range(m.spouse);
    if (spouse == 0) continue;
    const bool listed = std::any_of(marriages.begin(), marriages.end(), [spouse](const Marriage& k) {
      return person_number_in_range(k.spouse) == spouse;
    });
    if (!listed) marriages.push_back(m);
  }
  return marriages;
}

void family_report_begin(const char* title) {
  report_title = title;
  reset_print_state();  // pages numbered from 1
  // A report on the screen starts on a cleared screen.
  if (report_to_console()) clear_screen();
}

bool family_report_room(int lines) {
  // Tested before polling, so a stop already asked for ends the printout without reading another
  // key; ESC at the poll may then set it.
  if (quit_printing) return false;
  if (check_quit() == KEY_CODE_ESC) request_quit_printing();
  if (quit_printing) return false;
  const int page_lines = report_to_console() ? kScreenPageLines : kPaperPageLines;
  // A page holding only its header is never ended, so a block taller than a page still prints; on
  // paper, 50 lines plus a block of 5 make 55 > 54 and end the page.
  if (lines_on_page > kHeaderLines && lines_on_page + lines > page_lines) {
    end_page();
    if (quit_printing) return false;
  }
  // A count of 0 marks a fresh page, whether after family_report_begin or after end_page, and the
  // header goes first.
  if (lines_on_page == 0) print_page_header();
  return true;
}

void family_report_line(const std::string& text) {
  std::string line = text.substr(0, FAMILY_REPORT_WIDTH);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  report_write((line + "\n").c_str());
  ++lines_on_page;
}

void family_report_end() {
  // A printout stopped on the screen needs no further pause; paper still
  // gets its last page ended.
  if (lines_on_page > 0 && !(quit_printing && report_to_console())) end_page();
}
