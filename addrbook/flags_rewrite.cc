// Setting and clearing subgroup flags in the name list file.
//
// Each change is a full copy of the name list file into a temporary file in
// the working directory (NAME.TMP when setting, CLEAR.TMP when clearing),
// with the changed flags written in, which then replaces the file. A record
// read without a flag field is written with an empty one. Every flag changed
// is shown on the status line as it is written.
#include "addrbook/flags_rewrite.h"

#include <cstdio>
#include <cstring>

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/disk_guard.h"
#include "shared/data/name_lookup.h"
#include "shared/data/records.h"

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
// the file. `status`, when given, is shown in the status box once both files
// are open and taken away after the replacement. 0, or -1 with the name list
// file unchanged.
template <typename Change>
int rewrite_flags(const char* temporary, bool complain, const char* status, Change change) {
  DosFile* source = complain ? open_or_complain(name_file, "r") : dos_open(name_file, "r");
  if (source == nullptr) return -1;
  DosFile* rewrite = open_temp_for_writing(temporary, name_file);
  if (rewrite == nullptr) {
    dos_close(source);
    return -1;
  }
  if (status != nullptr) status_box(status, "", "", "");
  NameRecord record;
  for (;;) {
    record.flag[0] = '\0';
    if (read_name_record(source, &record) != 0) break;
    if (change(&record)) show_progress(record);
    write_name_record(rewrite, &record);
  }
  dos_close(source);
  int result = finish_and_replace(rewrite, temporary, name_file);
  release_name_cache();
  if (status != nullptr) status_box("", "", "", "");
  return result;
}

void put_flag(NameRecord* record, const char* flag) {
  std::snprintf(record->flag, sizeof record->flag, "%s", flag);
}

}  // namespace

int set_flags(const FlagsGenealogy& genealogy, int modulus, const char* flag) {
  return rewrite_flags(kSetFile, false, nullptr, [&](NameRecord* record) {
    int person = flags_person_index(record->number);
    if (person == 0 || !generation_flagged(genealogy.mark[person], modulus)) return false;
    put_flag(record, flag);
    return true;
  });
}

int set_person_flag(const char* number, const char* flag) {
  return rewrite_flags(kSetFile, false, nullptr, [&](NameRecord* record) {
    if (std::strcmp(record->number, number) != 0) return false;
    put_flag(record, flag);
    return true;
  });
}

int clear_flags(const char* only) {
  return rewrite_flags(kClearFile, true, "CLEARING NAME FLAGS", [&](NameRecord* record) {
    if (record->flag[0] == '\0') return false;
    if (only[0] != '\0' && std::strcmp(record->flag, only) != 0) return false;
    record->flag[0] = '\0';
    return true;
  });
}

void ask_and_clear_flags() {
  bool upper = upper_case_input;
  char answer[FLAG_SIZE] = "Y";
  upper_case_input = true;
  int key = prompt_box("Clear subgroup flags", "", "Do you wish to clear all flags?", answer,
                       FLAG_SIZE);
  upper_case_input = upper;
  if (key == KEY_CODE_ESC) return;
  char only[FLAG_SIZE] = "";
  if (answer[0] != 'Y') {
    // Flag characters are case-sensitive: no upper-casing here.
    upper_case_input = false;
    key = prompt_box("Clear subgroup flags", "", "Clear only names flagged with", only,
                     FLAG_SIZE);
    upper_case_input = upper;
    if (key == KEY_CODE_ESC || only[0] == '\0') return;
  }
  clear_flags(only);
}
