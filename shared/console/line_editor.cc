// The line editor: one field of text edited in place at the cursor.
//
// The field is a band of n - 1 cells from the cursor; empty cells show "_".
// The editor works on a copy and writes it back when the edit ends; the
// caller's text meanwhile is the value that Backspace to the first cell
// restores. Overwrite mode (the default) leaves the field on every cursor
// key, so forms move between fields with them; insert mode moves inside the
// field. The mode is kept from one call to the next.
#include "shared/console/line_editor.h"

#include <cstring>

#include "shared/console/screen.h"

namespace {
bool upper_case_setting = false;  // what upper_case_input shows
}  // namespace
const bool& upper_case_input = upper_case_setting;

bool set_upper_case_input(bool on) {
  bool before = upper_case_setting;
  upper_case_setting = on;
  return before;
}

namespace {

constexpr int kLargestSize = 256;  // 255 characters: a path, over four rows

bool insert_mode_on = false;  // the editing mode, kept between calls

unsigned char editing_attribute() {
  return monochrome_display() ? ATTR_FIELD_MONO : ATTR_FIELD_EDITING_COLOUR;
}

unsigned char finished_attribute() {
  return monochrome_display() ? ATTR_FIELD_MONO : ATTR_FIELD_FINISHED_COLOUR;
}

// A field is a run of cells that continues on the next row past column 80;
// `start` is the index of its first cell in the screen (row * 80 + column).
void cursor_to_cell(int index) {
  constexpr int kLastIndex = SCREEN_ROWS * SCREEN_COLUMNS - 1;
  if (index > kLastIndex) index = kLastIndex;
  goto_xy(index % SCREEN_COLUMNS + 1, index / SCREEN_COLUMNS + 1);
}

// Writes one cell of a field in the current attribute and leaves the cursor
// after it. Field cells never scroll the screen.
void write_cell(int index, unsigned char ch) {
  if (index < SCREEN_ROWS * SCREEN_COLUMNS) {
    put_cell(index % SCREEN_COLUMNS + 1, index / SCREEN_COLUMNS + 1, ch, text_attribute);
  }
  cursor_to_cell(index + 1);
}

int cursor_cell() { return (cursor_row - 1) * SCREEN_COLUMNS + cursor_column - 1; }

bool only_blanks_and_controls(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    if (*p > ' ') return false;
  }
  return true;
}

class FieldEdit {
 public:
  FieldEdit(char* text, int size) : caller_(text), size_(size), last_(size - 1) {
    start_ = cursor_cell();
    restore_copy();
  }

  int run() {
    show_for_editing();
    for (;;) {
      if (insert_mode_on) {
        half_cursor();
      } else {
        block_cursor();
      }
      int key = read_key();
      hide_cursor();
      if (upper_case_input && key >= 'a' && key <= 'z') key -= 'a' - 'A';
      int end_key = handle(key);
      if (end_key >= 0) return finish(end_key);
    }
  }

 private:
  // Copies the caller's text, at most as much as the field holds.
  void restore_copy() {
    std::memset(copy_, 0, sizeof copy_);
    std::strncpy(copy_, caller_, static_cast<size_t>(last_));
  }

  int length() const { return static_cast<int>(std::strlen(copy_)); }

  void show_for_editing() {
    set_text_attribute(editing_attribute());
    int shown = length();
    for (int i = 0; i < last_; ++i) {
      write_cell(start_ + i, i < shown ? static_cast<unsigned char>(copy_[i]) : '_');
    }
    cursor_to_cell(start_);
  }

  // Shows the text from `from` to its end (at most to the last cell).
  void show_text_from(int from) {
    for (int i = from; i < last_ && copy_[i] != '\0'; ++i) {
      write_cell(start_ + i, static_cast<unsigned char>(copy_[i]));
    }
  }

  // Returns the key that ends the edit, or -1 to go on.
  int handle(int key) {
    switch (key) {
      case 0:
      case '|':
        return -1;  // "|" separates the fields of the data files
      case KEY_CODE_TAB:
        return move_right();
      case KEY_CODE_OTHER:
        return move_left();
      case KEY_CODE_RIGHT:
        return move_right();
      case KEY_CODE_LEFT:
        return move_left();
      case KEY_CODE_INS:
        if (insert_mode_on) {
          insert_mode_on = false;
          p_ = 0;
          cursor_to_cell(start_);
        } else {
          insert_mode_on = true;
        }
        return -1;
      case KEY_CODE_DEL:
        delete_at_cursor();
        return -1;
      case KEY_CODE_BACKSPACE:
        backspace();
        return -1;
      case KEY_CODE_HOME:
        if (!insert_mode_on || p_ == 0) return KEY_CODE_HOME;
        p_ = 0;
        cursor_to_cell(start_);
        return -1;
      case KEY_CODE_END:
        if (!insert_mode_on || p_ >= last_ || copy_[p_] == '\0') return KEY_CODE_END;
        show_text_from(p_);
        p_ = length() < last_ ? length() : last_;
        cursor_to_cell(start_ + p_);
        return -1;
      default:
        break;
    }
    if (key < ' ' || (key >= KEY_CODE_HOME && key <= KEY_CODE_PGDN) ||
        (key >= KEY_CODE_F1 && key <= KEY_CODE_F10)) {
      return key;  // ESC, Up, Down, PgUp, PgDn, F1-F10, ENTER, LF, control keys
    }
    type_character(static_cast<char>(key));
    return -1;
  }

  int move_right() {
    if (!insert_mode_on) return KEY_CODE_RIGHT;
    if (p_ < last_ && copy_[p_] != '\0') {
      write_cell(start_ + p_, static_cast<unsigned char>(copy_[p_]));
      ++p_;
    }
    return -1;
  }

  int move_left() {
    if (!insert_mode_on) return KEY_CODE_LEFT;
    if (p_ > 0) {
      --p_;
      cursor_to_cell(start_ + p_);
    }
    return -1;
  }

  void delete_at_cursor() {
    int len = length();
    if (p_ < len) std::memmove(copy_ + p_, copy_ + p_ + 1, static_cast<size_t>(len - p_));
    len = length();
    for (int i = p_; i < last_; ++i) {
      write_cell(start_ + i, i < len ? static_cast<unsigned char>(copy_[i]) : '_');
    }
    cursor_to_cell(start_ + p_);
  }

  void backspace() {
    if (p_ == 0) {
      sound_bell();
      return;
    }
    --p_;
    write_cell(start_ + p_, '_');
    cursor_to_cell(start_ + p_);
    if (p_ == 0) {
      // Back at the first cell: the field is as it was when the edit began.
      restore_copy();
      show_for_editing();
      sound_bell();
    }
  }

  void type_character(char c) {
    if (p_ == last_) {
      // After the last cell: the last character is replaced, with a bell.
      if (last_ > 0) {
        copy_[last_ - 1] = c;
        write_cell(start_ + last_ - 1, static_cast<unsigned char>(c));
      }
      sound_bell();
      return;
    }
    if (insert_mode_on) {
      for (int i = last_ - 1; i > p_; --i) copy_[i] = copy_[i - 1];
      copy_[last_] = '\0';
      show_text_from(p_);
      cursor_to_cell(start_ + p_);
    }
    write_cell(start_ + p_, static_cast<unsigned char>(c));
    if (!insert_mode_on && p_ == 0 && caller_[0] != '\0') {
      // The first character typed replaces the old value on the screen.
      for (int i = 1; i < last_; ++i) write_cell(start_ + i, '_');
      cursor_to_cell(start_ + 1);
    }
    copy_[p_] = c;
    ++p_;
  }

  int finish(int key) {
    if (p_ == 1 && static_cast<unsigned char>(copy_[0]) <= ' ') copy_[0] = '\0';
    if (!insert_mode_on && p_ != 0) copy_[p_] = '\0';
    cursor_to_cell(start_);
    std::strcpy(caller_, copy_);
    show_field(copy_, size_);
    if (only_blanks_and_controls(caller_)) caller_[0] = '\0';
    return key == KEY_CODE_ENTER || key == KEY_CODE_LINE_FEED ? KEY_CODE_ENTER_DONE : key;
  }

  char* caller_;
  int size_;
  int last_;       // n - 1: the position after the last cell
  int start_ = 0;  // screen index of the first cell
  int p_ = 0;      // cursor position in the field
  char copy_[kLargestSize + 2];
};

}  // namespace

int edit_field(char* text, int size) {
  if (size == 0) {
    insert_mode_on = false;
    return 0;
  }
  if (size == -1) {
    insert_mode_on = true;
    return 0;
  }
  if (size < 0 || text == nullptr) return 0;
  if (size > kLargestSize) size = kLargestSize;
  return FieldEdit(text, size).run();
}

void show_field(const char* text, int size) {
  set_text_attribute(finished_attribute());
  int start = cursor_cell();
  int length = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
  for (int i = 0; i < length; ++i) write_cell(start + i, static_cast<unsigned char>(text[i]));
  int fill = size - 1 - length;
  if (fill > kLargestSize - 1) fill = kLargestSize - 1;
  for (int i = 0; i < fill; ++i) write_cell(start + length + i, '_');
}

void show_form_fields(const FormFieldPosition* table, char* const* values) {
  if (table == nullptr || values == nullptr) return;
  for (int i = 0; table[i].column != 0; ++i) {
    goto_xy(table[i].column, table[i].row);
    show_field(values[i], table[i].size);
  }
}

int edit_form_field(int column, int row, int size, char* text) {
  goto_xy(column, row);
  return edit_field(text, size);
}

bool insert_mode() { return insert_mode_on; }

void reset_line_editor() {
  upper_case_setting = false;
  insert_mode_on = false;
}
