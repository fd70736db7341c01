// The persons of the family reports (family_report_persons.h).
#include "menu/family_report_persons.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/dates.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"

bool family_report_load() {
  // Only whether the file opens matters; the handle is closed straight away.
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
  // Loaded after the store, so a cache freed for the store's sake is rebuilt.
  load_name_cache();
  return true;
}

ReportPerson report_person(unsigned number) {
  ReportPerson person;
  person.number = number;
  char text[NUMBER_SIZE];
  std::snprintf(text, sizeof text, "%u", number);
  person.has_record = find_person_record(text);
  complete_spouses(text);
  // Copied right away: every find_person_record call replaces current_genealogy.
  person.record = current_genealogy;
  char name[NAME_SIZE] = "";
  lookup_person(name, text);
  // A lookup that empties `text` marks the number as missing from the name list.
  person.name = text[0] != '\0' ? name : "NO SUCH PERSON";
  return person;
}

std::string life_years(const GenealogyRecord& record) {
  char date[DATE_SIZE];
  std::snprintf(date, sizeof date, "%s", record.birth_date);
  const int born = read_date(date).year;
  std::snprintf(date, sizeof date, "%s", record.death_date);
  const int died = read_date(date).year;
  // With neither year read, no brackets are written at all.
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
  // 1 JUN 1874 gives (1874*100+6)*100+1 = 18740601.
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
    // The child's birth date is read from current_genealogy, which this lookup has just filled.
    find_person_record(text);
    const long order = date_order(current_genealogy.birth_date);
    if (order != 0) {
      dated.emplace_back(order, child);
    } else {
      undated.push_back(child);
    }
  }
  // Equal dates keep file order; undated children come last.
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
    // Slots with no valid spouse number are passed over; only the first slot of each spouse is
    // kept.
    const unsigned spouse = person_number_in_range(m.spouse);
    if (spouse == 0) continue;
    const bool listed = std::any_of(marriages.begin(), marriages.end(), [spouse](const Marriage& k) {
      return person_number_in_range(k.spouse) == spouse;
    });
    if (!listed) marriages.push_back(m);
  }
  return marriages;
}
