// UPDATE BIRTH DATES.
//
// The genealogy file is read once for the birth date of each person's first
// record (the one every lookup finds). The name list file is then read as the
// field reader reads it, record by record, but copied byte for byte: only the
// birth date field of a record whose genealogy birth date is not empty and
// differs from it is written anew, cut to the 11 characters of the field.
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
#include "menu/raw_fields.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/records.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/tree_change.h"

namespace {

using BirthDates = std::unordered_map<std::string, std::string>;

// The birth date of each person number's first genealogy record.
BirthDates genealogy_birth_dates() {
  BirthDates dates;
  DosFile* file = dos_open(genealogy_file, "r");
  if (file == nullptr) return dates;
  GenealogyRecord record;
  while (read_genealogy_record(file, &record) == 0) dates.emplace(record.number, record.birth_date);
  dos_close(file);
  return dates;
}

void put_raw(DosFile* out, const std::string& text, int end) {
  if (out == nullptr) return;
  dos_write(out, text.data(), text.size());
  if (end != DOS_EOF) dos_putc(end, out);
}

// Copies the name list from `in` to `out` (nullptr: only count), taking the
// genealogy birth dates; returns the number of dates that change.
unsigned take_birth_dates(DosFile* in, DosFile* out, const BirthDates& dates) {
  unsigned changed = 0;
  std::string name, number, date, rest;
  for (;;) {
    int end = read_raw_field(in, &name);
    if (end == DOS_EOF && name.empty()) return changed;
    put_raw(out, name, end);
    if (end == DOS_EOF) return changed;
    end = read_raw_field(in, &number);
    put_raw(out, number, end);
    if (end == DOS_EOF) return changed;
    end = read_raw_field(in, &date);
    auto found = dates.find(field_value(number, NUMBER_SIZE));
    if (found != dates.end() && !found->second.empty() &&
        found->second != field_value(date, DATE_SIZE)) {
      date = found->second;
      ++changed;
    }
    put_raw(out, date, end);
    if (end != '|') {
      if (end == DOS_EOF) return changed;
      continue;
    }
    // The flag and whatever else stands on the line, as it stands.
    end = read_raw_line(in, &rest);
    put_raw(out, rest, end);
    if (end == DOS_EOF) return changed;
  }
}

}  // namespace

void update_birth_dates() {
  clear_screen();
  DosFile* names = open_or_complain(name_file, "r");
  if (names == nullptr) return;
  status_box("", "UPDATE BIRTH DATES", "", "");
  const BirthDates dates = genealogy_birth_dates();
  const unsigned count = take_birth_dates(names, nullptr, dates);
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
  const int written = rewrite_data_file(name_file, "NAM.TMP", [&](DosFile* in, DosFile* out) {
    updated = take_birth_dates(in, out, dates);
    return 0;
  });
  if (written != 0) {
    pause_for_enter();  // the file layer's message stays until it has been seen
    return;
  }
  if (name_list_order[0] == 'B') {
    name_list_order[0] = '\0';
    save_configuration();
  }
  char done[48];
  std::snprintf(done, sizeof done, "%u BIRTH DATES UPDATED", updated);
  own_job_finished(done);
}
