// KNFUTIL's entry, menu loop and exit codes.
#pragma once

// Runs KNFUTIL with its command line (argv[0] is the program); returns the
// exit code: 0 after Q or ESC, or a follow-up code for the calling menu
// program (102, 105, 106, 111, 112).
int run_utilities(int argc, char** argv);

// The temporary files of a branch split, in the order they are deleted.
extern const char* const branch_temp_files[7];
