// The date reader: day, month and year out of a free-text date.
#pragma once

// What the reader made of a date; 0 for each part it could not read.
struct Date {
  int day = 0;    // 0 or 1..31
  int month = 0;  // 0 or 1..12
  int year = 0;   // 0 or the year as written
};

// Reads `text` (at most 23 characters); when the text holds a digit,
// removes its leading blanks, control characters and characters above 127
// in place.
Date read_date(char* text);
