// Pop-up windows drawn over whatever is on the screen. A window saves the
// cells it covers, draws its stored image (so it follows the monochrome
// mapping), writes its centred lines into itself in the image's colours, and
// puts the saved cells back when it goes. The status box is the exception:
// it stays up after the call, and its one saved copy lets a later call remove
// it. The alert and prompt boxes can be pushed around with the arrow keys;
// where the user left them is where they appear next, for the whole run.
#include "shared/console/windows.h"

#include <cstdio>
#include <cstring>

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/window_images.h"

namespace {

constexpr int STATUS_LEFT = 16;
constexpr int STATUS_TOP = 9;
constexpr int ALERT_FIRST_LEFT = 16;
constexpr int ALERT_FIRST_TOP = 17;
constexpr int PROMPT_FIRST_LEFT = 16;
constexpr int PROMPT_FIRST_TOP = 9;

// Widest line a box holds between its frames.
constexpr int STATUS_LINE_MAX = 44;
constexpr int PROMPT_LINE_MAX = 46;

struct BoxPosition {
  int left;
  int top;
};

BoxPosition alert_position = {ALERT_FIRST_LEFT, ALERT_FIRST_TOP};    // where the next alert goes
BoxPosition prompt_position = {PROMPT_FIRST_LEFT, PROMPT_FIRST_TOP};  // where the next prompt goes

using BoxCells = unsigned char[BOX_WIDTH * BOX_HEIGHT * 2];
BoxCells status_saved;            // cells under the last status box shown
bool status_saved_ready = false;  // false until status_saved has been filled once

int box_right(const BoxPosition& box) { return box.left + BOX_WIDTH - 1; }
int box_bottom(const BoxPosition& box) { return box.top + BOX_HEIGHT - 1; }

void save_box(const BoxPosition& box, unsigned char* cells) {
  save_image(box.left, box.top, box_right(box), box_bottom(box), cells);
}

void restore_box(const BoxPosition& box, const unsigned char* cells) {
  restore_image(box.left, box.top, box_right(box), box_bottom(box), cells);
}

void draw_box(const BoxPosition& box, const unsigned char* image) {
  put_image(box.left, box.top, box_right(box), box_bottom(box), image);
}

// Writes `line` centred by padding: (width - L) / 2 blanks from `column`.
// A line wider than the box is cut, so the frame and the cells beyond the
// box stay untouched.
void write_centred(int column, int row, int width, const char* line) {
  const char* text = line != nullptr ? line : "";
  const int length = static_cast<int>(strnlen(text, static_cast<size_t>(width)));
  goto_xy(column, row);
  console_printf("%*s%.*s", (width - length) / 2, "", length, text);
}

// Moves a box one cell for an arrow key, as far as the screen allows.
// Returns true when the key was an arrow (whether or not the box moved).
bool move_box(BoxPosition& box, int key) {
  switch (key) {
    case KEY_CODE_UP:
      if (box.top > 1) --box.top;
      return true;
    case KEY_CODE_DOWN:
      if (box.top + BOX_HEIGHT - 1 < SCREEN_ROWS) ++box.top;
      return true;
    case KEY_CODE_LEFT:
      if (box.left > 1) --box.left;
      return true;
    case KEY_CODE_RIGHT:
      if (box.left + BOX_WIDTH - 1 < SCREEN_COLUMNS) ++box.left;
      return true;
    default:
      return false;
  }
}

}  // namespace

void reset_window_positions() {
  alert_position = {ALERT_FIRST_LEFT, ALERT_FIRST_TOP};
  prompt_position = {PROMPT_FIRST_LEFT, PROMPT_FIRST_TOP};
  status_saved_ready = false;
}

int pause_for_enter(const char* help_file) {
  console_putc('\n');
  for (;;) {
    clear_to_end_of_line();
    show_text("        Press <ENTER> to continue ");
    char answer[2] = "";
    const int key = edit_field(answer, 2);
    if (key != KEY_CODE_F1 || help_file == nullptr) return key;
    show_help(help_file);
    console_putc('\r');
  }
}

void complain_about_file(const char* what, const char* name) {
  alert_box(what, name, "", "PRESS ENTER TO CONTINUE ", 1);
}

void complain_cannot_open(const char* name) { complain_about_file("CANNOT OPEN:", name); }

DosFile* open_or_complain(const char* name, const char* mode) {
  DosFile* file = dos_open(name, mode);
  if (file == nullptr) complain_cannot_open(name);
  return file;
}

void status_box(const char* line1, const char* line2, const char* line3, const char* line4) {
  const BoxPosition box = {STATUS_LEFT, STATUS_TOP};
  const char* lines[4] = {line1, line2, line3, line4};
  bool all_empty = true;
  for (const char* line : lines) {
    if (line != nullptr && line[0] != '\0') all_empty = false;
  }
  if (all_empty) {
    // Nothing shown yet: the saved area is what an empty screen holds.
    if (!status_saved_ready) {
      for (size_t i = 0; i < sizeof status_saved; i += 2) {
        status_saved[i] = ' ';
        status_saved[i + 1] = 0x07;
      }
    }
    restore_box(box, status_saved);
    return;
  }
  save_box(box, status_saved);
  status_saved_ready = true;
  draw_box(box, status_box_image());
  for (int i = 0; i < 4; ++i) write_centred(box.left + 3, box.top + 1 + i, STATUS_LINE_MAX, lines[i]);
}

void notice_box(const char* line1, const char* line2, const char* line3, const char* line4) {
  const char* lines[4] = {line1, line2, line3, line4};
  const BoxPosition box = {STATUS_LEFT, STATUS_TOP};
  BoxCells saved;
  save_box(box, saved);
  draw_box(box, status_box_image());
  for (int i = 0; i < 4; ++i) write_centred(box.left + 3, box.top + 1 + i, STATUS_LINE_MAX, lines[i]);
  wait_seconds(3);
  restore_box(box, saved);
}

void notice_removed(const char* what, const char* which, const char* more) {
  notice_box(what, which, more, "UNDO CHANGES (MAIN MENU 7) BRINGS IT BACK");
}

void alert_for_a_moment(const char* line1, const char* line2) { alert_box(line1, line2, "", "", 0); }

int alert_box(const char* line1, const char* line2, const char* line3, const char* line4, int mode) {
  const char* lines[4] = {line1, line2, line3, line4};
  sound_bell();
  for (;;) {
    BoxCells saved;
    const BoxPosition box = alert_position;
    save_box(box, saved);
    draw_box(box, alert_box_image());
    for (int i = 0; i < 4; ++i) write_centred(box.left + 3, box.top + 1 + i, STATUS_LINE_MAX, lines[i]);
    if (mode != 1) {
      // Mode 0 (and any value callers do not use) shows the message for a while.
      wait_seconds(3);
      restore_box(box, saved);
      return 0;
    }
    char answer[2] = "";
    const int key = edit_field(answer, 2);  // the cursor stands after line 4
    restore_box(box, saved);
    if (!move_box(alert_position, key)) return static_cast<unsigned char>(answer[0]);
  }
}

int prompt_box(const char* line1, const char* line2, const char* line3, char* answer, int size) {
  const char* lines[3] = {line1, line2, line3};
  for (;;) {
    BoxCells saved;
    const BoxPosition box = prompt_position;
    save_box(box, saved);
    draw_box(box, prompt_box_image());
    for (int i = 0; i < 3; ++i) write_centred(box.left + 2, box.top + 1 + i, PROMPT_LINE_MAX, lines[i]);
    const int pad = size < PROMPT_LINE_MAX ? (PROMPT_LINE_MAX - size) / 2 : 0;
    goto_xy(box.left + 2 + pad, box.top + 4);
    const int key = edit_field(answer, size);
    restore_box(box, saved);
    if (!move_box(prompt_position, key)) return key;
  }
}

void show_name_and_number(const char* name, const char* number) {
  char line[96];
  snprintf(line, sizeof line, "%-31s #%-5s", name, number);
  const int column = where_x();
  const int row = where_y();
  int start = column - static_cast<int>(strlen(line)) / 2;
  if (start < 1) start = 1;
  goto_xy(start, row);
  // Kept to the row: a progress line must not wrap or scroll the screen.
  console_printf("%.*s", SCREEN_COLUMNS - start, line);
  goto_xy(column, row);
}

void function_key_bar(const char* label1, const char* label2, const char* label3,
                      const char* label4, const char* label5, const char* label6,
                      const char* label7, const char* label8, const char* label9,
                      const char* label10) {
  const char* labels[10] = {label1, label2, label3, label4, label5,
                            label6, label7, label8, label9, label10};
  int column = 2;  // both rows advance together: each key's cells line up
  for (int key = 0; key < 10; ++key) {
    const char* label = labels[key] != nullptr ? labels[key] : "";
    const unsigned char attr = label[0] != '\0' ? 0x70 : 0x7F;
    char name[16];
    char text[16];
    if (key == 0) {
      snprintf(name, sizeof name, "F%-6d", key + 1);
      snprintf(text, sizeof text, "%-6.6s ", label);
    } else if (key < 9) {
      snprintf(name, sizeof name, "\xB3" "F%-6d", key + 1);
      snprintf(text, sizeof text, "\xB3%-6.6s ", label);
    } else {
      snprintf(name, sizeof name, "\xB3" "F%-5d", key + 1);
      snprintf(text, sizeof text, "\xB3%-6.6s", label);
    }
    const int width = static_cast<int>(strlen(name));
    for (int i = 0; i < width; ++i) {
      put_cell(column + i, 24, static_cast<unsigned char>(name[i]), attr);
      put_cell(column + i, 25, static_cast<unsigned char>(text[i]), attr);
    }
    column += width;
  }
}
