// Sorting the name list file by surname, date of birth or person number
// through NAMES.TMP and the sort program.
#pragma once

// Sort kinds, as stored in name_list_order.
constexpr char SORT_BY_SURNAME = 'S';
constexpr char SORT_BY_BIRTH_DATE = 'B';
constexpr char SORT_BY_NUMBER = 'N';

enum NameListSortResult {
  NAME_LIST_SORTED = 0,
  NAME_LIST_NOT_BUILT = 1,     // no name list file, or NAMES.TMP refused
  NAME_LIST_SORT_FAILED = 2,   // the sort program missing or unsuccessful
  NAME_LIST_NOT_WRITTEN = 3,   // NAMES.TMP incomplete or not written back
};

// Writes NAMES.TMP: one line per name list record, its sort key first.
// 0 when written (with the number of records in `records`), 1 when the name
// list file does not open or NAMES.TMP cannot be written.
int build_names_tmp(char sort_kind, long* records);
// Replaces the name list file by the records of the sorted NAMES.TMP, keys
// dropped, through NAME.TMP. Refuses (-1, name list unchanged) unless
// NAMES.TMP holds exactly `expected_records` records.
int write_back_names_tmp(long expected_records);
// Builds NAMES.TMP, runs the sort program on it and writes it back; on
// success records the order in name_list_order and saves the configuration.
// The name list file is only ever replaced whole by a complete sorted copy.
NameListSortResult sort_name_list(char sort_kind);
