// --help and --version for the programs of the suite, in the habits of Linux
// programs: printed on standard output, exit code 0, the terminal untouched.
#pragma once

#include <string>

// What a program says about itself.
struct ProgramHelp {
  const char* name;         // "knfaddr"
  const char* usage;        // "knfaddr [LABELS|ADDRESS]"
  const char* description;  // the lines after the usage line, each ending in "\n"
};

// The --help text: the usage line, the description, the options and the
// environment variables every program of the suite reads.
std::string help_text(const ProgramHelp& help);
// "knfaddr 10.1\n".
std::string version_text(const char* name);

// When the first argument is --help (or -h) or --version, prints the answer
// and ends the program with 0; otherwise returns. Called before
// program_start, so the terminal is never set up for it.
void answer_help_or_version(int argc, char** argv, const ProgramHelp& help);
