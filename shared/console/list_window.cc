// The frame and the bar keys of the suite's list windows (the family
// window, UNDO CHANGES): one look and one feel for every list.
#include "shared/console/list_window.h"

#include <algorithm>
#include <cstring>

#include "shared/console/screen.h"

void draw_list_frame(int left, int top, int right, int bottom, unsigned char attr, const char* title) {
  const unsigned char mapped = map_attribute(attr);
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      unsigned char ch = ' ';
      if (column == left || column == right) ch = 0xDB;
      else if (row == top) ch = 0xDF;
      else if (row == bottom) ch = 0xDC;
      put_cell(column, row, ch, mapped);
    }
  }
  set_text_attribute(mapped);
  goto_xy((left + right + 1 - static_cast<int>(std::strlen(title))) / 2, top);
  console_write(title);
}

bool move_list_bar(int key, int* selected, int last, int page) {
  switch (key) {
    case KEY_CODE_UP: *selected -= 1; break;
    case KEY_CODE_DOWN: *selected += 1; break;
    case KEY_CODE_PGUP: *selected -= page; break;
    case KEY_CODE_PGDN: *selected += page; break;
    case KEY_CODE_HOME: *selected = 0; break;
    case KEY_CODE_END: *selected = last; break;
    default: return false;
  }
  *selected = std::clamp(*selected, 0, std::max(0, last));
  return true;
}
