// The trees beside the current one: every "*.NAM" file in the directory of
// the current base name names a tree.
#include "shared/data/trees.h"

#include <string>

#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"

bool first_start_without_tree() {
  return !dos_exists(configuration_file_name()) && existing_tree_names().empty();
}

std::vector<std::string> existing_tree_names() {
  std::string base = base_name;
  size_t cut = base.find_last_of("\\:/");
  std::string directory = cut == std::string::npos ? "" : base.substr(0, cut + 1);
  std::vector<std::string> names = dos_find_files((directory + "*.NAM").c_str());
  for (std::string& name : names) {
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
  }
  return names;
}
