// The menus' selection field. Every menu of the suite reads its choice the
// same way, so a user's habits (lower-case letters, a leading zero, a stray
// ENTER) work alike in all of them.
#include "shared/console/menu_selection.h"

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/data/number_reader.h"

namespace {

bool selection_is_usable(const char* field) {
  unsigned char first = static_cast<unsigned char>(field[0]);
  return first > ' ' && first < 128;
}

}  // namespace

int read_menu_selection(char* field) {
  int key;
  do {
    field[0] = '\0';
    goto_xy(48, 22);
    const bool caller_upper = set_upper_case_input(true);
    key = edit_field(field, MENU_SELECTION_SIZE);
    set_upper_case_input(caller_upper);
  } while (key != KEY_CODE_ESC && !selection_is_usable(field));
  return key;
}

int menu_item_number(const char* field) { return static_cast<int>(read_digits(field)); }
