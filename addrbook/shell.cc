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
#include "shared/names/person_form.h"
#include "shared/console/menu_runner.h"
#include "shared/console/screen.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/name_lookup.h"
#include "shared/data/tree_lock.h"
#include "shared/report/output_device.h"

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

// Menu items; each returns 0 to come back to the menu, or a follow-up code.
int edit_address_book() {
  clear_screen();
  open_output_device();
  reset_current_person();
  run_address_editor();
  return 0;
}

int print_individual_address_labels() {
  clear_screen();
  open_output_device();
  print_individual_labels();
  return 0;
}

int print_multiple_address_labels() {
  clear_screen();
  ask_label_questions(false);
  return kExitLabels;
}

int print_whole_address_book() {
  clear_screen();
  ask_label_questions(true);
  return kExitAddressBook;
}

// One row per menu item: number, action, what follows it.
constexpr MenuItem kItems[] = {
    {1, edit_address_book, MenuAfter::kRedraw},
    {2, print_individual_address_labels, MenuAfter::kRedraw},
    {3, print_multiple_address_labels, MenuAfter::kRedraw},
    {4, print_whole_address_book, MenuAfter::kRedraw},
    {0, nullptr, MenuAfter::kRedraw},
};

// Each round: the name list is read afresh, the print state and the
// subgroup selection start empty.
void before_drawing() { release_name_cache(); }
void after_drawing() {
  reset_print_state();
  subgroup_selection[0] = '\0';
  // The tree's lock, taken over the menu so that a "READ ONLY" notice
  // shows there; setup may make another tree the current one.
  follow_current_tree();
}

// Q or ESC: 1 when the data changed during the run, else 0.
int leave_menu() {
  if (report_out != nullptr) close_output_device();
  release_name_cache();
  return data_changed_count != 0 ? 1 : 0;
}

constexpr MenuDefinition kMenu = {
    address_book_menu_image, before_drawing, after_drawing, kItems, MenuAfter::kRedraw, leave_menu,
};

}  // namespace

int run_address_book(int argc, char** argv) {
  load_configuration();
  reset_data_changed_count();
  if (argc == 2) run_second_phase(argv[1]);
  return run_menu(kMenu);
}
