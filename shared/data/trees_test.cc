// The list of existing trees: the "*.NAM" files beside the current tree.
#include "shared/data/trees.h"

#include <filesystem>
#include <string>
#include <vector>

#include "shared/data/configuration.h"
#include "shared/data/test_scratch.h"

namespace {

using TreesTest = ScratchTest;

TEST_F(TreesTest, NamesOfTheNameListFilesInTheBaseDirectory) {
  std::filesystem::create_directory("Trees");
  // "SMITH.GEN" must be left out, while the mixed-case ".nam" and ".Nam" files must be listed;
  // each name keeps its file's spelling with only the extension cut off.
  for (const char* name : {"SMITH.NAM", "jones.nam", "SMITH.GEN", "Trees/FAMILY.NAM", "Trees/b.Nam"}) {
    put(name, "");
  }
  struct Case {
    const char* base;
    std::vector<std::string> names;
  } cases[] = {
      {"SAMPLE10", {"SMITH", "jones"}},
      {"C:SAMPLE10", {"SMITH", "jones"}},
      {"TREES\\SAMPLE10", {"FAMILY", "b"}},
      {"C:trees/x", {"FAMILY", "b"}},
      {"NONE\\X", {}},
  };
  // "TREES\\" must find the folder "Trees" whatever its case, and a folder that does not exist,
  // like "NONE\\", must give an empty list.
  for (const Case& c : cases) {
    set_base_name(c.base);
    EXPECT_EQ(existing_tree_names(), c.names) << c.base;
  }
}

}  // namespace
