// kinfolio's command line, in the habits of Linux programs: one optional
// directory, --help and --version printed on standard output, usage errors
// on standard error with exit code 2.
#include "menu/command_line.h"

#include <cstring>

#include "shared/console/screen.h"

// Checks every argument for --help, -h or --version before anything else, so help or version wins
// even after an unknown option, a second directory or "--". The first of them met decides:
// "--version --help" gives kVersion.
CommandLine parse_command_line(int argc, const char* const* argv) {
  CommandLine result;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      result.action = CommandAction::kHelp;
      return result;
    }
    if (std::strcmp(arg, "--version") == 0) {
      result.action = CommandAction::kVersion;
      return result;
    }
  }
  // The second pass rejects options, a second directory and an empty name, in that order for each
  // argument. Only the first "--" ends the options; a later "--" is taken as a directory name.
  bool options_done = false;  // after "--" a name may start with "-"
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!options_done && std::strcmp(arg, "--") == 0) {
      options_done = true;
      continue;
    }
    // A lone "-" also starts with '-' and is refused as an unknown option.
    if (!options_done && arg[0] == '-') {
      result.action = CommandAction::kError;
      result.message = std::string("unknown option '") + arg + "'";
      return result;
    }
    // The first name is kept in `directory`, so after this error it still holds that name.
    if (!result.directory.empty()) {
      result.action = CommandAction::kError;
      result.message = "only one directory may be given";
      return result;
    }
    // An empty argument needs no "--" to get here, since it does not start with '-'.
    if (arg[0] == '\0') {
      result.action = CommandAction::kError;
      result.message = "the directory name is empty";
      return result;
    }
    result.directory = arg;
  }
  return result;
}

std::string usage_text() {
  return "Usage: kinfolio [DIRECTORY]\n"
         "Starts the KINFOLIO genealogy suite's main menu in DIRECTORY (default: the\n"
         "current directory), which holds KINFO.DAT, the family trees and the\n"
         "temporary files of the programs.\n"
         "\n"
         "  --help     show this text and exit\n"
         "  --version  show the version and exit\n"
         "\n"
         "Environment (tests and automation): KINFOLIO_KEYS=FILE reads keys from a\n"
         "script instead of the terminal, KINFOLIO_SCREEN=FILE writes the last screen\n"
         "there when a program ends.\n";
}

std::string version_text() { return std::string("kinfolio ") + KINFOLIO_VERSION + "\n"; }
