// The date reader: day, month and year out of a free-text date.
#pragma once

extern int date_day;    // 0 or 1..31
extern int date_month;  // 0 or 1..12
extern int date_year;   // 0 or the year as written

// Sets date_day, date_month and date_year from `text` (at most 23
// characters); when the text holds a digit, removes its leading blanks,
// control characters and characters above 127 in place.
void read_date(char* text);
