// UPDATE BIRTH DATES.
//
// The genealogy file gives the birth date of each person's record (the one
// every lookup finds for the number). The name list file is then walked by
// the record cursor, every byte kept: only the birth date field of a record
// whose genealogy birth date is not empty and differs from it is written
// anew, cut to the 11 characters of the field.
// A person without a genealogy record, or whose genealogy birth date is
// empty, keeps the date of the name list. The same pass first counts the
// changes (no output file), then, after the user has agreed, writes them
// through the safe rewrite. A name list kept in birth-date order may be out
// of order afterwards, so its order is then forgotten.
#include "menu/birth_date_update.h"

#include <cstdio>
#include <string>
#include <unordered_map>

#include "menu/own_jobs.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/record_cursor.h"
#include "shared/data/tree_change.h"

namespace {

using BirthDates = std::unordered_map<std::string, std::string>;

// The birth date of the record every lookup finds for each person number:
// with the family-links store through its lookups, without it the first
// record of the number (which is what a lookup without the store finds).
BirthDates genealogy_birth_dates() {
  BirthDates dates;
  DosFile* file = dos_open(genealogy_file, "r");
  if (file == nullptr) return dates;
  const bool held = load_family_links();
  GenealogyRecord record;
  while (read_genealogy_record(file, &record) == 0) {
    if (dates.count(record.number) != 0) continue;
    GenealogyRecord found = record;
    if (held && !find_person_record(record.number, &found)) continue;
    dates.emplace(record.number, found.birth_date);
  }
  dos_close(file);
  return dates;
}

// The name list job: takes the genealogy birth dates, counting the dates
// that change.
CursorJob take_birth_dates(const BirthDates& dates, unsigned* changed) {
  *changed = 0;
  return [&dates, changed](RecordCursor& cursor) {
    if (!cursor.is_record() || line_field_count(cursor.bytes()) < 3) return 0;
    auto found = dates.find(cursor.name().number);
    if (found == dates.end() || found->second.empty() || found->second == cursor.name().birth_date) return 0;
    cursor.replace_bytes(cursor.bytes_with_field(2, found->second));
    ++*changed;
    return 0;
  };
}

}  // namespace

void update_birth_dates() {
  clear_screen();
  DosFile* names = open_or_complain(name_file, "r");
  if (names == nullptr) return;
  status_box("", "UPDATE BIRTH DATES", "", "");
  const BirthDates dates = genealogy_birth_dates();
  unsigned count = 0;
  walk_records(names, nullptr, DataFileKind::kNames, take_birth_dates(dates, &count));
  dos_close(names);
  status_box("", "", "", "");
  if (count == 0) {
    own_job_finished("NO BIRTH DATES TO UPDATE");
    return;
  }
  char question[48];
  std::snprintf(question, sizeof question, "UPDATE %u BIRTH DATES IN THE NAME LIST?", count);
  if (!ask_yes_in_prompt_box(question, 'Y')) return;
  unsigned updated = 0;
  TreeChange change("UPDATE BIRTH DATES");
  const int written = rewrite_records(name_file, "NAM.TMP", DataFileKind::kNames, take_birth_dates(dates, &updated));
  if (written != 0) {
    pause_for_enter();  // the file layer's message stays until it has been seen
    return;
  }
  if (name_list_order[0] == 'B') {
    set_name_list_order("");
    save_configuration();
  }
  char done[48];
  std::snprintf(done, sizeof done, "%u BIRTH DATES UPDATED", updated);
  own_job_finished(done);
}
