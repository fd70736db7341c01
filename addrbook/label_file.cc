// The questions of the multiple-label and address book printouts, and the
// file they leave behind: ADDRBOOK.TMP, one line per address record, each
// line beginning with its sort key so that a plain line sort between the two
// phases puts the labels in zip-code or surname order.
//
// Line forms (fields separated by "|"):
//   full record: key|number|label name|street|city|zip|home|work|memo
//   by zip code: zip+key|number|label name|street|city|zip
// The file is written under a temporary name and renamed over ADDRBOOK.TMP
// only when it is complete, so a full disk never leaves half a label list
// for the second phase to print.
#include <cstring>

#include "addrbook/label_record.h"
#include "addrbook/labels.h"
#include "addrbook/shell.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/data/configuration.h"
#include "shared/data/console_output.h"
#include "shared/data/disk_guard.h"
#include "shared/data/name_lookup.h"

namespace {

constexpr const char* kNewLabelFileName = "ADDRBOOK.NEW";

// Asks one yes/no (or one-character) question at the cursor; `answer` holds
// the default. Returns the editor's key (27 for ESC).
int ask_one_character(const char* question, char answer[2], char default_answer, bool upper) {
  show_text(question);
  answer[0] = default_answer;
  answer[1] = '\0';
  upper_case_input = upper;
  int key = edit_field(answer, 2);
  upper_case_input = false;
  return key;
}

// True when the record's person carries the selected subgroup flag. A
// record whose number is not in the name list never matches.
bool in_subgroup(const AddressRecord& record) {
  if (subgroup_selection[0] == '\0') return true;
  char name[NAME_SIZE] = "";
  char number[NUMBER_SIZE];
  std::strncpy(number, record.number, sizeof number);
  number[sizeof number - 1] = '\0';
  lookup_person(name, number);
  if (number[0] == '\0') return false;
  return std::strcmp(found_subgroup_flag, subgroup_selection) == 0;
}

void write_label_line(DosFile* out, const AddressRecord& r, bool by_zip_code) {
  if (by_zip_code) dos_puts(r.zip, out);
  write_surname_first_key(out, r.label_name);
  dos_printf(out, "|%s|%s|%s|%s|%s", r.number, r.label_name, r.street, r.city, r.zip);
  if (!by_zip_code) dos_printf(out, "|%s|%s|%s", r.home_phone, r.work_phone, r.memo);
  dos_putc('\n', out);
}

}  // namespace

int ask_yes_no(const char* question) {
  char answer[2];
  if (ask_one_character(question, answer, 'N', true) == KEY_CODE_ESC) return KEY_CODE_ESC;
  return static_cast<unsigned char>(answer[0]);
}

int write_label_file(bool by_zip_code) {
  DosFile* in = dos_open(address_file, "r");
  if (in == nullptr) return -1;
  if (check_disk_space(address_file) != 0) {  // the guard has said why
    dos_close(in);
    return -1;
  }
  DosFile* out = dos_open(kNewLabelFileName, "w");
  if (out == nullptr) {
    dos_close(in);
    file_alert("CANNOT WRITE:", LABEL_FILE_NAME);
    return -1;
  }
  show_text("\n\nCreating temporary files...\n\n");
  AddressRecord record;
  while (read_address_record(in, &record, LABEL_MEMO_KEPT) == 0) {
    if (!in_subgroup(record)) continue;
    write_label_line(out, record, by_zip_code);
  }
  bool read_failed = dos_read_error(in);
  dos_close(in);
  int result;
  if (read_failed) {
    // A label list cut short by a read error must not pass for a whole one.
    dos_close(out);
    dos_remove(kNewLabelFileName);
    result = -1;
  } else {
    result = finish_and_replace(out, kNewLabelFileName, LABEL_FILE_NAME);
    if (result != 0) file_alert("CANNOT WRITE:", LABEL_FILE_NAME);
  }
  show_text("\n\n");
  return result;
}

void ask_label_questions(bool address_book) {
  char answer[2];
  const char* all_question =
      address_book ? "Do you wish to include all names? " : "Do you wish to print all labels? ";
  if (ask_one_character(all_question, answer, 'Y', true) == KEY_CODE_ESC) return;
  show_text("\n\n");
  subgroup_selection[0] = '\0';
  if (answer[0] == 'N') {
    const char* subgroup_question = address_book ? "\n\nInclude only names for subgroup: "
                                                 : "\n\nPrint only labels for subgroup: ";
    char subgroup[2];
    if (ask_one_character(subgroup_question, subgroup, 'x', false) == KEY_CODE_ESC) return;
    std::strncpy(subgroup_selection, subgroup, FLAG_SIZE);
    subgroup_selection[FLAG_SIZE - 1] = '\0';
  }
  bool by_zip_code = false;
  if (!address_book) {
    if (ask_one_character("\n\nDo you want labels printed by zip code? ", answer, 'N', true) ==
        KEY_CODE_ESC) {
      return;
    }
    by_zip_code = answer[0] != 'N';
  }
  show_text("\n\n");
  write_label_file(by_zip_code);
}
