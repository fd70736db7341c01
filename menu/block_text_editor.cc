// The full-screen text window for a person's biography or references.
//
// The text is a list of lines of at most 78 characters, shown 21 at a time
// inside a frame; the cursor is a line and a column. Printable characters
// are typed in insert or overwrite mode (Ins switches, starting in the line
// editor's mode); "|" (the files' separator) and control characters are
// refused with the bell. A line that grows beyond 78 characters wraps as in
// a word processor: the word being typed (everything after the last blank
// that still fits) moves to a new line inserted below, and a word longer
// than a line is broken at the 78th character, so nothing typed is lost.
// Enter splits a line at the cursor, Backspace at the start of a line and
// Del at its end join two lines. F8 writes the text back as the person's
// one block and stays; ESC leaves, asking "Save changes?" first when the
// text differs from what was last loaded or saved.
#include "menu/block_text_editor.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "menu/block_text.h"
#include "menu/family_record_form.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/records.h"

namespace {

constexpr int kTextTop = 2;
constexpr int kTextRows = 21;
constexpr int kBottom = kTextTop + kTextRows;  // frame row 23
constexpr unsigned char kFrameAttr = 0x1F;
constexpr unsigned char kTextAttr = 0x1F;

struct TextWindow {
  std::vector<std::string> lines;
  std::vector<std::string> saved;  // as on disk
  int row = 0;                     // cursor line
  int column = 0;                  // cursor column, 0..78
  int top = 0;                     // first line shown
  bool insert = false;
};

int line_length(const TextWindow& w) { return static_cast<int>(w.lines[w.row].size()); }

void draw_frame(const char* title, const char* number, const char* name) {
  unsigned char attr = map_attribute(kFrameAttr);
  for (int row = 1; row <= kBottom; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      unsigned char ch = ' ';
      if (column == 1 || column == SCREEN_COLUMNS) ch = 0xDB;
      else if (row == 1) ch = 0xDF;
      else if (row == kBottom) ch = 0xDC;
      put_cell(column, row, ch, attr);
    }
  }
  char heading[SCREEN_COLUMNS + 1];
  std::snprintf(heading, sizeof heading, " %s OF %s (#%s) ", title, name, number);
  set_text_attribute(attr);
  goto_xy((SCREEN_COLUMNS - static_cast<int>(std::string(heading).size())) / 2 + 1, 1);
  console_write(heading);
  for (int row = kBottom + 1; row <= SCREEN_ROWS; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) put_cell(column, row, ' ', ATTR_CLEARED);
  }
  function_key_bar("", "", "", "", "", "", "", "SAVE", "", "");
}

void draw_text(TextWindow* w) {
  if (w->row < w->top) w->top = w->row;
  if (w->row >= w->top + kTextRows) w->top = w->row - kTextRows + 1;
  unsigned char attr = map_attribute(kTextAttr);
  for (int k = 0; k < kTextRows; ++k) {
    int i = w->top + k;
    const std::string empty;
    const std::string& line = i < static_cast<int>(w->lines.size()) ? w->lines[i] : empty;
    for (int c = 0; c < static_cast<int>(BLOCK_TEXT_WIDTH); ++c) {
      unsigned char ch = c < static_cast<int>(line.size()) ? static_cast<unsigned char>(line[c]) : ' ';
      put_cell(2 + c, kTextTop + k, ch, attr);
    }
  }
  goto_xy(2 + std::min(w->column, static_cast<int>(BLOCK_TEXT_WIDTH) - 1), kTextTop + w->row - w->top);
}

// Where a line one character too long is broken: after the last blank that
// leaves the first part within the width (the blank stays with it), or at
// the width when the line holds no such blank or only blanks before it.
size_t wrap_point(const std::string& line) {
  for (size_t at = BLOCK_TEXT_WIDTH; at > 0; --at) {
    if (line[at - 1] != ' ') continue;
    if (line.find_first_not_of(' ') < at - 1) return at;
    break;
  }
  return BLOCK_TEXT_WIDTH;
}

// Carries the end of the cursor line, grown one character beyond the
// width, to a new line below it; the cursor goes with the character it
// stood after when that was carried.
void wrap_line(TextWindow* w) {
  std::string& line = w->lines[w->row];
  const size_t at = wrap_point(line);
  std::string carried = line.substr(at);
  line.resize(at);
  w->lines.insert(w->lines.begin() + w->row + 1, carried);
  if (static_cast<size_t>(w->column) >= at) {
    w->column -= static_cast<int>(at);
    ++w->row;
  }
}

// A typed character, inserted or written over the one at the cursor; a
// line that grows beyond the width wraps.
void type_character(TextWindow* w, char c) {
  std::string& line = w->lines[w->row];
  const size_t at = static_cast<size_t>(w->column);
  if (w->insert || at >= line.size()) {
    line.insert(at, 1, c);
  } else {
    line[at] = c;
  }
  ++w->column;
  if (w->lines[w->row].size() > BLOCK_TEXT_WIDTH) wrap_line(w);
}

// Joins line `i` with the next one; false when the result would be too long.
bool join_with_next(TextWindow* w, int i) {
  if (i + 1 >= static_cast<int>(w->lines.size())) return false;
  if (w->lines[i].size() + w->lines[i + 1].size() > BLOCK_TEXT_WIDTH) return false;
  w->lines[i] += w->lines[i + 1];
  w->lines.erase(w->lines.begin() + i + 1);
  return true;
}

// Acts on one key; false when the key is refused (the caller rings the bell).
bool edit_key(TextWindow* w, int key) {
  const int last_line = static_cast<int>(w->lines.size()) - 1;
  switch (key) {
    case KEY_CODE_LEFT:
      if (w->column > 0) {
        --w->column;
      } else if (w->row > 0) {
        --w->row;
        w->column = line_length(*w);
      }
      return true;
    case KEY_CODE_RIGHT:
      if (w->column < line_length(*w)) {
        ++w->column;
      } else if (w->row < last_line) {
        ++w->row;
        w->column = 0;
      }
      return true;
    case KEY_CODE_UP:
    case KEY_CODE_DOWN:
    case KEY_CODE_PGUP:
    case KEY_CODE_PGDN:
    case KEY_CODE_CTRL_HOME:
    case KEY_CODE_CTRL_END: {
      int step = key == KEY_CODE_UP ? -1 : key == KEY_CODE_DOWN ? 1 : key == KEY_CODE_PGUP ? -kTextRows
               : key == KEY_CODE_PGDN ? kTextRows : key == KEY_CODE_CTRL_HOME ? -w->row : last_line;
      w->row = std::clamp(w->row + step, 0, last_line);
      w->column = std::min(w->column, line_length(*w));
      return true;
    }
    case KEY_CODE_HOME:
      w->column = 0;
      return true;
    case KEY_CODE_END:
      w->column = line_length(*w);
      return true;
    case KEY_CODE_INS:
      w->insert = !w->insert;
      return true;
    case KEY_CODE_ENTER: {
      std::string& line = w->lines[w->row];
      std::string rest = line.substr(std::min(static_cast<size_t>(w->column), line.size()));
      line.resize(line.size() - rest.size());
      w->lines.insert(w->lines.begin() + w->row + 1, rest);
      ++w->row;
      w->column = 0;
      return true;
    }
    case KEY_CODE_BACKSPACE:
      if (w->column > 0) {
        w->lines[w->row].erase(static_cast<size_t>(w->column - 1), 1);
        --w->column;
        return true;
      }
      if (w->row == 0) return false;
      {
        int column = static_cast<int>(w->lines[w->row - 1].size());
        if (!join_with_next(w, w->row - 1)) return false;
        --w->row;
        w->column = column;
      }
      return true;
    case KEY_CODE_DEL:
      if (w->column < line_length(*w)) {
        w->lines[w->row].erase(static_cast<size_t>(w->column), 1);
        return true;
      }
      return join_with_next(w, w->row);
    default:
      if (key < 32 || key == '|' || key > 254 || (key >= KEY_CODE_HOME && key <= KEY_CODE_F10)) return false;
      type_character(w, static_cast<char>(key));
      return true;
  }
}

bool changed(const TextWindow& w) {
  std::vector<std::string> a = w.lines;
  std::vector<std::string> b = w.saved;
  while (!a.empty() && a.back().empty()) a.pop_back();
  while (!b.empty() && b.back().empty()) b.pop_back();
  return a != b;
}

// Saves the text; a text that had lines and has none now is said to be
// gone, and where to get it back. 0 when saved.
int save_text(TextWindow* w, const char* title, const char* file, const char* temporary_name,
              const char* number, const char* name) {
  if (save_person_text(file, temporary_name, number, w->lines) != 0) return -1;
  auto empty = [](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      if (!line.empty()) return false;
    }
    return true;
  };
  if (empty(w->lines) && !empty(w->saved)) {
    char what[40];
    char who[48];
    std::snprintf(what, sizeof what, "%s EMPTIED:", title);
    std::snprintf(who, sizeof who, "%s %s", number, name);
    notice_removed(what, who, "");
  }
  return 0;
}

}  // namespace

void run_block_text_editor(const char* title, const char* file, const char* temporary_name,
                           const char* number, const char* name) {
  static unsigned char under[SCREEN_ROWS * SCREEN_COLUMNS * 2];
  save_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, under);
  int saved_column = where_x();
  int saved_row = where_y();
  unsigned char saved_attribute = text_attribute;

  TextWindow w;
  w.saved = read_person_text(file, number);
  w.lines = w.saved;
  if (w.lines.empty()) w.lines.push_back("");
  w.insert = insert_mode();
  draw_frame(title, number, name);

  for (;;) {
    draw_text(&w);
    if (w.insert) half_cursor();
    else block_cursor();
    int key = read_key();
    if (key == KEY_CODE_F8) {
      if (save_text(&w, title, file, temporary_name, number, name) == 0) w.saved = w.lines;
      continue;
    }
    if (key == KEY_CODE_ESC) {
      if (changed(w)) {
        int answer = family_ask("Save changes?", "Y");
        if (answer == KEY_CODE_ESC) continue;
        if (answer == 'Y' && save_text(&w, title, file, temporary_name, number, name) != 0) continue;
      }
      break;
    }
    if (!edit_key(&w, key)) sound_bell();
  }
  restore_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, under);
  set_text_attribute(saved_attribute);
  goto_xy(saved_column, saved_row);
}
