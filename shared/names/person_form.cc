// The form editor of KNFADDR's data-entry screens and the rules for a
// person's NAME and NUMBER field pair.
//
// A form is a table of field descriptors (position, size, how far Up and
// Down move) and a parallel list of buffers. edit_form edits one field at a
// time with the line editor and keeps going until a key the caller must
// handle. A field of size 31 directly followed by one of size 6 is a NAME and
// NUMBER pair: changing either looks the person up, rejects a name and number
// that do not belong together, and offers to add a name that is not in the
// name list file as a new person with the next free number.
//
// The current person (the NAME and NUMBER buffers the address book editor and
// the flags window put into their forms), the index of the field edited last
// and the number of the person added last live here; the screens read them
// and change them only through this file's functions, and each screen keeps
// its own cursor, so no form is ever started on another form's field.
#include "shared/names/person_form.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/field_reader.h"
#include "shared/data/name_lookup.h"
#include "shared/data/tree_change.h"

namespace {

char person_name[NAME_SIZE];      // the current person
char person_number[NUMBER_SIZE];
int cursor_index = 0;             // field last edited
unsigned added_number = 0;        // person added last
int changes = 0;                  // data_changed_count

constexpr unsigned char kOfferColour = 0xCE;  // blinking yellow on red
constexpr unsigned char kOfferMono = 0xF0;

void copy_text(char* to, const char* from, size_t size) {
  std::snprintf(to, size, "%s", from);
}

int last_field(const FormField* fields) {
  int i = 0;
  while (fields[i + 1].column != 0) ++i;
  return i;
}

bool is_name_field(const FormField* fields, int i) {
  return fields[i].size == NAME_SIZE && fields[i + 1].column != 0 &&
         fields[i + 1].size == NUMBER_SIZE;
}

bool is_number_field(const FormField* fields, int i) {
  return i > 0 && fields[i].size == NUMBER_SIZE && fields[i - 1].size == NAME_SIZE;
}

void show_one(const FormField& field, const char* text) {
  goto_xy(field.column, field.row);
  show_field(text, field.size);
}

// Shows the name and the number it would get, blinking, and waits for a key.
// Returns true when the user accepts (any key but ESC).
bool offer_new_person(const FormField& name_field, const FormField& number_field,
                      const char* name) {
  unsigned char attr = monochrome_display() ? kOfferMono : kOfferColour;
  set_text_attribute(attr);
  goto_xy(name_field.column, name_field.row);
  console_printf("%-30s", name);
  goto_xy(number_field.column, number_field.row);
  sound_bell();
  set_text_attribute(attr);
  console_printf("%-5u", next_person_number());
  goto_xy(number_field.column, number_field.row);
  return read_key() != KEY_CODE_ESC;
}

// After a changed name or number with no number found: offer the name as a
// new person. Returns false when the user cancelled (both fields emptied) or
// the caller's hook let no offer be made.
bool settle_new_person(const FormField* fields, char* const* buffers, int name_index,
                       const NewPersonHook& before_offer) {
  char* name = buffers[name_index];
  char* number = buffers[name_index + 1];
  if (before_offer && !before_offer()) return false;
  if (!offer_new_person(fields[name_index], fields[name_index + 1], name)) {
    name[0] = '\0';
    number[0] = '\0';
    show_one(fields[name_index], name);
    show_one(fields[name_index + 1], number);
    return false;
  }
  add_person(name, number, "", "");
  show_one(fields[name_index], name);
  show_one(fields[name_index + 1], number);
  return true;
}

// Where a key moves the cursor, or -1 when the key goes back to the caller.
int next_index(const FormField* fields, int i, int key, int boundary_mode) {
  const int last = last_field(fields);
  const FormField& field = fields[i];
  const bool top = field.up_step == 0;
  const bool bottom = field.down_step == 0;
  const bool hand_back = boundary_mode == 1;
  switch (key) {
    case KEY_CODE_ENTER_DONE:
      if (hand_back && bottom) return -1;
      return i < last ? i + 1 : i;
    case KEY_CODE_LEFT:
      return i > 0 ? i - 1 : 0;
    case KEY_CODE_UP:
      if (hand_back && top) return -1;
      return i - field.up_step < 0 ? 0 : i - field.up_step;
    case KEY_CODE_DOWN:
      if (hand_back && bottom) return -1;
      return i + field.down_step > last ? last : i + field.down_step;
    case KEY_CODE_HOME:
      if (hand_back && top) return -1;
      return 0;
    case KEY_CODE_END:
      if (hand_back && bottom) return -1;
      return last;
    case KEY_CODE_PGUP:
    case KEY_CODE_PGDN:
      return -1;
    default:
      if (key >= KEY_CODE_F1 && key <= KEY_CODE_F10) return -1;
      return i < last ? i + 1 : i;
  }
}

}  // namespace

const int& data_changed_count = changes;
void note_data_changed() { ++changes; }
void reset_data_changed_count() { changes = 0; }

const char (&current_person_name)[NAME_SIZE] = person_name;
const char (&current_person_number)[NUMBER_SIZE] = person_number;
const unsigned& last_added_number = added_number;

void reset_current_person() {
  person_name[0] = '\0';
  person_number[0] = '\0';
  cursor_index = 0;
}

void set_current_person(const char* name, const char* number) {
  copy_text(person_name, name, sizeof person_name);
  copy_text(person_number, number, sizeof person_number);
}

void set_current_person_number(unsigned number) {
  person_name[0] = '\0';
  std::snprintf(person_number, sizeof person_number, "%u", number);
}

void complete_current_person() { lookup_person(person_name, person_number); }

void forget_deleted_person(const char* number) {
  if (number[0] != '\0' && std::strcmp(person_number, number) == 0) {
    person_name[0] = '\0';
    person_number[0] = '\0';
  }
}

void forget_last_added_person() { added_number = 0; }

char* current_person_name_field() { return person_name; }
char* current_person_number_field() { return person_number; }

int form_cursor_index() { return cursor_index; }

void show_form(const FormField* fields, char* const* buffers) {
  for (int i = 0; fields[i].column != 0; ++i) show_one(fields[i], buffers[i]);
}

int edit_form(const FormField* fields, char* const* buffers, int start_index, int boundary_mode,
              const NewPersonHook& before_offer) {
  char entry_name[NAME_SIZE];
  char entry_number[NUMBER_SIZE];
  copy_text(entry_name, current_person_name, sizeof entry_name);
  copy_text(entry_number, current_person_number, sizeof entry_number);
  // A cursor left by another form is no field of this one.
  int i = start_index >= 0 && start_index <= last_field(fields) ? start_index : 0;
  cursor_index = i;
  for (;;) {
    const FormField& field = fields[i];
    char old_text[82];
    copy_text(old_text, buffers[i], sizeof old_text);
    int key = edit_form_field(field.column, field.row, field.size, buffers[i]);
    cursor_index = i;
    if (key == KEY_CODE_ESC) return key;
    const bool changed = std::strcmp(old_text, buffers[i]) != 0;

    if (changed && is_name_field(fields, i)) {
      char* name = buffers[i];
      char* number = buffers[i + 1];
      if (name[0] == '\0') number[0] = '\0';
      resolve_person(name, number);
      show_one(fields[i], name);
      show_one(fields[i + 1], number);
      if (check_person(name, number)) {
        show_one(fields[i + 1], number);
        continue;  // the same field again; the key is not acted on
      }
      if (name[0] != '\0' && number[0] == '\0') {
        if (!settle_new_person(fields, buffers, i, before_offer)) continue;
        ++i;  // the key moves on from the NUMBER field; the NAME field stays the one last edited
      }
    } else if (changed && is_number_field(fields, i)) {
      char* name = buffers[i - 1];
      char* number = buffers[i];
      if (check_person(name, number)) {
        show_one(fields[i], number);
        continue;
      }
      if (name[0] != '\0' && number[0] == '\0') {
        if (!settle_new_person(fields, buffers, i - 1, before_offer)) continue;
      }
    }

    // A form that changed the current person lets its owner catch up at once,
    // except while a name still waits for its number.
    if (std::strcmp(current_person_name, entry_name) != 0 ||
        std::strcmp(current_person_number, entry_number) != 0) {
      if (current_person_name[0] == '\0' || current_person_number[0] != '\0') return key;
      key = KEY_CODE_ENTER_DONE;
    }

    int next = next_index(fields, i, key, boundary_mode);
    if (next < 0) return key;
    i = next;
  }
}

void resolve_person(char* name, char* number) {
  if (name[0] == '?') find_by_words(name);
  if (name[0] >= '0' && name[0] <= '9') {
    copy_text(number, name, NUMBER_SIZE);
    name[0] = '\0';
  }
  lookup_person(name, number);
  if (name[0] != '\0' && number[0] == '\0') lookup_person(name, number);
}

bool check_person(char* name, char* number) {
  if (name[0] == '\0' || number[0] == '\0') return false;
  char number_copy[NUMBER_SIZE];
  copy_text(number_copy, number, sizeof number_copy);
  lookup_person(name, number_copy);
  if (number_copy[0] != '\0') return false;
  char number_line[NUMBER_SIZE + 4];
  std::snprintf(number_line, sizeof number_line, "(#%s)", number);
  alert_box(name, number_line, "DATA ERROR!", "Mis-matched name and number", 0);
  number[0] = '\0';
  lookup_person(name, number);
  return true;
}

int add_person(const char* name, char* number, const char* birth_date, const char* flag) {
  if (name[0] == '\0') return 1;
  unsigned next = next_person_number();
  if (next == 0 || next > 99999) {
    number[0] = '\0';  // every person number is taken (at most five digits)
    return 0;
  }
  NameRecord record;
  copy_text(record.name, name, sizeof record.name);
  std::snprintf(record.number, sizeof record.number, "%u", next & 0xFFFF);
  copy_text(record.birth_date, birth_date, sizeof record.birth_date);
  copy_text(record.flag, flag, sizeof record.flag);
  // The new line and the name list order forgotten in the settings: one change.
  TreeChange change(std::string("ADD PERSON ") + record.number + " " + record.name);
  int appended = append_name_record(name_file, &record);
  release_name_cache();
  if (appended != 0) {
    number[0] = '\0';  // nobody has that number: do not let a form keep it
    return 0;
  }
  copy_text(number, record.number, NUMBER_SIZE);
  if (std::strcmp(name_list_order, "N") != 0) set_name_list_order("");
  added_number = next;
  note_data_changed();
  save_configuration();
  return 1;
}

unsigned next_person_number() {
  int16_t greatest = 0;
  unsigned long greatest_unsigned = 0;
  std::vector<bool> used(100000, false);  // every value five digits can write
  DosFile* file = dos_open(name_file, "r");
  if (file != nullptr) {
    NameRecord record;
    while (read_name_record(file, &record) == 0) {
      long read = person_number_value(record.number);
      unsigned long value = read < 0 ? 0 : static_cast<unsigned long>(read);
      // Compared as signed 16-bit values: numbers above 32,767 never win.
      int16_t signed_value = static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
      if (signed_value > greatest) greatest = signed_value;
      if (value < used.size()) used[value] = true;
      if (value > greatest_unsigned) greatest_unsigned = value;
    }
    dos_close(file);
  }
  unsigned next = static_cast<unsigned>(greatest) + 1;
  // In a tree that already numbers persons beyond 32,767 the signed rule can
  // name a number that is taken; two persons must never share one, so the
  // number after the greatest of all is used then (0: none is left).
  if (used[next]) next = greatest_unsigned < 65535 ? static_cast<unsigned>(greatest_unsigned) + 1 : 0;
  return next;
}
