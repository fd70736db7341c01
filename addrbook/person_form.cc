// The form editor and the name-and-number pair rules (first cut).
#include "addrbook/person_form.h"

// Holds the current person's name and number, the index of the field last edited and the number of
// the person added last, which the forms share; reset_current_person empties the pair and puts the
// cursor on field 0.
char current_person_name[NAME_SIZE];
char current_person_number[NUMBER_SIZE];
int form_cursor_index = 0;
unsigned last_added_number = 0;

// Only the first character of each buffer is cleared, which is enough to make both strings empty;
// last_added_number is left unchanged.
void reset_current_person() {
  current_person_name[0] = '\0';
  current_person_number[0] = '\0';
  form_cursor_index = 0;
}

void show_form(const FormField* fields, char* const* buffers) {}
int edit_form(const FormField* fields, char* const* buffers, int start_index, int boundary_mode) {
  return 27;
}
void resolve_person(char* name, char* number) {}
bool check_person(char* name, char* number) { return false; }
int add_person(const char* name, char* number, const char* birth_date, const char* flag) {
  return 0;
}
unsigned next_person_number() { return 1; }
