// The report output: one stream chosen by print_destination (the screen, the
// printer spooler, NUL or a file), printer set-up, page ends, pause and quit.
#pragma once

#include "shared/data/dos_file.h"

// Print state.
extern DosFile* report_out;  // nullptr: the console (the screen array)
extern int lines_on_page;    // lines on the current page
extern int page_number;      // 0: pages not numbered
extern const int& quit_printing;    // non-zero: the user asked to stop; read anywhere,
                             // written only by the functions below

// The user asked the printout to stop (ESC at a pause, Y to QUIT PRINTING?).
void request_quit_printing();
void clear_quit_printing();
// pause_for_enter for a printout: its ESC also stops the printout, and F1
// shows the printout's help file, if it has one, before the pause goes on.
int pause_printout();
// The help file F1 shows at the page pauses of the printout under way, or
// nullptr for none; the report that sets it clears it when it ends.
void set_printout_help(const char* file_name);

int open_output_device();   // 1 ready, 0 fell back to the screen
void close_output_device();  // closes a non-console destination
bool report_to_console();
// Formatted output to report_out (the console writes into the screen array).
void report_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void report_write(const char* text);
void print_centred(const char* text);
int end_page();
int check_quit();
void reset_print_state();  // page_number 1, lines_on_page 0, quit_printing 0
// The report layer as at program start, the console and data layers below it
// included: no destination open (a spool file is dropped unprinted), the
// print state reset. For tests.
void reset_report_layer();
