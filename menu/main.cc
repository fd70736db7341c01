// kinfolio: the calling menu program of the suite. It starts the address
// book and utilities programs, acts on their exit codes (sorting temporary
// files and starting second phases), and runs the setup screen.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "menu/command_line.h"
#include "menu/main_menu.h"
#include "shared/console/program.h"

int main(int argc, char** argv) {
  CommandLine command = parse_command_line(argc, argv);
  switch (command.action) {
    case CommandAction::kHelp:
      std::fputs(usage_text().c_str(), stdout);
      return 0;
    case CommandAction::kVersion:
      std::fputs(version_text().c_str(), stdout);
      return 0;
    case CommandAction::kError:
      std::fprintf(stderr, "kinfolio: %s\nTry 'kinfolio --help' for more information.\n",
                   command.message.c_str());
      return 2;
    case CommandAction::kRun:
      break;
  }
  if (!command.directory.empty() && chdir(command.directory.c_str()) != 0) {
    std::fprintf(stderr, "kinfolio: cannot use directory '%s': %s\n", command.directory.c_str(),
                 std::strerror(errno));
    return 2;
  }
  program_start(argc, argv);
  program_exit(run_main_menu());
}
