// kinfolio's command line.
#include "menu/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One command line to parse and what should come of it; `directory` is checked only when the
// action is kRun.
struct LineCase {
  std::vector<const char*> args;  // after the program name
  CommandAction action;
  const char* directory;
};

TEST(CommandLine, Cases) {
  const LineCase cases[] = {
      {{}, CommandAction::kRun, ""},
      {{"demo"}, CommandAction::kRun, "demo"},
      {{"--help"}, CommandAction::kHelp, ""},
      {{"-h"}, CommandAction::kHelp, ""},
      {{"--version"}, CommandAction::kVersion, ""},
      {{"demo", "--help"}, CommandAction::kHelp, ""},  // help wins wherever it stands
      {{"--", "-odd-name"}, CommandAction::kRun, "-odd-name"},
      {{"-x"}, CommandAction::kError, ""},
      {{"--colour"}, CommandAction::kError, ""},
      {{"one", "two"}, CommandAction::kError, "one"},
      {{""}, CommandAction::kError, ""},
  };
  // The program name goes first because parse_command_line starts reading at argv[1].
  for (const LineCase& c : cases) {
    std::vector<const char*> argv{"kinfolio"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine line = parse_command_line(static_cast<int>(argv.size()), argv.data());
    std::string shown;
    // Each argument is bracketed in the failure text, so an empty argument still shows as "[]".
    for (const char* a : c.args) shown += std::string("[") + a + "]";
    EXPECT_EQ(line.action, c.action) << shown;
    // For the "one two" case the parser leaves "one" in `directory`, but that is not checked
    // because the action is kError.
    if (c.action == CommandAction::kRun) {
      EXPECT_EQ(line.directory, c.directory) << shown;
    }
    if (c.action == CommandAction::kError) {
      EXPECT_FALSE(line.message.empty()) << shown;
    }
  }
}

TEST(CommandLine, HelpAndVersionTexts) {
  EXPECT_EQ(version_text(), "kinfolio 10.1\n");
  // rfind with position 0 only matches at the start, so this tests that the usage text begins with
  // the usage line.
  EXPECT_EQ(usage_text().rfind("Usage: kinfolio [DIRECTORY]\n", 0), 0u);
}

}  // namespace
