// A narrow way for the data layer to write a message on the console.
//
// The disk-space guard prints plain lines at the cursor. The data layer knows
// nothing of the screen: the console installs its writer here at start-up.
// Until one is installed, messages go to standard error.
#pragma once

using ConsoleWriter = void (*)(const char* text);

void set_console_writer(ConsoleWriter writer);
void console_output(const char* text);
