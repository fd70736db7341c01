// The name list window's picture: frame, column heads and ten list rows.
#pragma once

#include "shared/names/person_form.h"

constexpr int NAME_LIST_LEFT = 11;
constexpr int NAME_LIST_TOP = 5;
constexpr int NAME_LIST_RIGHT = 70;
constexpr int NAME_LIST_BOTTOM = 18;
constexpr int NAME_LIST_FIRST_ROW = 7;  // screen row of list row 0
constexpr int NAME_LIST_ROWS = 10;

// 30 fields, three per list row (name, birth date, flag), ended by column 0.
extern const FormField name_list_form[NAME_LIST_ROWS * 3 + 1];

void name_list_draw_frame();
// Shows list row `index` (0..9): the number right-aligned at column 13 and
// the three fields as finished fields.
void name_list_show_row(int index, const char* number, const char* name,
                        const char* birth_date, const char* flag);
