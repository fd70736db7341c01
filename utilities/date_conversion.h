// CONVERT DATES: every date of the current tree that the date reader can take
// apart completely is written in one of two fixed forms.
#pragma once

// Form 1 writes "12 JAN 1900", form 2 "JAN 12 1900".
constexpr int DATE_FORM_DAY_FIRST = 1;
constexpr int DATE_FORM_MONTH_FIRST = 2;

// Rewrites the date in `date` (a field buffer of `size` bytes) in `form` when
// the date reader finds a day, a month and a year in it, and returns true;
// otherwise leaves the text as the reader left it (without leading blanks
// when it holds a digit) and returns false. A date whose new form would not
// fit the field (a year of many digits) is left unchanged too.
bool convert_date_field(char* date, int size, int form);

// The menu job: asks for the form, then rewrites the genealogy file and the
// name list file together, so that either both are converted or neither.
void convert_dates();
