// The UNDO CHANGES window (main menu item 7).
//
// A list over the menu, in the look of the suite's other lists: every
// change kept in the current tree's history, newest first, with its time
// and what the user did. The bar starts on the newest. Up, Down, PgUp,
// PgDn, Home and End move it; ENTER on a row asks "UNDO n CHANGES?" (n:
// that row and every newer one; the answer N to begin with), and Y with
// ENTER puts the tree back as it was before that change. The undo is a
// change of its own, so the list, read again, shows it on top, where the
// bar goes. F1 shows the help, ESC goes back to the menu. The history is
// the tree's, on disk, so the list is there after the suite was left and
// started again.
#include "menu/undo_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "shared/console/line_editor.h"
#include "shared/console/list_window.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/history_store.h"
#include "shared/data/history_undo.h"

namespace {

constexpr int kLeft = 5;
constexpr int kTop = 3;
constexpr int kRight = 76;
constexpr int kBottom = 22;
constexpr int kFirstRow = 6;
constexpr int kRows = 14;
constexpr int kTextWidth = kRight - kLeft - 3;  // between the side blocks, a blank each side
constexpr unsigned char kFrameAttr = 0x1F;
constexpr unsigned char kBarAttr = 0x70;

void write_line(int row, const char* text, unsigned char attr) {
  set_text_attribute(map_attribute(attr));
  goto_xy(kLeft + 2, row);
  console_printf("%-*.*s", kTextWidth, kTextWidth, text);
}

void draw_frame() {
  char title[CONFIG_TEXT_SIZE + 24];
  std::snprintf(title, sizeof title, " UNDO CHANGES: %s ", base_name);
  draw_list_frame(kLeft, kTop, kRight, kBottom, kFrameAttr, title);
  write_line(kTop + 1, " NEWEST FIRST: ENTER UNDOES THE CHANGE AND ALL ABOVE IT", kFrameAttr);
  write_line(kTop + 2, " TIME              CHANGE", kFrameAttr);
  write_line(kBottom - 1, " ENTER: undo    F1: help    ESC: back", kFrameAttr);
}

void draw_list(const std::vector<UndoRow>& rows, int top, int selected) {
  for (int k = 0; k < kRows; ++k) {
    const int i = top + k;
    char text[128] = "";
    if (i < static_cast<int>(rows.size())) {
      std::snprintf(text, sizeof text, " %-16s  %s", rows[i].time.c_str(), rows[i].description.c_str());
    } else if (i == 0) {
      std::snprintf(text, sizeof text, " NO CHANGES KEPT FOR THIS TREE");
    }
    write_line(kFirstRow + k, text, i == selected && !rows.empty() ? kBarAttr : kFrameAttr);
  }
  goto_xy(kLeft + 2, kFirstRow + (rows.empty() ? 0 : selected - top));
}

// Asks "UNDO n CHANGES?"; true for Y.
bool confirm_undo(int count, const UndoRow& oldest) {
  char question[32];
  std::snprintf(question, sizeof question, "UNDO %d CHANGES?", count);
  char back_to[64];
  std::snprintf(back_to, sizeof back_to, "BACK TO BEFORE %s:", oldest.time.c_str());
  char answer[2] = "N";
  const bool was_upper = set_upper_case_input(true);
  const int key = prompt_box(question, back_to, oldest.description.c_str(), answer, 2);
  set_upper_case_input(was_upper);
  return key != KEY_CODE_ESC && answer[0] == 'Y';
}

}  // namespace

std::vector<UndoRow> undo_rows(const char* base) {
  std::vector<UndoRow> rows;
  for (const HistoryChange& change : read_history(base)) {
    rows.push_back({change.time.substr(0, 16), change.description});
  }
  std::reverse(rows.begin(), rows.end());
  return rows;
}

void run_undo_window() {
  static unsigned char under[(kRight - kLeft + 1) * (kBottom - kTop + 1) * 2];
  save_image(kLeft, kTop, kRight, kBottom, under);
  const int saved_column = where_x();
  const int saved_row = where_y();
  const unsigned char saved_attribute = text_attribute;

  std::vector<UndoRow> rows = undo_rows(base_name);
  int selected = 0;
  int top = 0;
  draw_frame();
  for (bool open = true; open;) {
    if (selected < top) top = selected;
    if (selected >= top + kRows) top = selected - kRows + 1;
    draw_list(rows, top, selected);
    const int key = read_key();
    if (move_list_bar(key, &selected, static_cast<int>(rows.size()) - 1, kRows)) continue;
    switch (key) {
      case KEY_CODE_ESC:
        open = false;
        break;
      case KEY_CODE_F1:
        show_help("UNDO.HLP");
        break;
      case KEY_CODE_ENTER:
        if (rows.empty() || !confirm_undo(selected + 1, rows[selected])) break;
        status_box("UNDOING CHANGES", "", "", "");
        undo_changes(base_name, selected + 1);
        status_box("", "", "", "");
        rows = undo_rows(base_name);
        selected = 0;
        top = 0;
        break;
      default:
        break;
    }
  }
  restore_image(kLeft, kTop, kRight, kBottom, under);
  set_text_attribute(saved_attribute);
  goto_xy(saved_column, saved_row);
}
