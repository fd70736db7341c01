// KNFUTIL's entry, menu loop and exit codes.
//
// Started bare, the program shows its menu; started with "BRANCH" it first
// finishes a branch split and clears away the split's temporary files. Items
// 5, 6, 11 and 12 end the program at once with a follow-up code that asks the
// calling menu program for another job; Q or ESC end it with 0.
//
// Jobs that are not part of this build yet (combine, split, relationships
// and the split's second phase) do nothing: their menu items only return to
// the menu the way the finished jobs do.
#include "utilities/shell.h"

#include <cstring>

#include "shared/console/menu_selection.h"
#include "shared/console/screen.h"
#include "shared/console/setup_screen.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/report/output_device.h"
#include "shared/search/data_search.h"
#include "utilities/biography_export.h"
#include "utilities/biography_import.h"
#include "utilities/date_conversion.h"
#include "utilities/menu_screen.h"
#include "utilities/name_conversion.h"
#include "utilities/sex_flags.h"

const char* const branch_temp_files[7] = {
    "NAME.TMP", "BIO.TMP", "GEN.TMP", "REF.TMP", "NAMES.TMP", "NAME1.TMP", "ADR.TMP",
};

namespace {

// What the menu does after an item that stays in the program.
enum class After { kClearAndRedraw, kRedraw };

// The second phase of the branch split is not built yet; whatever it would
// return, its temporary files are deleted afterwards.
void run_branch_second_phase() {
  for (const char* name : branch_temp_files) dos_remove(name);
}

// Runs one item that stays in the program; returns the follow-up code for
// items that end it, or 0.
int run_item(int item) {
  After after = After::kRedraw;
  switch (item) {
    case 1:  // combine two trees: not built yet
      after = After::kClearAndRedraw;
      break;
    case 2:  // first phase of the split: not built yet, so it never succeeds
      after = After::kClearAndRedraw;
      break;
    case 3:
      search_data_files();
      after = After::kClearAndRedraw;
      break;
    case 4:  // relationship finder: not built yet
      clear_screen();
      after = After::kClearAndRedraw;
      break;
    case 5:
      return 105;
    case 6:
      return 106;
    case 7: convert_dates(); break;
    case 8: convert_names(); break;
    case 9: export_biographies(); break;
    case 10: import_biographies(); break;
    case 13: update_sex_flags(); break;
    case 11:
      return 111;
    case 12:
      return 112;
    default:  // other numbers name no item
      break;
  }
  if (after == After::kClearAndRedraw) clear_screen();
  cursor_home();
  return 0;
}

int run_menu_loop() {
  for (;;) {
    // The name list may have changed under an item: look it up afresh.
    release_name_cache();
    show_module_banner(utilities_menu_image());
    reset_print_state();

    char field[MENU_SELECTION_SIZE] = "";
    int key = read_menu_selection(field);
    if (key == KEY_CODE_ESC || field[0] == 'Q') return 0;
    if (field[0] == 'S') run_setup();
    int code = run_item(menu_item_number(field));
    if (code != 0) return code;
  }
}

}  // namespace

int run_utilities(int argc, char** argv) {
  hide_cursor();
  load_configuration();
  if (argc == 2 && std::strcmp(argv[1], "BRANCH") == 0) run_branch_second_phase();
  int code = run_menu_loop();
  release_name_cache();
  release_family_links();
  return code;
}
