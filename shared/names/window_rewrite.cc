// Rewriting data files from one of KNFADDR's windows.
//
// The safe rewrite tells the user what went wrong: the alert box names a file
// it cannot read or write, and the disk-space guard writes its refusal at the
// cursor, which inside a window lands on the window's cells. Here the screen
// is kept before the rewrite and put back after a refusal, which is then
// shown in the alert box instead, naming the file that did not fit; a failure
// for any other reason never claims that the disk is full.
#include "shared/names/window_rewrite.h"

#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/disk_guard.h"

int rewrite_from_window(const char* title, std::vector<RewriteStep>& steps) {
  static unsigned char screen[SCREEN_COLUMNS * SCREEN_ROWS * 2];
  save_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, screen);
  int column = where_x();
  int row = where_y();
  unsigned char attribute = text_attribute;
  if (rewrite_data_files(steps) == 0) return 0;
  restore_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, screen);
  set_text_attribute(attribute);
  goto_xy(column, row);
  for (const RewriteStep& step : steps) {
    if (!step.options.quiet && check_disk_space(step.target, true) != 0) {
      alert_box(title, step.target, "NO ROOM FOR A TEMPORARY FILE", "PRESS ENTER TO CONTINUE ", 1);
      break;
    }
  }
  return -1;
}

int rewrite_from_window(const char* title, const char* target, const char* temporary_name,
                        const std::function<int(DosFile* in, DosFile* out)>& filter,
                        RewriteOptions options) {
  std::vector<RewriteStep> steps{{target, temporary_name, filter, options}};
  return rewrite_from_window(title, steps);
}
