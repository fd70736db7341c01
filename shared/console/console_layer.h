// The console layer as a whole: its process-wide state put back as a fresh
// program has it, the data layer beneath it included.
#pragma once

// A blank screen, the windows at their first places, no prompts, the line
// editor in overwrite mode without upper-casing, keys from the empty script
// (the idle backend), and reset_data_layer. For tests.
void reset_console_layer();
