// The form editor of KNFADDR's data-entry screens, with the rules for a
// person's NAME and NUMBER field pair, and the current person they share.
#pragma once

#include "shared/data/records.h"

struct FormField {
  short column;     // 0 ends a table
  short row;
  short size;       // characters + 1
  short up_step;    // 0: a field on the top row
  short down_step;  // 0: a field on the bottom row
};

extern char current_person_name[NAME_SIZE];      // the current person's name
extern char current_person_number[NUMBER_SIZE];  // and number
extern int form_cursor_index;                    // field last edited
extern unsigned last_added_number;               // number of the person added last

void reset_current_person();  // empties the current person, cursor index 0
void show_form(const FormField* fields, char* const* buffers);
int edit_form(const FormField* fields, char* const* buffers, int start_index, int boundary_mode);
void resolve_person(char* name, char* number);
bool check_person(char* name, char* number);  // true on a mismatch
int add_person(const char* name, char* number, const char* birth_date, const char* flag);
unsigned next_person_number();
