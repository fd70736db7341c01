// Sorting the name list file.
//
// Every record goes into NAMES.TMP behind a key whose plain byte order is the
// wanted order: the surname-first key, a blank and the birth date as
// YYYYMMDD (so dated persons come before the surname keys of the undated,
// oldest first), or the zero-padded person number. The sort program sorts
// the file in place; the records are then written back without their keys.
//
// The old name list is replaced only by a complete sorted copy: when the sort
// program cannot be started or fails, or NAMES.TMP comes back with another
// number of records than went in, the name list file and its recorded order
// stay as they were.
#include "shared/names/name_list_sort.h"

#include <cstdio>
#include <string>
#include <vector>

#include "shared/names/surname_key.h"
#include "shared/console/program.h"
#include "shared/data/configuration.h"
#include "shared/data/dates.h"
#include "shared/data/console_output.h"
#include "shared/data/disk_guard.h"
#include "shared/data/field_reader.h"
#include "shared/data/name_lookup.h"
#include "shared/data/records.h"
#include "shared/data/temp_files.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/tree_change.h"

namespace {

constexpr const char* kSortFile = "NAMES.TMP";
constexpr const char* kRewriteFile = "NAME.TMP";
constexpr int kKeySize = 80;

void write_key(DosFile* file, char sort_kind, NameRecord* record) {
  if (sort_kind == SORT_BY_NUMBER) {
    long value = person_number_value(record->number);
    dos_printf(file, "%05lu", static_cast<unsigned long>(value < 0 ? 0 : value));
    return;
  }
  if (sort_kind == SORT_BY_BIRTH_DATE) {
    const Date date = read_date(record->birth_date);  // also trims the date as it is written back
    if (date.year != 0 || date.month != 0 || date.day != 0) {
      dos_printf(file, " %04u%02u%02u", static_cast<unsigned>(date.year),
                 static_cast<unsigned>(date.month), static_cast<unsigned>(date.day));
      return;
    }
  }
  write_surname_first_key(file, record->name);
}

// Reads one NAMES.TMP line: the key, dropped, and the name record after it.
// 0, or DOS_EOF when no further record is left.
int read_sorted_line(DosFile* file, NameRecord* record) {
  RecordLine line;
  for (;;) {
    const int end = read_record_line(file, &line);
    if (parse_name_record(line, record, 1)) return 0;
    if (end == DOS_EOF) return DOS_EOF;
  }
}

}  // namespace

int build_names_tmp(char sort_kind, long* records) {
  *records = 0;
  DosFile* source = dos_open(name_file, "r");
  if (source == nullptr) return 1;
  if (check_disk_space(name_file) != 0) {  // the guard has said why
    dos_close(source);
    return 1;
  }
  // Registered, so that a program ended by a signal removes it.
  DosFile* sorted = open_temporary_file(kSortFile, "w");
  if (sorted == nullptr) {
    dos_close(source);
    file_alert("CANNOT WRITE:", kSortFile);
    return 1;
  }
  NameRecord record;
  for (;;) {
    record.flag[0] = '\0';
    if (read_name_record(source, &record) != 0) break;
    write_key(sorted, sort_kind, &record);
    dos_putc('|', sorted);
    write_name_record(sorted, &record);
    ++*records;
  }
  dos_close(source);
  if (dos_close(sorted) != 0) {
    dos_remove(kSortFile);
    file_alert("CANNOT WRITE:", kSortFile);
    return 1;
  }
  return 0;
}

int write_back_names_tmp(long expected_records) {
  DosFile* sorted = dos_open(kSortFile, "r");
  if (sorted == nullptr) return -1;
  int result = rewrite_data_file(name_file, kRewriteFile, [&](DosFile*, DosFile* out) {
    NameRecord record;
    long count = 0;
    while (read_sorted_line(sorted, &record) == 0) {
      write_name_record(out, &record);
      ++count;
    }
    // Fewer or more records than went in: the sort went wrong somewhere.
    return count == expected_records && !dos_write_error(out) ? 0 : -1;
  });
  dos_close(sorted);
  if (result != 0) return -1;
  dos_remove(kSortFile);
  release_name_cache();
  return 0;
}

NameListSortResult sort_name_list(char sort_kind) {
  TreeChange change(sort_kind == 'S'   ? "SORT NAME LIST BY SURNAME"
                    : sort_kind == 'B' ? "SORT NAME LIST BY BIRTH DATE"
                                       : "SORT NAME LIST BY NUMBER");
  release_name_cache();
  long records = 0;
  if (build_names_tmp(sort_kind, &records) != 0) return NAME_LIST_NOT_BUILT;
  std::string sorter = find_suite_program("knfsort");
  int status = sorter.empty() ? -1
                              : run_suite_program(sorter, {"KNF", kSortFile, "5"});
  if (status != 0) {
    dos_remove(kSortFile);
    return NAME_LIST_SORT_FAILED;
  }
  if (write_back_names_tmp(records) != 0) return NAME_LIST_NOT_WRITTEN;
  const char order[2] = {sort_kind, '\0'};
  set_name_list_order(order);
  save_configuration();
  return NAME_LIST_SORTED;
}
