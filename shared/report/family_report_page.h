// The pages of the family reports and of kinfolio's tree check: each page
// starts with a two-line header (the tree's base name, the report's title,
// today's date and the page number, then an empty line), lines are counted
// as the other reports count them (lines_on_page, page_number, end_page),
// and between records the keyboard is polled (Ctrl-S pauses, ESC asks
// "QUIT PRINTING?").
#pragma once

#include <string>

constexpr int FAMILY_REPORT_WIDTH = 79;  // a line never reaches the last column

// printf into a std::string.
std::string report_format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Starts a report on the output device (opened by the caller): print state
// reset, pages numbered from 1.
void family_report_begin(const char* title);
// Makes room for `lines` lines that belong together: ends the page when they
// do not fit, starts a page with its header. Between records the keyboard is
// polled (Ctrl-S pauses, ESC asks "QUIT PRINTING?"). False when the
// printout is to stop.
bool family_report_room(int lines);
// Writes one line (cut to the report width) and counts it.
void family_report_line(const std::string& text);
// Ends the last page.
void family_report_end();
