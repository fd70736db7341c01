// Searching every data file of the current tree for a text.
#pragma once

// The dialog: asks for a text in the prompt box (F1 shows SEARCH.HLP) and
// lists its hits, until ESC or an empty answer. Saves and restores the screen.
void search_data_files();

// Lists the hits of `text` in every field of every file of the current tree,
// 20 lines a page, on a screen already cleared to black on light grey. Stops
// early when ESC is pressed at a page prompt (quit_printing is then set).
void search_all_files(const char* text);

// Reports the first case-insensitive occurrence of `text` in `field` for the
// person `number`, with `label` ("" for a name list hit). Returns true when a
// hit was written.
bool report_hit(const char* text, const char* field, const char* label, const char* number);

// Position of the first case-insensitive occurrence of `text` in `field`
// (letters a-z match A-Z), or -1. An empty text never matches.
int find_text_ignoring_case(const char* text, const char* field);
