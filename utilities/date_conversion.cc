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
#include "shared/data/record_cursor.h"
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

void convert_record_dates(GenealogyRecord* record) {
  convert_and_show(record->birth_date, DATE_SIZE);
  convert_and_show(record->death_date, DATE_SIZE);
  for (Marriage& marriage : record->marriages) convert_and_show(marriage.date, DATE_SIZE);
}

// The name list's birth dates: every record written anew, a blank line
// kept as it is.
int convert_name_dates(RecordCursor& cursor) {
  if (!cursor.is_record()) return 0;
  NameRecord record = cursor.name();
  convert_and_show(record.birth_date, DATE_SIZE);
  cursor.replace(record);
  return 0;
}

}  // namespace

bool convert_date_field(char* date, int size, int form) {
  char work[24];
  std::snprintf(work, sizeof work, "%s", date);
  const Date read = read_date(work);
  std::snprintf(date, static_cast<size_t>(size), "%s", work);
  if (read.day <= 0 || read.month <= 0 || read.year <= 0) return false;
  char converted[48];
  const char* month = kMonths[read.month - 1];
  if (form == DATE_FORM_MONTH_FIRST) {
    std::snprintf(converted, sizeof converted, "%s %u %u", month, static_cast<unsigned>(read.day),
                  static_cast<unsigned>(read.year));
  } else {
    std::snprintf(converted, sizeof converted, "%u %s %u", static_cast<unsigned>(read.day), month,
                  static_cast<unsigned>(read.year));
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
  RewriteStep genealogy = genealogy_pass_step("GEN.TMP", convert_record_dates);
  genealogy.filter = [pass = genealogy.filter](DosFile* in, DosFile* out) {
    console_printf("\n\n\tConverting dates...\n\n");
    return pass(in, out);
  };
  std::vector<RewriteStep> steps = {
      genealogy, cursor_step(name_file, "NAM.TMP", DataFileKind::kNames, convert_name_dates)};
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
