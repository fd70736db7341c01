// The line editor: every text the user types is typed into one field.
#pragma once

// Convert typed keys to upper case. Read anywhere; written only through
// set_upper_case_input, so every caller can put back what it found.
extern const bool& upper_case_input;

// Sets upper_case_input; returns the setting it replaces, for the caller to
// put back when its question is answered.
bool set_upper_case_input(bool on);
// The editor as at program start: lower case kept, overwrite mode.
void reset_line_editor();

// Edits `text` (a buffer of `size` bytes) at the cursor; returns the key code
// that ended the edit, 0 for ENTER. Size 0 sets overwrite mode, size -1
// insert mode (both return 0 at once).
int edit_field(char* text, int size);
// Shows a finished field at the cursor.
void show_field(const char* text, int size);

struct FormFieldPosition {
  int column;  // 0 ends a table
  int row;
  int size;
};
void show_form_fields(const FormFieldPosition* table, char* const* values);
int edit_form_field(int column, int row, int size, char* text);
bool insert_mode();  // the editing mode kept between calls
