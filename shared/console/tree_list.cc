// The list of existing trees, drawn on the top rows of the setup screen and
// of the dialogs that ask for a tree: a heading on row 3, then the names six
// to a row from row 5. Only rows 5 to 8 are free on those screens (the setup
// form starts at row 9), so a longer list shows what fits and ends with
// "..." rather than writing over the fields below it.
#include <cstdio>
#include <string>
#include <vector>

#include "shared/console/screen.h"
#include "shared/data/trees.h"

namespace {

constexpr int HEADING_COLUMN = 11;
constexpr int HEADING_ROW = 3;
constexpr int LIST_COLUMN = 12;
constexpr int FIRST_LIST_ROW = 5;
constexpr int LAST_LIST_ROW = 8;
constexpr int NAMES_PER_ROW = 6;
constexpr int NAME_WIDTH = 10;
constexpr int ROOM = (LAST_LIST_ROW - FIRST_LIST_ROW + 1) * NAMES_PER_ROW;

}  // namespace

int list_existing_trees() {
  set_text_attribute(monochrome_display() ? 0x07 : 0x1F);
  goto_xy(HEADING_COLUMN, HEADING_ROW);
  console_write("Existing KINFOLIO data files...");

  const std::vector<std::string> names = existing_tree_names();
  if (names.empty()) return FIRST_LIST_ROW;

  const int count = static_cast<int>(names.size());
  // With too many names the last place of the list says there are more.
  const int shown = count <= ROOM ? count : ROOM - 1;
  int row = FIRST_LIST_ROW;
  for (int i = 0; i < shown; ++i) {
    if (i % NAMES_PER_ROW == 0) {
      row = FIRST_LIST_ROW + i / NAMES_PER_ROW;
      goto_xy(LIST_COLUMN, row);
    }
    // Cut to the column, so that a long file name cannot push the rest out.
    console_printf("%-*.*s", NAME_WIDTH, NAME_WIDTH, names[static_cast<size_t>(i)].c_str());
  }
  if (shown < count) console_printf("%-*s", NAME_WIDTH, "...");
  return row + 1;
}
