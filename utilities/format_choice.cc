// The format question shared by the date and the name conversion.
#include "utilities/format_choice.h"

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"

int edit_upper_case_field(char* text, int size) {
  // Kept so the caller's upper-case setting is put back after the edit, whichever key ended it.
  const bool caller_upper = set_upper_case_input(true);
  const int key = edit_field(text, size);
  set_upper_case_input(caller_upper);
  return key;
}

int ask_format_type(const char* prompt, int highest) {
  show_text(prompt);
  char answer[2] = "1";
  const int key = edit_upper_case_field(answer, sizeof answer);
  // A cleared field gives a negative form, and "3" with highest 2 gives 3; both end in 0.
  const int form = answer[0] - '0';
  if (key != KEY_CODE_ENTER_DONE || form < 1 || form > highest) {
    clear_screen();
    return 0;
  }
  return form;
}
