// The setup screen.
//
// The form edits the configuration buffers in place, one field at a time,
// with the line editor in upper case. Whenever the base name field holds a
// name other than the last one adopted, the name is cleaned and that tree's
// settings are read (adopt_base_name), the screen is drawn again, and the
// same field is edited again: the key that ended the edit is dropped, so the
// user sees the cleaned name before moving on. ESC, PgUp and PgDn leave the
// form, and leaving always saves: there is no "cancel" in setup.
#include "shared/console/setup_screen.h"

#include <cstring>

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/screen_picture.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/family_links.h"
#include "shared/data/field_reader.h"
#include "shared/data/name_lookup.h"
#include "shared/data/tree_change.h"
#include "shared/data/trees.h"

// Colour keys: k black outside the box, b box, r empty field cells.
static const PictureColour kColours[] = {{'k', 0x0F}, {'b', 0x1F}, {'r', 0x4F}};

const char* const setup_screen_text[25] = {
    " ╔════════════════════════════ SETUP INFORMATION ═════════════════════════════╗ ",
    " ║                                                                            ║ ",
    " ║                                                                            ║ ",
    " ║                                                                            ║ ",
    " ║                                                                            ║ ",
    " ║                                                                            ║ ",
    " ║                                                                            ║ ",
    " ║                                                                            ║ ",
    " ╟────────────────────────────────────────────────────────────────────────────╢ ",
    " ║ FILE NAME FOR DATA FILES ................ _______________________________  ║ ",
    " ║ USA DATE FORMAT (MONTH-DAY-YEAR)? ..................................... _  ║ ",
    " ╟────────────────────────────────────────────────────────────────────────────╢ ",
    " ║ PRINTOUT DESTINATION .................... _______________________________  ║ ",
    " ║ PRINTER TYPE (See HELP screen (F1) for more information) .............. _  ║ ",
    " ║ DOES YOUR PRINTER AUTOMATICALLY ADD NEW-LINES? ........................ _  ║ ",
    " ╟────────────────────────────────────────────────────────────────────────────╢ ",
    " ║        MISCELLANEOUS INFORMATION TO INCLUDE WITH GENEALOGICAL DATA         ║ ",
    " ║ ITEM #1 HEADING ......................... _______________________________  ║ ",
    " ║ ITEM #2 HEADING ......................... _______________________________  ║ ",
    " ║ ITEM #3 HEADING ......................... _______________________________  ║ ",
    " ║ ITEM #4 HEADING ......................... _______________________________  ║ ",
    " ║ ITEM #5 HEADING ......................... _______________________________  ║ ",
    " ╚════════════════════════════════════════════════════════════════════════════╝ ",
    "                                                                                ",
    "                                                                                ",
};

const char* const setup_screen_attrs[25] = {
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbk",
    "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
};

namespace {

constexpr int kFieldCount = 10;

// The form's fields in editing order: column, row and editor size.
constexpr FormFieldPosition kFields[kFieldCount + 1] = {
    {46, 10, CONFIG_TEXT_SIZE}, {76, 11, CONFIG_FLAG_SIZE}, {46, 13, CONFIG_TEXT_SIZE},
    {76, 14, CONFIG_FLAG_SIZE}, {76, 15, CONFIG_FLAG_SIZE}, {46, 18, CONFIG_TEXT_SIZE},
    {46, 19, CONFIG_TEXT_SIZE}, {46, 20, CONFIG_TEXT_SIZE}, {46, 21, CONFIG_TEXT_SIZE},
    {46, 22, CONFIG_TEXT_SIZE}, {0, 0, 0},
};

// The configuration buffer each field edits, in the order of kFields.
char* const kValues[kFieldCount] = {
    base_name_field(), usa_date_format,  print_destination, printer_type,     printer_adds_newlines,
    item_headings[0], item_headings[1], item_headings[2],  item_headings[3], item_headings[4],
};

// The base name whose tree settings were read last; lives while setup runs.
char last_adopted_base_name[CONFIG_TEXT_SIZE] = "";

// Copies at most size - 1 characters and always ends the copy.
void copy_text(char* target, const char* source, size_t size) {
  size_t n = 0;
  for (; n + 1 < size && source[n] != '\0'; ++n) target[n] = source[n];
  target[n] = '\0';
}

void set_if_empty(char* value, const char* fallback, size_t size) {
  if (value[0] == '\0') copy_text(value, fallback, size);
}

void fill_in_defaults() {
  set_if_empty(printer_type, "0", CONFIG_FLAG_SIZE);
  set_if_empty(printer_adds_newlines, "N", CONFIG_FLAG_SIZE);
  set_if_empty(usa_date_format, "Y", CONFIG_FLAG_SIZE);
  set_if_empty(print_destination, "LPT1", CONFIG_TEXT_SIZE);
  if (base_name[0] == '\0') {
    copy_text(base_name_field(), default_base_name(), CONFIG_TEXT_SIZE);
    // Only a tree named afresh gets the suggested headings.
    for (int i = 0; i < 5; ++i) set_if_empty(item_headings[i], NEW_TREE_HEADINGS[i], CONFIG_TEXT_SIZE);
  }
}

void draw_setup_screen() {
  put_screen(setup_screen_image());
  function_key_bar("HELP", monochrome[0] == 'Y' ? "COLOR" : "MONO", "", "", "", "", "", "SAVE",
                   "", "");
  list_existing_trees();
  show_form_fields(kFields, kValues);
}

// Reads one line of a settings file into `value`; a "|" ends the value and
// the rest of its line is skipped, so the next value starts on the next line.
void read_setting_line(char* value, int size, DosFile* file) {
  if (read_field(value, size, file) == '|') skip_line(file);
}

// True when the configuration file opens and its base name line is empty.
// The loader puts the drive rule's tree in place of such a name, so that the
// programs never work on files named ".NAM"; setup still treats the name as
// not chosen yet and offers the default tree with the default headings.
bool configuration_names_no_tree() {
  DosFile* file = dos_open(configuration_file_name(), "r");
  if (file == nullptr) return false;
  char first[CONFIG_TEXT_SIZE];
  read_field(first, CONFIG_TEXT_SIZE, file);
  dos_close(file);
  return first[0] == '\0';
}

// Edits the fields until ESC, PgUp or PgDn.
void run_setup_form() {
  int index = 0;
  for (;;) {
    char monochrome_before = monochrome[0];
    const FormFieldPosition& field = kFields[index];
    int key = edit_form_field(field.column, field.row, field.size, kValues[index]);
    if (std::strcmp(base_name, last_adopted_base_name) != 0) {
      adopt_base_name();
      draw_setup_screen();
      continue;  // same field again; its key is not acted on
    }
    switch (key) {
      case KEY_CODE_ENTER_DONE:
      case KEY_CODE_RIGHT:
      case KEY_CODE_DOWN:
        if (index < kFieldCount - 1) ++index;
        break;
      case KEY_CODE_LEFT:
      case KEY_CODE_UP:
        if (index > 0) --index;
        break;
      case KEY_CODE_HOME:
        index = 0;
        break;
      case KEY_CODE_END:
        index = kFieldCount - 1;
        break;
      case KEY_CODE_F1:
        show_help("SETUP.HLP");
        break;
      case KEY_CODE_F2:
        monochrome[0] = monochrome[0] == 'Y' ? 'N' : 'Y';
        monochrome[1] = '\0';
        break;
      case KEY_CODE_F8: {
        TreeChange change("SETUP: SAVE");
        save_configuration();
        break;
      }
      case KEY_CODE_ESC:
      case KEY_CODE_PGUP:
      case KEY_CODE_PGDN:
        return;
      default:
        break;
    }
    if (monochrome[0] != monochrome_before) {
      draw_setup_screen();
      normal_cursor();
    }
  }
}

}  // namespace

int build_setup_screen(unsigned char* image) {
  return build_screen_picture(setup_screen_text, setup_screen_attrs, 25, kColours,
                              sizeof kColours / sizeof kColours[0], image);
}

const unsigned char* setup_screen_image() {
  static unsigned char image[25 * 80 * 2];
  static bool built = false;
  if (!built) {
    build_setup_screen(image);
    built = true;
  }
  return image;
}

void adopt_base_name() {
  // The file-name part starts after the last path or drive separator.
  char* name = base_name_field();
  for (char* p = base_name_field(); *p != '\0'; ++p) {
    if (*p == '/' || *p == '\\' || *p == ':') name = p + 1;
  }
  int length = 0;
  for (; name[length] != '\0'; ++length) {
    unsigned char c = static_cast<unsigned char>(name[length]);
    if (c == '.' || length == 8) break;
    if (c <= ' ' || c > 127) name[length] = '_';
  }
  name[length] = '\0';

  char settings_name[DATA_FILE_NAME_SIZE];
  copy_text(settings_name, base_name, sizeof settings_name - 4);
  std::strcat(settings_name, ".DAT");
  DosFile* settings = dos_open(settings_name, "r");
  if (settings != nullptr) {
    for (char* heading : item_headings) read_setting_line(heading, CONFIG_TEXT_SIZE, settings);
    read_setting_line(name_list_order_field(), CONFIG_FLAG_SIZE, settings);
    dos_close(settings);
  } else {
    for (int i = 0; i < 5; ++i) copy_text(item_headings[i], NEW_TREE_HEADINGS[i], CONFIG_TEXT_SIZE);
  }
  copy_text(last_adopted_base_name, base_name, CONFIG_TEXT_SIZE);
}

void run_setup() {
  load_configuration();
  if (configuration_names_no_tree()) base_name_field()[0] = '\0';
  copy_text(last_adopted_base_name, base_name, CONFIG_TEXT_SIZE);
  const bool caller_upper = set_upper_case_input(true);
  do {
    fill_in_defaults();
    draw_setup_screen();
    run_setup_form();
  } while (base_name[0] == '\0');
  set_upper_case_input(caller_upper);
  {
    TreeChange change("SETUP: SAVE");
    save_configuration();
  }
  // Later lookups must read the files of the tree chosen here.
  release_name_cache();
  release_family_links();
}
