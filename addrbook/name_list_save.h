// The ten rows of the name list window and saving what was typed into them.
#pragma once

#include "shared/data/records.h"

struct NameListRow {
  char number[NUMBER_SIZE];  // empty: an empty row
  char name[NAME_SIZE];      // as edited
  char birth_date[DATE_SIZE];
  char flag[FLAG_SIZE];
  char read_name[NAME_SIZE];  // as read from the file
  char read_birth_date[DATE_SIZE];
  char read_flag[FLAG_SIZE];
};

constexpr int NAME_LIST_ROW_COUNT = 10;

void name_list_clear_row(NameListRow* row);
void name_list_fill_row(NameListRow* row, const NameRecord& record);
// Some row with a number whose name, birth date or flag was edited.
bool name_list_rows_changed(const NameListRow* rows);
// Some row without a number whose name was typed in.
bool name_list_new_names(const NameListRow* rows);
// Adds the new names as new persons (their numbers go into the rows) and
// rewrites the name list file with the edited rows through NAME.TMP; a row
// whose name was emptied deletes the person from every file. 0, or -1 when
// the name list file could not be rewritten (it is then unchanged).
int name_list_save_rows(NameListRow* rows);
