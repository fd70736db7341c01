// Saving the name list window's rows.
//
// New names become new persons appended to the name list file. Edited rows
// are written into a full copy of the name list file, NAME.TMP, in place of
// the records they were read from, which then replaces the file. A row knows
// its record by the record's place in the file: two persons may share a
// number, and only the one shown is changed. A row whose name was emptied has
// its record left out and its person deleted from the other files of the
// tree; the name list and those files are rewritten together, so either the
// person is gone from every file or the tree is as it was.
//
// A row whose record is no longer at its place (the file changed under the
// window) is never written over another record: the save is abandoned and
// the user told.
#include "shared/names/name_list_save.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "shared/names/person_deletion.h"
#include "shared/names/person_form.h"
#include "shared/names/window_rewrite.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/name_lookup.h"
#include "shared/data/record_cursor.h"
#include "shared/data/tree_change.h"

namespace {

constexpr const char* kRewriteFile = "NAME.TMP";
constexpr const char* kNotSaved = "CHANGES NOT SAVED:";

void copy_text(char* to, const char* from, size_t size) { std::snprintf(to, size, "%s", from); }

bool from_file(const NameListRow& row) { return row.offset >= 0; }

bool row_edited(const NameListRow& row) {
  return from_file(row) && (std::strcmp(row.name, row.read_name) != 0 ||
                            std::strcmp(row.birth_date, row.read_birth_date) != 0 ||
                            std::strcmp(row.flag, row.read_flag) != 0);
}

void mark_saved(NameListRow* row) {
  copy_text(row->read_name, row->name, NAME_SIZE);
  copy_text(row->read_birth_date, row->birth_date, DATE_SIZE);
  copy_text(row->read_flag, row->flag, FLAG_SIZE);
}

void add_new_names(NameListRow* rows) {
  for (int i = 0; i < NAME_LIST_ROW_COUNT; ++i) {
    NameListRow& row = rows[i];
    if (from_file(row) || row.name[0] == '\0') continue;
    char number[NUMBER_SIZE] = "";
    if (add_person(row.name, number, row.birth_date, row.flag) == 1 && number[0] != '\0') {
      copy_text(row.number, number, NUMBER_SIZE);
      mark_saved(&row);
    }
  }
}

// The edited row whose record starts at `offset` and still reads as the row
// was read; nullptr when there is none.
NameListRow* row_at(NameListRow* rows, long offset, const NameRecord& record) {
  for (int i = 0; i < NAME_LIST_ROW_COUNT; ++i) {
    NameListRow& row = rows[i];
    if (row.offset == offset && row_edited(row) && std::strcmp(row.number, record.number) == 0 &&
        std::strcmp(row.read_name, record.name) == 0) {
      return &row;
    }
  }
  return nullptr;
}

int edited_count(const NameListRow* rows) {
  int count = 0;
  for (int i = 0; i < NAME_LIST_ROW_COUNT; ++i) count += row_edited(rows[i]) ? 1 : 0;
  return count;
}

// The name list job: each edited row is written in place of its record,
// every other line keeps its bytes. Stops (abandons the save) when some
// edited row's record was not found.
CursorJob write_rows(NameListRow* rows) {
  auto found = std::make_shared<int>(0);
  return [rows, found](RecordCursor& cursor) {
    if (cursor.at_end()) return *found == edited_count(rows) ? 0 : -1;
    if (!cursor.is_record()) return 0;
    NameListRow* row = row_at(rows, cursor.offset(), cursor.name());
    if (row == nullptr) return 0;
    ++*found;
    if (row->name[0] == '\0') {  // an emptied name: the person goes
      cursor.drop();
      return 0;
    }
    NameRecord edited;
    copy_text(edited.name, row->name, NAME_SIZE);
    copy_text(edited.number, row->number, NUMBER_SIZE);
    copy_text(edited.birth_date, row->birth_date, DATE_SIZE);
    copy_text(edited.flag, row->flag, FLAG_SIZE);
    cursor.replace(edited);
    return 0;
  };
}

int rewrite_name_list(NameListRow* rows) {
  std::vector<std::string> deleted;
  for (int i = 0; i < NAME_LIST_ROW_COUNT; ++i) {
    if (row_edited(rows[i]) && rows[i].name[0] == '\0' && rows[i].number[0] != '\0') {
      deleted.push_back(rows[i].number);
    }
  }
  std::vector<RewriteStep> steps = person_deletion_steps(deleted);
  bool lost_track = false;
  const CursorJob job = write_rows(rows);
  RewriteStep names = cursor_step(name_file, kRewriteFile, DataFileKind::kNames, job, job);
  names.filter = [&lost_track, rewrite = names.filter](DosFile* in, DosFile* out) {
    const int result = rewrite(in, out);
    lost_track = result != 0 && !dos_write_error(out);
    return result;
  };
  steps.push_back(names);
  int result = rewrite_from_window(kNotSaved, steps);
  release_name_cache();
  if (result != 0) {
    if (lost_track) {
      alert_box(kNotSaved, name_file, "THE FILE HAS CHANGED", "PRESS ENTER TO CONTINUE ", 1);
    }
    return -1;
  }
  for (int i = 0; i < NAME_LIST_ROW_COUNT; ++i) {
    NameListRow& row = rows[i];
    if (!row_edited(row)) continue;
    if (row.name[0] == '\0') {
      forget_deleted_person(row.number);
      row.number[0] = '\0';
      row.offset = -1;
    }
    mark_saved(&row);
  }
  return 0;
}

}  // namespace

void name_list_clear_row(NameListRow* row) {
  std::memset(row, 0, sizeof *row);
  row->offset = -1;
}

void name_list_fill_row(NameListRow* row, const NameRecord& record, long offset) {
  row->offset = offset;
  copy_text(row->number, record.number, NUMBER_SIZE);
  copy_text(row->name, record.name, NAME_SIZE);
  copy_text(row->birth_date, record.birth_date, DATE_SIZE);
  copy_text(row->flag, record.flag, FLAG_SIZE);
  mark_saved(row);
}

bool name_list_rows_changed(const NameListRow* rows) { return edited_count(rows) > 0; }

bool name_list_new_names(const NameListRow* rows) {
  for (int i = 0; i < NAME_LIST_ROW_COUNT; ++i) {
    if (!from_file(rows[i]) && rows[i].name[0] != '\0') return true;
  }
  return false;
}

int name_list_save_rows(NameListRow* rows) {
  bool changed = name_list_rows_changed(rows);
  // The persons whose names were emptied: they go from every file.
  std::vector<std::string> deleted;
  for (int i = 0; i < NAME_LIST_ROW_COUNT; ++i) {
    const NameListRow& row = rows[i];
    if (row_edited(row) && row.name[0] == '\0' && row.number[0] != '\0') {
      deleted.push_back(std::string(row.number) + " " + row.read_name);
    }
  }
  std::string description = "NAME LIST: SAVE";
  if (deleted.size() == 1) description = "DELETE PERSON " + deleted[0];
  if (deleted.size() > 1) description = "DELETE " + std::to_string(deleted.size()) + " PERSONS: " + deleted[0] + " ...";
  TreeChange change(description);
  if (name_list_new_names(rows)) add_new_names(rows);
  if (!changed) return 0;
  int result = rewrite_name_list(rows);
  if (result == 0 && !deleted.empty()) {
    std::string more = deleted.size() > 1 ? "AND " + std::to_string(deleted.size() - 1) + " MORE" : "";
    notice_removed(deleted.size() > 1 ? "PERSONS DELETED:" : "PERSON DELETED:", deleted[0].c_str(),
                   more.c_str());
  }
  return result;
}
