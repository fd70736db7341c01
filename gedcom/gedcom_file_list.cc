// The listing of *.GED files beside the current tree (see gedcom_file_list.h).
#include "gedcom/gedcom_file_list.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gedcom/gedcom_file_name.h"
#include "shared/console/screen.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"

void list_gedcom_files(char* first_file, int size) {
  // The path is base_name up to its last "\", ":" or "/" after the first character.
  char name[34];
  std::snprintf(name, sizeof name, "%s", base_name);
  int length = static_cast<int>(std::strlen(name));
  std::string path;
  for (int i = length - 1; i >= 1; --i) {
    if (name[i] == '\\' || name[i] == ':' || name[i] == '/') {
      path.assign(name, static_cast<size_t>(i) + 1);
      break;
    }
  }
  console_write("\n    Existing GEDCOM files");
  if (!path.empty()) console_printf(" in path '%s'", path.c_str());
  console_write("...\n\n\t");
  const std::vector<std::string> files = dos_find_files((path + "*.GED").c_str());
  if (!files.empty()) std::snprintf(first_file, static_cast<size_t>(size), "%s", gedcom_shown_name(files[0]).c_str());
  // Columns of 12 from the tab stop, five to a row; a name of 12 characters
  // or more takes as many columns as it needs with a blank after it, on a
  // new row when the rest of this one cannot hold it.
  constexpr int kColumn = 12;
  constexpr int kRowWidth = 5 * kColumn;
  int used = 0;
  for (const std::string& file : files) {
    const std::string shown = gedcom_shown_name(file);
    const int width = (static_cast<int>(shown.size()) / kColumn + 1) * kColumn;
    if (used > 0 && used + width > kRowWidth) {
      console_write("\n\t");
      used = 0;
    }
    used += width;
    // A name wider than the row goes without blanks, so that they do not
    // run on past the screen's edge.
    console_printf("%-*s", used > kRowWidth ? 0 : width, shown.c_str());
    if (used >= kRowWidth) {
      console_write("\n\t");
      used = 0;
    }
  }
}
