// The progress indicator of a sort: a row of sixteen smiley faces that shows
// the count of lines read in binary.
#pragma once

// Process-wide: the indicator belongs to the one sort a program runs.
extern bool progress_on;                // whether the indicator is shown
extern unsigned long progress_interval;  // line lengths that update it are multiples of this
extern unsigned long progress_counter;   // lines read so far, plus one

// Turns the indicator on with `interval_text` when that is a positive decimal
// number; anything else (0, a sign, letters, a number too large) leaves it
// off. Returns 0 when on, -1 when off. The counter starts at 1.
int start_progress(const char* interval_text);
void stop_progress();
// One line of `length` bytes (its line feed counted) was read; the end of the
// input counts as a line of length 0. When the length is a multiple of the
// interval, the counter is drawn as 16 binary digits, most significant first
// (a 1 as character 2, a 0 as character 1), from 8 columns left of the
// cursor on its row; the cursor stays. The counter then grows by one.
void progress_line_read(unsigned long length);
