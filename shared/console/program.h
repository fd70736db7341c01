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
// A program with neither a terminal nor a key script ends with this code.
constexpr int EXIT_NO_TERMINAL = 3;

void program_start(int argc, char** argv);
[[noreturn]] void program_exit(int code);
// The terminal is gone (its input ended or hung up): the program ends as a
// hang-up signal would end it, its temporary files removed.
[[noreturn]] void program_input_lost();
// True when keys come from a script (and before program_start, when keys
// come from nowhere and no terminal is used).
bool scripted_mode();

// True once the program has begun to end (program_exit, exit(), a signal):
// the screen is no longer shown and no key can be read.
bool program_ending();

// Path of a program of the suite: the directory of this executable first,
// then PATH; never the working directory. Empty when not found.
std::string find_suite_program(const char* name);
// Path of the program `name` along PATH, skipping empty and relative entries
// (the working directory holds user data and must not plant a program).
// Empty when not found.
std::string find_on_path(const char* name);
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
