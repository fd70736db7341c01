// The names of the GEDCOM dialogs and the list of existing GEDCOM files.
//
// A typed name becomes a DOS file name by turning every character that DOS
// would refuse (blanks, control characters, the bytes above 127) into "_";
// a base name is a name without extension, so it ends at its first dot. The
// listing looks for *.GED in the directory part of the current base name
// (everything up to its last "\", ":" or "/").
#include "gedcom/gedcom_files.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shared/console/screen.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"

char gedcom_file_name[GEDCOM_NAME_SIZE] = "";

namespace {

// How much of the base name the path search looks at, and where it stops
// (a separator in the first character is a root, not a path of its own).
constexpr size_t kPathSearchLength = 33;
constexpr int kFilesPerLine = 5;

void replace_unsafe(char* name) {
  for (char* p = name; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c <= ' ' || c > 127) *p = '_';
  }
}

}  // namespace

void clean_base_name(char* name) {
  replace_unsafe(name);
  char* dot = std::strchr(name, '.');
  if (dot != nullptr) *dot = '\0';
}

void clean_gedcom_file_name(char* name) { replace_unsafe(name); }

void list_gedcom_files() {
  std::string base(base_name, strnlen(base_name, kPathSearchLength));
  std::string path;
  for (size_t i = base.size(); i-- > 1;) {
    if (base[i] == '\\' || base[i] == ':' || base[i] == '/') {
      path = base.substr(0, i + 1);
      break;
    }
  }
  console_printf("\n    Existing GEDCOM files");
  if (!path.empty()) console_printf(" in path '%s'", path.c_str());
  console_printf("...\n\n\t");
  std::vector<std::string> found = dos_find_files((path + "*.GED").c_str());
  if (!found.empty()) {
    std::snprintf(gedcom_file_name, sizeof gedcom_file_name, "%s", found[0].c_str());
  }
  int count = 0;
  for (const std::string& name : found) {
    console_printf("%-12s", name.c_str());
    if (++count % kFilesPerLine == 0) console_printf("\n\t");
  }
}
