// The ten rows of the name list window and saving what was typed into them.
#pragma once

#include "shared/data/records.h"

struct NameListRow {
  long offset;               // where its record starts in the file; -1: not from the file
  char number[NUMBER_SIZE];  // as read (not editable)
  char name[NAME_SIZE];      // as edited
  char birth_date[DATE_SIZE];
  char flag[FLAG_SIZE];
  char read_name[NAME_SIZE];  // as read from the file
  char read_birth_date[DATE_SIZE];
  char read_flag[FLAG_SIZE];
};

constexpr int NAME_LIST_ROW_COUNT = 10;

void name_list_clear_row(NameListRow* row);
// A row showing the record that starts at `offset` in the name list file.
void name_list_fill_row(NameListRow* row, const NameRecord& record, long offset);
// Some row read from the file whose name, birth date or flag was edited.
bool name_list_rows_changed(const NameListRow* rows);
// Some row not read from the file whose name was typed in.
bool name_list_new_names(const NameListRow* rows);
// Adds the new names as new persons (their numbers go into the rows) and
// rewrites the name list file with the edited rows through NAME.TMP, each
// in place of the record it was read from (found by its place in the file,
// never by its number, which another record may share); a row whose name was
// emptied deletes its record, and the person from every file, in one
// rewrite with the name list. 0, or -1 when the files could not be rewritten
// (they are then unchanged, and the user was told why).
int name_list_save_rows(NameListRow* rows);
