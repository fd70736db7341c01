// Setting and clearing subgroup flags in the name list file.
//
// Each change is a rewrite of the name list file by the record cursor
// through a temporary file in the working directory (NAME.TMP when setting,
// CLEAR.TMP when clearing): every record is written anew (a record read
// without a flag field gets an empty one), with the changed flags; a blank
// line stays as it is. Every flag changed is shown on the status line as it
// is written.
#include "shared/names/flags_rewrite.h"

#include <cstdio>
#include <cstring>

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/name_lookup.h"
#include "shared/data/record_cursor.h"
#include "shared/data/records.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/tree_change.h"

namespace {

constexpr const char* kSetFile = "NAME.TMP";
constexpr const char* kClearFile = "CLEAR.TMP";
// Where the running name and number appear: the last line of the status box.
constexpr int kProgressColumn = 41;
constexpr int kProgressRow = 13;

void show_progress(const NameRecord& record) {
  goto_xy(kProgressColumn, kProgressRow);
  show_name_and_number(record.name, record.number);
}

// Copies the name list file into `temporary`, letting `change` alter each
// record's flag (it returns true when it changed the record), then replaces
// the file (rewrite_data_file, which says what went wrong when it cannot).
// `status`, when given, is shown in the status box while the records are
// copied. 0, or -1 with the name list file unchanged.
template <typename Change>
int rewrite_flags(const char* temporary, const char* status, Change change) {
  bool shown = false;
  int result = rewrite_data_file(name_file, temporary, [&](DosFile* in, DosFile* out) {
    if (status != nullptr) {
      status_box(status, "", "", "");
      shown = true;
    }
    return walk_records(in, out, DataFileKind::kNames, [&](RecordCursor& cursor) {
      if (!cursor.is_record()) return 0;
      NameRecord record = cursor.name();
      if (change(&record)) show_progress(record);
      cursor.replace(record);
      return 0;
    });
  });
  release_name_cache();
  if (shown) status_box("", "", "", "");
  return result;
}

void put_flag(NameRecord* record, const char* flag) {
  std::snprintf(record->flag, sizeof record->flag, "%s", flag);
}

}  // namespace

int set_flags(const FlagsGenealogy& genealogy, int modulus, const char* flag) {
  return rewrite_flags(kSetFile, nullptr, [&](NameRecord* record) {
    int person = flags_person_index(record->number);
    if (person == 0 || !generation_flagged(genealogy.mark[person], modulus)) return false;
    put_flag(record, flag);
    return true;
  });
}

int set_person_flag(const char* number, const char* flag, const char* name) {
  return rewrite_flags(kSetFile, nullptr, [&](NameRecord* record) {
    if (std::strcmp(record->number, number) != 0) return false;
    if (name[0] != '\0' && std::strcmp(record->name, name) != 0) return false;
    put_flag(record, flag);
    return true;
  });
}

int clear_flags(const char* only) {
  return rewrite_flags(kClearFile, "CLEARING NAME FLAGS", [&](NameRecord* record) {
    if (record->flag[0] == '\0') return false;
    if (only[0] != '\0' && std::strcmp(record->flag, only) != 0) return false;
    record->flag[0] = '\0';
    return true;
  });
}

void ask_and_clear_flags() {
  char answer[FLAG_SIZE] = "Y";
  const bool caller_upper = set_upper_case_input(true);
  int key = prompt_box("Clear subgroup flags", "", "Do you wish to clear all flags?", answer,
                       FLAG_SIZE);
  set_upper_case_input(caller_upper);
  if (key == KEY_CODE_ESC) return;
  char only[FLAG_SIZE] = "";
  if (answer[0] != 'Y') {
    // Flag characters are case-sensitive: no upper-casing here.
    set_upper_case_input(false);
    key = prompt_box("Clear subgroup flags", "", "Clear only names flagged with", only,
                     FLAG_SIZE);
    set_upper_case_input(caller_upper);
    if (key == KEY_CODE_ESC || only[0] == '\0') return;
  }
  TreeChange change(std::string("CLEAR FLAGS") + (only[0] != '\0' ? " " : "") + only);
  clear_flags(only);
}
