// Saving the name list window's rows.
//
// New names become new persons appended to the name list file. Edited rows
// are written into a full copy of the name list file, NAME.TMP, in place of
// their records, which then replaces the file; a row whose name was emptied
// has its person deleted from the other files of the tree and its line left
// out. When the deletion cannot be done (no room for its temporary file) the
// person keeps the name list line, because the other files still name the
// person, and the user is told so.
#include "addrbook/name_list_save.h"

#include <cstdio>
#include <cstring>

#include "addrbook/person_deletion.h"
#include "addrbook/person_form.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/disk_guard.h"
#include "shared/data/name_lookup.h"

namespace {

constexpr const char* kRewriteFile = "NAME.TMP";

void copy_text(char* to, const char* from, size_t size) { std::snprintf(to, size, "%s", from); }

bool row_edited(const NameListRow& row) {
  return std::strcmp(row.name, row.read_name) != 0 ||
         std::strcmp(row.birth_date, row.read_birth_date) != 0 ||
         std::strcmp(row.flag, row.read_flag) != 0;
}

void mark_saved(NameListRow* row) {
  copy_text(row->read_name, row->name, NAME_SIZE);
  copy_text(row->read_birth_date, row->birth_date, DATE_SIZE);
  copy_text(row->read_flag, row->flag, FLAG_SIZE);
}

void add_new_names(NameListRow* rows) {
  for (int i = 0; i < NAME_LIST_ROW_COUNT; ++i) {
    NameListRow& row = rows[i];
    if (row.number[0] != '\0' || row.name[0] == '\0') continue;
    char number[NUMBER_SIZE] = "";
    if (add_person(row.name, number, row.birth_date, row.flag) == 1 && number[0] != '\0') {
      copy_text(row.number, number, NUMBER_SIZE);
      mark_saved(&row);
    }
  }
}

// Deletes the person of an emptied row; false (with the reason on the
// screen) when the person has to stay.
bool delete_row_person(const NameListRow& row) {
  static unsigned char screen[SCREEN_COLUMNS * SCREEN_ROWS * 2];
  save_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, screen);
  int result = delete_person(row.number);
  // The disk-space guard writes its refusal at the cursor: take it away.
  restore_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, screen);
  if (result == 0) return true;
  char person[NAME_SIZE + NUMBER_SIZE + 8];
  std::snprintf(person, sizeof person, "%s (#%s)", row.read_name, row.number);
  alert_box("PERSON NOT DELETED:", person, "NO ROOM FOR A TEMPORARY FILE",
            "PRESS ENTER TO CONTINUE ", 1);
  return false;
}

const NameListRow* row_for(const NameListRow* rows, const char* number) {
  for (int i = 0; i < NAME_LIST_ROW_COUNT; ++i) {
    if (rows[i].number[0] != '\0' && std::strcmp(rows[i].number, number) == 0) return &rows[i];
  }
  return nullptr;
}

int rewrite_name_list(NameListRow* rows) {
  DosFile* source = dos_open(name_file, "r");
  if (source == nullptr) return -1;
  static unsigned char screen[SCREEN_COLUMNS * SCREEN_ROWS * 2];
  save_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, screen);
  DosFile* rewrite = open_temp_for_writing(kRewriteFile, name_file);
  if (rewrite == nullptr) {
    dos_close(source);
    // The disk-space guard's lines go; the alert says what happened instead.
    restore_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, screen);
    alert_box("CHANGES NOT SAVED:", name_file, "NO ROOM FOR A TEMPORARY FILE",
              "PRESS ENTER TO CONTINUE ", 1);
    return -1;
  }
  NameRecord record;
  for (;;) {
    record.flag[0] = '\0';
    if (read_name_record(source, &record) != 0) break;
    NameListRow* row = const_cast<NameListRow*>(row_for(rows, record.number));
    if (row == nullptr) {
      write_name_record(rewrite, &record);
      continue;
    }
    if (row->name[0] != '\0') {
      dos_printf(rewrite, "%s|%s|%s|%s\n", row->name, row->number, row->birth_date, row->flag);
      continue;
    }
    if (!delete_row_person(*row)) {
      write_name_record(rewrite, &record);
      copy_text(row->name, row->read_name, NAME_SIZE);
      continue;
    }
    forget_deleted_person(row->number);
    row->number[0] = '\0';
  }
  dos_close(source);
  int result = finish_and_replace(rewrite, kRewriteFile, name_file);
  release_name_cache();
  if (result != 0) {
    alert_box("WRITE ERROR:", name_file, "", "PRESS ENTER TO CONTINUE ", 1);
    return -1;
  }
  return 0;
}

}  // namespace

void name_list_clear_row(NameListRow* row) { std::memset(row, 0, sizeof *row); }

void name_list_fill_row(NameListRow* row, const NameRecord& record) {
  copy_text(row->number, record.number, NUMBER_SIZE);
  copy_text(row->name, record.name, NAME_SIZE);
  copy_text(row->birth_date, record.birth_date, DATE_SIZE);
  copy_text(row->flag, record.flag, FLAG_SIZE);
  mark_saved(row);
}

bool name_list_rows_changed(const NameListRow* rows) {
  for (int i = 0; i < NAME_LIST_ROW_COUNT; ++i) {
    if (rows[i].number[0] != '\0' && row_edited(rows[i])) return true;
  }
  return false;
}

bool name_list_new_names(const NameListRow* rows) {
  for (int i = 0; i < NAME_LIST_ROW_COUNT; ++i) {
    if (rows[i].number[0] == '\0' && rows[i].name[0] != '\0') return true;
  }
  return false;
}

int name_list_save_rows(NameListRow* rows) {
  bool changed = name_list_rows_changed(rows);
  if (name_list_new_names(rows)) add_new_names(rows);
  if (!changed) return 0;
  return rewrite_name_list(rows);
}
