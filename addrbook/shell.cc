// KNFADDR's entry, menu loop and exit codes.
//
// The program is started either bare (show the menu) or with one mode word
// that runs the second phase of a two-phase printout from ADDRBOOK.TMP, which
// the calling menu program sorted in between. Items 3 and 4 end the program
// with a follow-up code after writing ADDRBOOK.TMP; leaving with Q or ESC
// ends it with 1 when the data changed during the run, else 0.
#include "addrbook/shell.h"

#include <cstring>

#include "addrbook/address_book_print.h"
#include "addrbook/address_editor.h"
#include "addrbook/labels.h"
#include "addrbook/menu_screen.h"
#include "addrbook/person_form.h"
#include "shared/console/menu_selection.h"
#include "shared/console/screen.h"
#include "shared/console/setup_screen.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/name_lookup.h"
#include "shared/report/output_device.h"

int data_changed_count = 0;
char subgroup_selection[FLAG_SIZE] = "";

namespace {

constexpr const char* kAddressBookTemp = "ADDRBOOK.TMP";
constexpr int kExitLabels = 103;
constexpr int kExitAddressBook = 104;

// The second phase named by the one mode word; any other word only opens the
// output device and clears away the temporary file.
void run_second_phase(const char* word) {
  open_output_device();
  if (std::strcmp(word, "LABELS") == 0) {
    print_multiple_labels();
  } else if (std::strcmp(word, "ADDRESS") == 0) {
    print_address_book();
  }
  dos_remove(kAddressBookTemp);  // a missing file is no error
}

// Runs the menu until Q, ESC or a follow-up item; returns the exit code.
int run_menu_loop() {
  for (;;) {
    release_name_cache();
    show_module_banner(address_book_menu_image());
    reset_print_state();
    subgroup_selection[0] = '\0';

    char field[MENU_SELECTION_SIZE] = "";
    int key = read_menu_selection(field);
    if (key == KEY_CODE_ESC || field[0] == 'Q') break;
    if (field[0] == 'S') {
      run_setup();
      continue;
    }
    switch (menu_item_number(field)) {
      case 1:
        clear_screen();
        open_output_device();
        reset_current_person();
        run_address_editor();
        break;
      case 2:
        clear_screen();
        open_output_device();
        print_individual_labels();
        break;
      case 3:
        clear_screen();
        ask_label_questions(false);
        return kExitLabels;
      case 4:
        clear_screen();
        ask_label_questions(true);
        return kExitAddressBook;
      default:
        break;  // no such item: the menu is drawn again
    }
  }
  if (report_out != nullptr) close_output_device();
  release_name_cache();
  return data_changed_count != 0 ? 1 : 0;
}

}  // namespace

int run_address_book(int argc, char** argv) {
  load_configuration();
  data_changed_count = 0;
  if (argc == 2) run_second_phase(argv[1]);
  return run_menu_loop();
}
