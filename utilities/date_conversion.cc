// CONVERT DATES. Dates are free text; this job puts each one that holds a
// day, a month and a year into "12 JAN 1900" or "JAN 12 1900" and leaves every
// other date (ABT 1900, c1870, JAN 1900) as it stands. The birth, death and
// marriage dates of the genealogy file and the birth dates of the name list
// file change together: both files are written to GEN.TMP and NAM.TMP first
// and replaced only when both are complete, so a job stopped on the way (a
// damaged genealogy record, a full disk) leaves the tree as it was.
#include "utilities/date_conversion.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/dates.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/data/records.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/tree_change.h"
#include "utilities/format_choice.h"
#include "utilities/genealogy_pass.h"

namespace {

const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

int chosen_form = DATE_FORM_DAY_FIRST;

// Converts one field and shows the new text on the progress line.
void convert_and_show(char* date, int size) {
  if (convert_date_field(date, size, chosen_form)) console_printf("        %12s\r", date);
}

void convert_record_dates(const char* /*number*/) {
  convert_and_show(current_genealogy.birth_date, DATE_SIZE);
  convert_and_show(current_genealogy.death_date, DATE_SIZE);
  for (Marriage& marriage : current_genealogy.marriages) convert_and_show(marriage.date, DATE_SIZE);
}

int convert_genealogy(DosFile* in, DosFile* out) {
  console_printf("\n\n\tConverting dates...\n\n");
  return rewrite_genealogy_records(in, out, convert_record_dates);
}

int convert_name_list(DosFile* in, DosFile* out) {
  NameRecord record;
  while (read_name_record(in, &record) == 0) {
    convert_and_show(record.birth_date, DATE_SIZE);
    write_name_record(out, &record);
  }
  return 0;
}

}  // namespace

bool convert_date_field(char* date, int size, int form) {
  char work[24];
  std::snprintf(work, sizeof work, "%s", date);
  read_date(work);
  std::snprintf(date, static_cast<size_t>(size), "%s", work);
  if (date_day <= 0 || date_month <= 0 || date_year <= 0) return false;
  char converted[48];
  const char* month = kMonths[date_month - 1];
  if (form == DATE_FORM_MONTH_FIRST) {
    std::snprintf(converted, sizeof converted, "%s %u %u", month, static_cast<unsigned>(date_day),
                  static_cast<unsigned>(date_year));
  } else {
    std::snprintf(converted, sizeof converted, "%u %s %u", static_cast<unsigned>(date_day), month,
                  static_cast<unsigned>(date_year));
  }
  if (std::strlen(converted) >= static_cast<size_t>(size)) return false;
  std::memcpy(date, converted, std::strlen(converted) + 1);
  return true;
}

void convert_dates() {
  clear_screen();
  show_text("\n\n        CONVERT FORMAT FOR ALL DATES TO...\n\n");
  console_printf("                dd MMM yyyy   (1)\n");
  console_printf("                MMM dd yyyy   (2)\n\n");
  chosen_form = ask_format_type("        ENTER FORMAT TYPE (1 or 2) ", 2);
  if (chosen_form == 0) return;
  std::vector<RewriteStep> steps = {
      {genealogy_file, "GEN.TMP", convert_genealogy, {}},
      {name_file, "NAM.TMP", convert_name_list, {}},
  };
  TreeChange change(chosen_form == DATE_FORM_DAY_FIRST ? "CONVERT DATES TO dd MMM yyyy"
                                                       : "CONVERT DATES TO MMM dd yyyy");
  // A failure has left its message on the screen (or in the alert box):
  // it stays until the user has seen it.
  if (rewrite_data_files(steps) != 0) pause_for_enter();
  // Both files may have changed: neither in-memory copy is current.
  release_family_links();
  release_name_cache();
  clear_screen();
}
