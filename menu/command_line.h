// kinfolio's command line: `kinfolio [DIRECTORY]`, `--help`, `--version`.
#pragma once

#include <string>

enum class CommandAction {
  kRun,      // start the suite (in `directory` when it is not empty)
  kHelp,     // print the usage text and end with 0
  kVersion,  // print the version and end with 0
  kError,    // print `message` to standard error and end with 2
};

struct CommandLine {
  CommandAction action = CommandAction::kRun;
  std::string directory;  // where the suite runs; empty: the current one
  std::string message;    // the complaint for kError
};

CommandLine parse_command_line(int argc, const char* const* argv);

// The texts printed for --help and --version.
std::string usage_text();
std::string version_text();
