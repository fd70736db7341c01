// Base names typed into the tree dialogs.
#include "utilities/tree_names.h"

#include <cstdio>

void clean_tree_name(char* name) {
  for (char* p = name; *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // The name ends at its first dot, so "TREE.NAM" becomes "TREE".
    if (c == '.') {
      *p = '\0';
      return;
    }
    if (c <= ' ' || c > 127) *p = '_';
  }
}

char* tree_file_name(char* buffer, int size, const char* base, const char* extension) {
  // A result longer than size - 1 characters is cut short, but still ends in a NUL when size is
  // positive.
  std::snprintf(buffer, static_cast<size_t>(size), "%s%s", base, extension);
  return buffer;
}
