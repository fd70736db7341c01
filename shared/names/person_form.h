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

// The current person, shared by the address book editor, the name list
// window and the flags window. Only this file writes it: edit_form, on a form
// whose NAME and NUMBER buffers are current_person_name_field() and
// current_person_number_field(), and the functions below.
extern const char (&current_person_name)[NAME_SIZE];      // the current person's name
extern const char (&current_person_number)[NUMBER_SIZE];  // and number
// Changes made to the tree's data this run (new persons, saved rows and
// records): the address book's exit code tells the menu whether to read the
// tree again. Written by note_data_changed and reset_data_changed_count.
extern const int& data_changed_count;
void note_data_changed();
void reset_data_changed_count();
// The number of the person added last (0: none since the editor opened);
// written by add_person and forget_last_added_person.
extern const unsigned& last_added_number;

void reset_current_person();  // empties the current person, cursor index 0
void set_current_person(const char* name, const char* number);
// The person numbered `number`, name not yet known (looked up by
// complete_current_person).
void set_current_person_number(unsigned number);
// Fills in the name from the number or the number from the name
// (lookup_person), as a form's NAME and NUMBER pair does.
void complete_current_person();
// A person deleted from the tree stops being the current person.
void forget_deleted_person(const char* number);
void forget_last_added_person();
// The current person's buffers, for the buffer list of a form that shows the
// current person as its NAME and NUMBER pair.
char* current_person_name_field();
char* current_person_number_field();

// The index of the field edited last by edit_form, always a field of the form
// it edited last (0 after reset_current_person). A screen keeps its own copy
// and hands edit_form only indexes of its own form.
int form_cursor_index();
void show_form(const FormField* fields, char* const* buffers);
// Edits from `start_index` (an index outside the form starts at its first
// field) until a key the caller handles; returns that key.
int edit_form(const FormField* fields, char* const* buffers, int start_index, int boundary_mode);
void resolve_person(char* name, char* number);
bool check_person(char* name, char* number);  // true on a mismatch
int add_person(const char* name, char* number, const char* birth_date, const char* flag);
unsigned next_person_number();
