// The listing of *.GED files beside the current tree (see gedcom_file_list.h).
#include "gedcom/gedcom_file_list.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
  if (!files.empty()) std::snprintf(first_file, static_cast<size_t>(size), "%s", files[0].c_str());
  for (size_t i = 0; i < files.size(); ++i) {
    console_printf("%-12s", files[i].c_str());
    if ((i + 1) % 5 == 0) console_write("\n\t");
  }
}
