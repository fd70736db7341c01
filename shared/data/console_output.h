// A narrow way for the data layer to tell the user something on the console.
//
// The disk-space guard prints plain lines at the cursor, a failed rewrite
// of a data file shows an alert naming the file, and the tree lock says
// for a moment, without waiting for a key, that a tree is read-only. The
// data layer knows nothing
// of the screen: the console installs its writer and its alert here at
// start-up. Until they are installed, both go to standard error.
#pragma once

using ConsoleWriter = void (*)(const char* text);
// Shows `what` ("CANNOT OPEN:", "CANNOT WRITE:") and the file name.
using FileAlert = void (*)(const char* what, const char* file_name);
// Shows two lines for a moment and goes on without a key.
using ConsoleNotice = void (*)(const char* line1, const char* line2);

void set_console_writer(ConsoleWriter writer);
void console_output(const char* text);
void set_file_alert(FileAlert alert);
void file_alert(const char* what, const char* file_name);
void set_console_notice(ConsoleNotice notice);
void console_notice(const char* line1, const char* line2);
