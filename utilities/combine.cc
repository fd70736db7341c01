// The combine dialog: which two trees are merged into which new one.
//
// The form asks for the two sources (the second preset to the current tree,
// whose persons are the ones renumbered) and the destination, all typed in
// upper case. Names that cannot work are refused one by one, with a line
// under the form and the offending name emptied, and the form is asked again.
// Sources whose renumbered person numbers would pass 65,535 are refused
// before anything is written: person numbers are 16-bit throughout the suite.
// The merge writes the new tree aside and puts it in place only when it is
// complete, so a combine that stops leaves no file behind.
#include "utilities/combine.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "shared/console/line_editor.h"
#include "shared/console/prompt_form.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/data/tree_change.h"
#include "shared/data/trees.h"
#include "utilities/tree_names.h"

namespace {

constexpr int kNameSize = 32;  // 31 characters
constexpr unsigned long kLargestPersonNumber = 65535;

bool same_name(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// Can the name list of tree `base` be read?
bool name_list_opens(const char* base) {
  char name[DATA_FILE_NAME_SIZE + 8];
  DosFile* file = dos_open(tree_file_name(name, sizeof name, base, ".NAM"), "r");
  if (file == nullptr) return false;
  dos_close(file);
  return true;
}

// Checks the names; returns true when the merge may start, false after
// refusing with a line on the console and emptying a name.
bool names_acceptable(char* source1, char* source2, char* destination) {
  if (same_name(source1, source2) || same_name(source1, destination) ||
      same_name(source2, destination)) {
    console_write("\n\n\tAll three names must be different   \n");
    if (same_name(source1, source2) || same_name(source1, destination)) source1[0] = '\0';
    if (same_name(source2, destination)) destination[0] = '\0';
    return false;
  }
  char name[DATA_FILE_NAME_SIZE + 8];
  if (dos_exists(tree_file_name(name, sizeof name, destination, ".NAM"))) {
    console_write("\n\n\tCannot over-write existing data file\n");
    destination[0] = '\0';
    return false;
  }
  if (!name_list_opens(source1)) {
    console_write("\n\n\tNo name list file                   \n");
    source1[0] = '\0';
    return false;
  }
  if (!name_list_opens(source2)) {
    console_write("\n\n\tNo name list file                   \n");
    source2[0] = '\0';
    return false;
  }
  return true;
}

// Runs the merge and, when it is complete, makes the destination the
// current tree. A merge that stopped has removed what it wrote.
void merge_and_adopt(const CombineNames& names, unsigned long offset) {
  TreeChange change(std::string("COMBINE ") + names.source1 + " AND " + names.source2 + " INTO " +
                    names.destination);
  NewTreeFiles files;
  if (combine_merge(names, offset, &files) != 0) {
    files.abandon();
    pause_for_enter();  // the reason stays readable before the menu returns
    return;
  }
  if (files.put_in_place() != 0) return;
  set_base_name(names.destination);
  save_configuration();
  release_name_cache();
  release_family_links();
}

}  // namespace

void combine_files() {
  char source1[kNameSize] = "";
  char source2[kNameSize];
  char destination[kNameSize] = "";
  std::snprintf(source2, sizeof source2, "%s", base_name);

  clear_screen();
  console_write("COMBINE TWO FILES\n");
  const std::string title(static_cast<size_t>(list_existing_trees() + 4), '\n');
  const std::vector<PromptSlot> slots = {
      {"        Source file #1 (no extension):   ", source1, kNameSize, nullptr, nullptr, 0},
      {"        Source file #2 (no extension):   ", source2, kNameSize, nullptr, nullptr, 0},
      {"        Destination file (no extension): ", destination, kNameSize, nullptr, nullptr, 0}};

  for (;;) {
    const bool was_upper = set_upper_case_input(true);
    const int key = run_prompt_form(title.c_str(), slots);
    set_upper_case_input(was_upper);
    if (key == KEY_CODE_ESC || source1[0] == '\0' || source2[0] == '\0' ||
        destination[0] == '\0') {
      return;
    }
    clean_tree_name(source1);
    clean_tree_name(source2);
    clean_tree_name(destination);
    // A name that was only an extension is asked for again.
    if (source1[0] == '\0' || source2[0] == '\0' || destination[0] == '\0') continue;
    if (!names_acceptable(source1, source2, destination)) continue;

    char name[DATA_FILE_NAME_SIZE + 8];
    const unsigned long offset = largest_name_number(tree_file_name(name, sizeof name, source1, ".NAM"));
    const unsigned long largest = largest_person_number(source2);
    if (largest > 0 && offset + largest > kLargestPersonNumber) {
      console_write("\n\n\tPerson numbers would pass 65,535    \n");
      source2[0] = '\0';
      continue;
    }
    merge_and_adopt({source1, source2, destination}, offset);
    return;
  }
}
