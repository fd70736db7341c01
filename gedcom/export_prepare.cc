// Export phase 1: the dialog and its checks.
//
// The form offers the current tree and "<tree>.GED"; the user may name any
// tree and any new file. A tree that does not exist and a GEDCOM file that
// does are refused with a message and the form comes back with the
// defaults; ESC, or an empty name, ends the export. Once both names pass,
// the tree becomes the current one and the temporary files are written
// (export_temp_files.cc).
#include "gedcom/export_prepare.h"

#include <cstdio>
#include <string>

#include "gedcom/gedcom_file_list.h"
#include "gedcom/import_gedcom.h"
#include "shared/console/line_editor.h"
#include "shared/console/prompt_form.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/trees.h"

namespace {

constexpr const char* kTitle =
    "\nCreate a GEDCOM file from Kinfolio data files\n"
    "\n\n\n\n\n\n\n\n\n\n\n\n\n";

// Both names the form asks for: 31 characters.
constexpr int kNameSize = 32;

// Blanks, control characters and characters above 127 become "_".
void clean_gedcom_file_name(char* name) {
  for (char* p = name; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c <= ' ' || c > 127) *p = '_';
  }
}

bool can_open(const char* name) {
  DosFile* file = dos_open(name, "r");
  if (file == nullptr) return false;
  dos_close(file);
  return true;
}

}  // namespace

int prepare_gedcom_export() {
  char base[kNameSize];
  char gedcom[kNameSize];
  char first_listed[kNameSize];  // the listing's default for the import; not used here
  bool clear_first = true;
  for (;;) {
    if (clear_first) clear_screen();
    clear_first = true;
    cursor_home();
    console_printf("\n\n\n\n");
    list_existing_trees();
    console_printf("\n");
    list_gedcom_files(first_listed, sizeof first_listed);

    std::snprintf(base, sizeof base, "%s", base_name);
    std::snprintf(gedcom, sizeof gedcom, "%s", (std::string(base_name) + ".GED").c_str());
    const bool was_upper = set_upper_case_input(true);
    const int key = run_prompt_form(kTitle, {{"        KINFOLIO base file name: ", base, kNameSize, "", nullptr, 0},
                                             {"        Name of GEDCOM FILE: ", gedcom, kNameSize, "", nullptr, 0}});
    set_upper_case_input(was_upper);
    if (key != 0) {
      clear_screen();
      return -1;
    }

    clean_base_name(base);
    if (base[0] == '\0') {
      clear_screen();
      return -1;
    }
    char names_file[kNameSize + 4];
    std::snprintf(names_file, sizeof names_file, "%s.NAM", base);
    if (!can_open(names_file)) {
      clear_screen();
      console_printf("\n\n\tCannot find Kinfolio data files\n");
      pause_for_enter();
      continue;
    }
    if (gedcom[0] == '\0') {
      clear_screen();
      return -1;
    }
    clean_gedcom_file_name(gedcom);
    if (can_open(gedcom)) {
      clear_screen();
      console_printf("\n\nCannot over-write GEDCOM file\n\n");
      pause_for_enter();
      continue;
    }

    clear_screen();
    set_base_name(base);
    derive_data_file_names();
    show_text("\n\nCreating temporary files...\n\n");
    // GEDCOM.TMP that cannot be opened: the form again, over this screen.
    if (write_export_temp_files(gedcom) != 0) {
      clear_first = false;
      continue;
    }
    save_configuration();
    return 0;
  }
}
