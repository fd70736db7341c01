// Export phase 1: the dialog and its checks.
//
// The form offers the current tree and a GEDCOM file name that is free
// ("<tree>.GED", or "<tree>-1.GED", ...); the user may name any tree and
// any new file, a path of up to 255 characters in its own case. A tree that does not exist and a GEDCOM file that
// does are refused with a message and the form comes back with the
// defaults; ESC, or an empty name, ends the export. Once both names pass,
// the tree becomes the current one and the temporary files are written
// (export_temp_files.cc).
#include "gedcom/export_prepare.h"

#include <cstdio>
#include <string>

#include "gedcom/gedcom_file_list.h"
#include "gedcom/gedcom_file_name.h"
#include "gedcom/import_gedcom.h"
#include "shared/console/line_editor.h"
#include "shared/console/prompt_form.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/trees.h"

namespace {

// The form starts at row 15: the GEDCOM file name's field runs over four
// rows, and the question must stay on the screen's last rows.
constexpr const char* kTitle =
    "\nCreate a GEDCOM file from Kinfolio data files\n"
    "\n\n\n\n\n\n\n\n\n\n";

// The base name the form asks for: 31 characters.
constexpr int kNameSize = 32;

// The folder of a host path ("/" for a file at the root).
std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == 0 ? "/" : path.substr(0, slash);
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
  char gedcom[GEDCOM_NAME_SIZE];
  char first_listed[GEDCOM_NAME_SIZE];  // the listing's default for the import; not used here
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
    std::snprintf(gedcom, sizeof gedcom, "%s", gedcom_shown_name(suggested_gedcom_name(base_name)).c_str());
    const bool was_upper = set_upper_case_input(true);
    const int key =
        run_prompt_form(kTitle, {{"        KINFOLIO base file name: ", base, kNameSize, "", nullptr, 0},
                                 {"        Name of GEDCOM FILE: ", gedcom, GEDCOM_NAME_SIZE, "", nullptr, 0, true}});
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
    const std::string host = gedcom_host_name(gedcom);
    if (host.empty()) {
      clear_screen();
      return -1;
    }
    // A folder named is taken as spelled: one that is not there is said so
    // now, rather than when the file is written.
    if (gedcom_name_has_folder(host) && !dos_exists_as_spelled(folder_of(host).c_str())) {
      complain_cannot_open(gedcom_shown_name(folder_of(host)).c_str());
      continue;
    }
    // A file that differs only in case counts too: it is never written over.
    if (can_open(host.c_str())) {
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
    if (write_export_temp_files(host.c_str()) != 0) {
      clear_first = false;
      continue;
    }
    save_configuration();
    return 0;
  }
}
