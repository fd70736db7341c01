// --help and --version, shared by the five programs so that each answers
// them alike, before anything is drawn.
#include "shared/console/command_help.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shared/console/program.h"
#include "shared/console/screen.h"

// The exit code named in the text comes from EXIT_NO_TERMINAL, so the text follows that constant.
std::string help_text(const ProgramHelp& help) {
  return std::string("Usage: ") + help.usage + "\n" + help.description +
         "\n"
         "  --help     show this text and exit\n"
         "  --version  show the version and exit\n"
         "\n"
         "It runs in a terminal of at least 80 x 25 characters; without a terminal\n"
         "and without a key script it ends at once with exit code " +
         std::to_string(EXIT_NO_TERMINAL) + ".\n"
         "\n"
         "Environment (tests and automation): KINFOLIO_KEYS=FILE reads keys from a\n"
         "script instead of the terminal, KINFOLIO_SCREEN=FILE writes the last screen\n"
         "there when the program ends.\n";
}

std::string version_text(const char* name) { return std::string(name) + " " + KINFOLIO_VERSION + "\n"; }

void answer_help_or_version(int argc, char** argv, const ProgramHelp& help) {
  // Only argv[1] is looked at; with no arguments, or any other first argument, the program goes on
  // normally.
  if (argc < 2 || argv == nullptr || argv[1] == nullptr) return;
  const char* first = argv[1];
  std::string text;
  // -h is taken as --help; --version has no short form.
  if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0) {
    text = help_text(help);
  } else if (std::strcmp(first, "--version") == 0) {
    text = version_text(help.name);
  } else {
    return;
  }
  std::fputs(text.c_str(), stdout);
  // The answer ends the program here, with exit code 1 when the text could not be flushed to
  // standard output.
  std::exit(std::fflush(stdout) == 0 ? 0 : 1);
}
