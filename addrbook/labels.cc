// Single address labels (menu item 2): the person prompt chooses a person by
// name, "?" and words, or number, and the label stored under that number in
// the address book file is printed on the output device. The prompt keeps
// its person between labels, so PgDn steps through the book one number at a
// time.
//
// A label is always six lines: label name, street, city and state, zip, and
// two empty lines, with nothing padded or cut, so that labels on continuous
// stock stay in step whatever their fields hold.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "addrbook/labels.h"
#include "shared/names/person_form.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/name_lookup.h"
#include "shared/report/output_device.h"

namespace {

constexpr int kPromptRow = 6;            // row of NAME: and NUMBER:
constexpr int kNameFieldColumn = 15;     // after "        NAME: "
constexpr int kNumberLabelColumn = kNameFieldColumn + NAME_SIZE - 1;
constexpr unsigned kHighestNumber = 99999;  // five digits at most

void flush_report() {
  if (report_out != nullptr) dos_flush(report_out);
}

void show_number_label() {
  goto_xy(kNumberLabelColumn, kPromptRow);
  show_text("        NUMBER: ");
}

// PgUp and PgDn at the name: the next or previous person number. A number
// that names nobody stays shown (with an empty name), so that stepping can
// go on across a gap in the numbers.
void step_number(char* name, char* number, int key) {
  long read = person_number_value(number);
  unsigned long value = read < 0 ? 0 : static_cast<unsigned long>(read);
  if (value > kHighestNumber) value = kHighestNumber;
  if (key == KEY_CODE_PGUP) {
    value = value > 1 ? value - 1 : 1;
  } else {
    value = value < kHighestNumber ? value + 1 : kHighestNumber;
  }
  char text[24];
  std::snprintf(text, sizeof text, "%lu", value);
  std::strncpy(number, text, NUMBER_SIZE - 1);
  number[NUMBER_SIZE - 1] = '\0';
  name[0] = '\0';
  char found[NUMBER_SIZE];
  std::memcpy(found, number, NUMBER_SIZE);
  lookup_person(name, found);
}

// Resolves what was typed into the name field; returns true when the number
// is to be edited next (a name was typed rather than a number).
bool resolve_name_field(char* name, char* number) {
  if (name[0] == '?') find_by_words(name);
  if (std::isdigit(static_cast<unsigned char>(name[0]))) {
    std::strncpy(number, name, NUMBER_SIZE - 1);
    number[NUMBER_SIZE - 1] = '\0';
    name[0] = '\0';
    lookup_person(name, number);
    return false;
  }
  lookup_person(name, number);
  return true;
}

}  // namespace

int person_prompt(char* name, char* number, const char* title) {
  bool first_pass = true;
  for (;;) {
    goto_xy(1, 1);
    console_printf("\n\n%s\n\n\n", title);
    show_text("        NAME: ");
    if (first_pass) {
      first_pass = false;
      show_field(name, NAME_SIZE);
      show_number_label();
      show_field(number, NUMBER_SIZE);
      continue;
    }
    int key = edit_field(name, NAME_SIZE);
    if (key == KEY_CODE_ESC) return KEY_CODE_ESC;
    if (name[0] == '\0') return 0;
    bool edit_number = resolve_name_field(name, number);
    goto_xy(kNameFieldColumn, kPromptRow);
    show_field(name, NAME_SIZE);
    switch (key) {
      case KEY_CODE_LEFT:
      case KEY_CODE_UP:
      case KEY_CODE_DOWN:
      case KEY_CODE_HOME:
      case KEY_CODE_END:
        continue;
      case KEY_CODE_PGUP:
      case KEY_CODE_PGDN:
        step_number(name, number, key);
        edit_number = false;
        break;
      default:
        break;
    }
    show_number_label();
    if (!edit_number) {
      show_field(number, NUMBER_SIZE);
      continue;
    }
    key = edit_field(number, NUMBER_SIZE);
    if (key == KEY_CODE_ESC) return KEY_CODE_ESC;
    if (key == KEY_CODE_ENTER_DONE || key == KEY_CODE_PGDN) {
      return name[0] != '\0' && number[0] != '\0' ? 0 : 1;
    }
  }
}

void print_label(const char* name, const char* street, const char* city, const char* zip) {
  report_printf("%s\n", name);
  report_printf("%s\n", street);
  report_printf("%s\n", city);
  report_printf("%s\n\n\n", zip);
}

void print_individual_labels() {
  // The person is kept from one label to the next; only entry empties it.
  char name[NAME_SIZE] = "";
  char number[NUMBER_SIZE] = "";
  for (;;) {
    clear_screen();
    reset_current_person();
    int result = person_prompt(name, number, "Print address label for:");
    if (result == KEY_CODE_ESC || name[0] == '\0' || number[0] == '\0') return;
    DosFile* in = open_or_complain(address_file, "r");
    if (in == nullptr) {
      pause_printout();
      return;
    }
    show_text("\n\n");
    AddressRecord record;
    while (read_address_record(in, &record) == 0) {
      if (std::strcmp(record.number, number) != 0) continue;
      print_label(record.label_name, record.street, record.city, record.zip);
      flush_report();
      if (report_to_console()) pause_printout();
      break;
    }
    dos_close(in);
  }
}
