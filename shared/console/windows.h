// Pop-up windows, messages, prompts and the function-key bar. Each window
// saves the cells it covers and puts them back when it goes.
#pragma once

#include "shared/data/dos_file.h"

// "Press <ENTER> to continue" on the next line; returns the key that ended
// it (27 for ESC; the report layer's pause_printout makes that stop a
// printout). With `help_file`, F1 shows that help and asks again.
int pause_for_enter(const char* help_file = nullptr);
DosFile* open_or_complain(const char* name, const char* mode);
// The "CANNOT OPEN:" alert of open_or_complain, for destinations that are
// not opened through the file layer (the printer spooler).
void complain_cannot_open(const char* name);
// The same alert with another first line ("CANNOT WRITE:"): what the data
// layer shows when a rewrite fails (console_output.h).
void complain_about_file(const char* what, const char* name);
void status_box(const char* line1, const char* line2, const char* line3, const char* line4);
// The status box shown for three seconds (no time in scripted mode) and
// removed again, its cells put back: a message that asks for no key.
void notice_box(const char* line1, const char* line2, const char* line3, const char* line4);
// The notice that a save removed data ("PERSON DELETED:" and who), with
// where to get it back: UNDO CHANGES, item 7 of the main menu.
void notice_removed(const char* what, const char* which, const char* more);
// The alert box in mode 0 with two lines: the console's notices of the
// data layer (console_output.h).
void alert_for_a_moment(const char* line1, const char* line2);
int alert_box(const char* line1, const char* line2, const char* line3, const char* line4, int mode);
int prompt_box(const char* line1, const char* line2, const char* line3, char* answer, int size);
void show_name_and_number(const char* name, const char* number);
void function_key_bar(const char* label1, const char* label2, const char* label3,
                      const char* label4, const char* label5, const char* label6,
                      const char* label7, const char* label8, const char* label9,
                      const char* label10);
// Shows a help file (looked for in the working directory, then in the
// suite's help directory); returns on ESC. A missing file shows nothing.
void show_help(const char* file_name);
// Puts the boxes back at their first positions (tests; a new run).
void reset_window_positions();
