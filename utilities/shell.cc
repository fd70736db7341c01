// KNFUTIL's entry, menu loop and exit codes.
//
// Started bare, the program shows its menu; started with "BRANCH" it first
// finishes a branch split and clears away the split's temporary files. Items
// 5, 6, 11 and 12 end the program at once with a follow-up code that asks the
// calling menu program for another job; Q or ESC end it with 0.
#include "utilities/shell.h"

#include <cstring>

#include "shared/console/menu_runner.h"
#include "shared/console/screen.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/data/tree_lock.h"
#include "shared/report/output_device.h"
#include "shared/search/data_search.h"
#include "utilities/biography_export.h"
#include "utilities/biography_import.h"
#include "utilities/combine.h"
#include "utilities/date_conversion.h"
#include "utilities/menu_screen.h"
#include "utilities/name_conversion.h"
#include "utilities/relationship_finder.h"
#include "utilities/sex_flags.h"
#include "utilities/split_branch.h"

const char* const branch_temp_files[7] = {
    "NAME.TMP", "BIO.TMP", "GEN.TMP", "REF.TMP", "NAMES.TMP", "NAME1.TMP", "ADR.TMP",
};

namespace {

// The second phase of the branch split; whatever it returns, its temporary
// files are deleted afterwards.
void run_branch_second_phase() {
  split_branch_second_phase();
  for (const char* name : branch_temp_files) dos_remove(name);
}

// Menu items; each returns 0 to come back to the menu, or a follow-up code.
int combine_item() {
  combine_files();
  return 0;
}
int split_item() { return split_branch_first_phase() == 0 ? 102 : 0; }
int search_files() {
  search_data_files();
  return 0;
}
int relationship_item() {
  clear_screen();
  find_relationships();
  return 0;
}
int import_gedcom_file() { return 105; }
int export_gedcom_file() { return 106; }
int update_birth_dates() { return 111; }
int redundant_entries() { return 112; }
// The tree jobs that stay in the program and come back to the menu.
template <void (*job)()>
int stay(void) {
  job();
  return 0;
}

// One row per menu item: number, action, what follows it.
constexpr MenuItem kItems[] = {
    {1, combine_item, MenuAfter::kClearAndHome},
    {2, split_item, MenuAfter::kClearAndHome},
    {3, search_files, MenuAfter::kClearAndHome},
    {4, relationship_item, MenuAfter::kClearAndHome},
    {5, import_gedcom_file, MenuAfter::kHome},
    {6, export_gedcom_file, MenuAfter::kHome},
    {7, stay<convert_dates>, MenuAfter::kHome},
    {8, stay<convert_names>, MenuAfter::kHome},
    {9, stay<export_biographies>, MenuAfter::kHome},
    {10, stay<import_biographies>, MenuAfter::kHome},
    {13, stay<update_sex_flags>, MenuAfter::kHome},
    {11, update_birth_dates, MenuAfter::kHome},
    {12, redundant_entries, MenuAfter::kHome},
    {0, nullptr, MenuAfter::kHome},
};

// The name list may have changed under an item: look it up afresh. The data
// search relies on the print state being reset each round.
void before_drawing() { release_name_cache(); }
void after_drawing() {
  reset_print_state();
  // The tree's lock, taken over the menu so that a "READ ONLY" notice
  // shows there; setup may make another tree the current one.
  follow_current_tree();
}

constexpr MenuDefinition kMenu = {
    utilities_menu_image, before_drawing, after_drawing, kItems, MenuAfter::kHome, nullptr,
};

}  // namespace

int run_utilities(int argc, char** argv) {
  hide_cursor();
  load_configuration();
  if (argc == 2 && std::strcmp(argv[1], "BRANCH") == 0) run_branch_second_phase();
  int code = run_menu(kMenu);
  release_name_cache();
  release_family_links();
  return code;
}
