// Program start, end and the starting of other programs of the suite.
//
// program_start chooses the backend: a key script (KINFOLIO_KEYS) or the
// terminal. program_exit writes the screen file (KINFOLIO_SCREEN), restores
// the terminal and ends the process. run_suite_program starts another program
// of the suite with an argument list, handing it the screen and the open key
// script, waits for it and repaints.
#pragma once

#include <string>
#include <vector>

constexpr int EXIT_SCRIPT_EXHAUSTED = 254;

void program_start(int argc, char** argv);
[[noreturn]] void program_exit(int code);
// True when keys come from a script (and before program_start, when keys
// come from nowhere and no terminal is used).
bool scripted_mode();

// Path of a program of the suite: the directory of this executable first,
// then PATH; never the working directory. Empty when not found.
std::string find_suite_program(const char* name);
// Starts `program` (a path) with `args` (argv[0] included), no shell, and
// waits. Returns its exit code, or -1 when it could not be started or did
// not exit normally.
int run_suite_program(const std::string& program, const std::vector<std::string>& args);

// Routes the data layer's console messages (console_output.h) to the
// screen at the cursor, and its file alerts to the alert box. program_start
// does it; tests may call it.
void connect_console_output();
// Tests and tools: keys from `script` (the KINFOLIO_KEYS syntax), nothing
// drawn, as if the program had been started with that script. Replaces any
// earlier script. Returns 0, or -1 when no scratch file could hold it.
int use_key_script(const char* script);
