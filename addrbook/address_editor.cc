// The address book editor (menu item 1).
//
// One window shows the current person's address record: the four label
// lines, two phone numbers and a memo, below the person's NAME and NUMBER
// pair. The editor is a loop over the form editor: whenever the current
// person differs from the one whose record is loaded, the record is loaded
// afresh; then the form is edited and the key that ended it is acted upon
// (F2 name list, F3 search, F4 label, F8 save, PgUp/PgDn to step through the
// numbers, ESC to leave without saving).
//
// A saved record always moves to the end of the address book file. The file
// is rewritten whole through ADDRBOOK.TMP: every other line is copied
// unchanged, the line that was shown is left out (a second line with the
// same number is another record and stays), the record is appended, and only
// the finished temporary file replaces the address book file, so a failed
// save leaves the file exactly as it was.
#include "addrbook/address_editor.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "addrbook/address_editor_window.h"
#include "shared/names/name_list_window.h"
#include "shared/names/person_form.h"
#include "addrbook/shell.h"
#include "shared/names/window_rewrite.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/disk_guard.h"
#include "shared/data/name_lookup.h"
#include "shared/data/record_cursor.h"
#include "shared/data/records.h"
#include "shared/data/tree_change.h"
#include "shared/report/output_device.h"
#include "shared/search/data_search.h"

namespace {

constexpr const char* kTemporaryName = "ADDRBOOK.TMP";
constexpr int kLoadedMemoSize = 56;  // the loader keeps 55 memo characters
constexpr int kHomePhoneField = 3;
constexpr unsigned kHighestNumber = 65535;

// The form, in boundary mode 0: the order zigzags between the left column
// (label lines) and the right column (phones).
const FormField kEditorForm[] = {
    {12, 8, NAME_SIZE, 0, 2},           // NAME
    {52, 8, NUMBER_SIZE, 0, 2},         // NUMBER
    {12, 10, ADDRESS_LINE_SIZE, 2, 2},  // label name
    {52, 10, PHONE_SIZE, 2, 2},         // home phone
    {12, 11, ADDRESS_LINE_SIZE, 2, 2},  // street
    {52, 11, PHONE_SIZE, 2, 3},         // work phone
    {12, 12, ADDRESS_LINE_SIZE, 2, 1},  // city and state
    {12, 13, ADDRESS_LINE_SIZE, 1, 1},  // zip
    {12, 15, MEMO_SIZE, 1, 0},          // memo
    {0, 0, 0, 0, 0},
};

// What the editor holds while it is open.
struct EditorState {
  AddressRecord fields;              // as shown and edited (number unused)
  AddressRecord loaded_copy;         // as loaded, for the changed test
  char loaded_name[NAME_SIZE];       // the person whose record is loaded
  char loaded_number[NUMBER_SIZE];
  bool new_record;                   // the person has no line in the file yet
  int cursor;                        // the field to edit next, one of this form's
};

EditorState state;

// Copies at most size - 1 characters and ends them.
void copy_text(char* target, const char* source, size_t size) {
  size_t length = std::strlen(source);
  if (length >= size) length = size - 1;
  std::memmove(target, source, length);
  target[length] = '\0';
}

void clear_address_fields(AddressRecord* record) { std::memset(record, 0, sizeof *record); }

bool fields_differ(const AddressRecord& a, const AddressRecord& b) {
  return std::strcmp(a.label_name, b.label_name) != 0 || std::strcmp(a.street, b.street) != 0 ||
         std::strcmp(a.city, b.city) != 0 || std::strcmp(a.zip, b.zip) != 0 ||
         std::strcmp(a.home_phone, b.home_phone) != 0 ||
         std::strcmp(a.work_phone, b.work_phone) != 0 || std::strcmp(a.memo, b.memo) != 0;
}

void show_editor_function_keys() {
  function_key_bar("", "NAMES", "SEARCH", "LABEL", "", "", "", "SAVE", "", "");
}

void draw_editor_window() {
  put_image(EDITOR_WINDOW_LEFT, EDITOR_WINDOW_TOP, EDITOR_WINDOW_RIGHT, EDITOR_WINDOW_BOTTOM,
            address_editor_window_image());
  show_editor_function_keys();
}

// Fills the address fields from the first line of the current person.
void load_address_record() {
  AddressRecord& f = state.fields;
  clear_address_fields(&f);
  if (current_person_number[0] == '\0') return;

  // A person added during this stay has no address yet.
  char last_added[12];
  std::snprintf(last_added, sizeof last_added, "%u", last_added_number);
  if (last_added_number != 0 && std::strcmp(current_person_number, last_added) == 0) {
    state.new_record = true;
    return;
  }

  DosFile* file = dos_open(address_file, "r");
  if (file == nullptr) return;  // no file: every person counts as existing
  AddressRecord record;
  bool found = false;
  while (read_address_record(file, &record, kLoadedMemoSize) == 0) {
    if (std::strcmp(record.number, current_person_number) == 0) {
      f = record;
      f.number[0] = '\0';
      found = true;
      break;
    }
  }
  dos_close(file);
  if (!found) state.new_record = true;
}

// Makes the current person the loaded one: reads the record, completes the
// person, keeps the copy for the changed test.
void load_current_person() {
  state.cursor = 0;
  state.new_record = false;
  load_address_record();
  complete_current_person();
  state.loaded_copy = state.fields;
  // After the copy, so that a record given the person's name counts as
  // changed and is saved by F8.
  if (state.fields.label_name[0] == '\0') {
    copy_text(state.fields.label_name, current_person_name, sizeof state.fields.label_name);
  }
  copy_text(state.loaded_name, current_person_name, sizeof state.loaded_name);
  copy_text(state.loaded_number, current_person_number, sizeof state.loaded_number);
  if (state.new_record) state.cursor = kHomePhoneField;
}

bool current_person_changed() {
  return std::strcmp(current_person_name, state.loaded_name) != 0 ||
         std::strcmp(current_person_number, state.loaded_number) != 0;
}

// Writes the record of the current person at the end of the address book
// file, through ADDRBOOK.TMP. 0 when saved, -1 when the file is unchanged.
int save_address_record() {
  // A record without a person number would belong to nobody.
  if (current_person_number[0] == '\0') {
    sound_bell();
    return -1;
  }
  AddressRecord record = state.fields;
  copy_text(record.number, current_person_number, sizeof record.number);
  TreeChange change(std::string("ADDRESS BOOK: SAVE ") + record.number);
  int result = rewrite_from_window(
      "ADDRESS NOT SAVED:", address_file, kTemporaryName,
      // A person without a line keeps every line; otherwise the first line
      // numbered as the person (the one the editor showed) goes; another
      // line with that number is another record, kept as it stands. The
      // record goes at the end. A missing file is created.
      cursor_step(address_file, kTemporaryName, DataFileKind::kAddresses,
                  [&record, drop = !state.new_record](RecordCursor& cursor) mutable {
                    if (drop && cursor.is_record() && std::strcmp(cursor.number(), record.number) == 0) {
                      cursor.drop();
                      drop = false;
                    }
                    return 0;
                  },
                  [&record](RecordCursor& end) {
                    end.insert_after(record);
                    return 0;
                  })
          .filter,
      {.missing_ok = true});
  if (result != 0) return -1;
  state.new_record = false;
  // What is on disk now is the base of the next changed test.
  state.loaded_copy = state.fields;
  return 0;
}

// F8, and the second half of F4.
void save_if_changed() {
  if (fields_differ(state.fields, state.loaded_copy)) {
    note_data_changed();
    save_address_record();
  }
  state.cursor = 0;
}

// The label: four lines and two empty ones on the output device.
void print_label() {
  const AddressRecord& f = state.fields;
  report_printf("%s\n", f.label_name);
  report_printf("%s\n", f.street);
  report_printf("%s\n", f.city);
  report_printf("%s\n\n\n", f.zip);
  if (report_out != nullptr) dos_flush(report_out);
}

void choose_from_name_list() {
  unsigned picked = name_list_window(current_person_number);
  if (picked != 0 && picked <= kHighestNumber) {
    set_current_person_number(picked);
    complete_current_person();
  }
  show_editor_function_keys();
}

void step_person(int step) {
  long value = person_number_value(current_person_number);
  unsigned number = value < 0 ? 0 : value > kHighestNumber ? kHighestNumber : static_cast<unsigned>(value);
  if (step < 0 && number <= 1) return;               // no person before number 1
  if (step > 0 && number >= kHighestNumber) return;  // nor after the highest
  set_current_person_number(step < 0 ? number - 1 : number + 1);
}

}  // namespace

void run_address_editor() {
  if (open_output_device() == 0) return;

  char entry_name[NAME_SIZE];
  char entry_number[NUMBER_SIZE];
  copy_text(entry_name, current_person_name, sizeof entry_name);
  copy_text(entry_number, current_person_number, sizeof entry_number);
  std::memset(&state, 0, sizeof state);

  static unsigned char saved_screen[SCREEN_ROWS * SCREEN_COLUMNS * 2];
  save_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, saved_screen);
  int saved_column = where_x();
  int saved_row = where_y();
  unsigned char saved_attribute = text_attribute;
  draw_editor_window();
  state.cursor = 0;
  state.new_record = false;
  forget_last_added_person();

  char* const buffers[] = {
      current_person_name_field(), current_person_number_field(), state.fields.label_name,
      state.fields.home_phone,   state.fields.street,       state.fields.work_phone,
      state.fields.city,         state.fields.zip,          state.fields.memo,
  };

  for (;;) {
    if (current_person_changed()) load_current_person();
    show_form(kEditorForm, buffers);
    int key = edit_form(kEditorForm, buffers, state.cursor, 0);
    state.cursor = form_cursor_index();
    switch (key) {
      case KEY_CODE_ESC:
        set_current_person(entry_name, entry_number);
        restore_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, saved_screen);
        set_text_attribute(saved_attribute);
        goto_xy(saved_column, saved_row);
        return;
      case KEY_CODE_F2:
        choose_from_name_list();
        break;
      case KEY_CODE_F3:
        search_data_files();
        break;
      case KEY_CODE_F4:
        print_label();
        save_if_changed();
        break;
      case KEY_CODE_F8:
        save_if_changed();
        break;
      case KEY_CODE_PGUP:
        step_person(-1);
        state.cursor = 0;
        break;
      case KEY_CODE_PGDN:
        step_person(+1);
        state.cursor = 0;
        break;
      default:
        break;  // F1, F5-F7, F9, F10 and the rest: edit again
    }
  }
}
