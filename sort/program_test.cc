// The knfsort program as its callers start it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Outcome {
  int exit_code;
  std::string output;  // standard output and standard error
};

// Runs knfsort with `arguments` (already quoted for the shell) without a
// terminal and without a key script.
Outcome run_without_terminal(const std::string& arguments) {
  std::string pattern = (std::filesystem::temp_directory_path() / "knfsortprog.XXXXXX").string();
  EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
  std::filesystem::path dir = pattern;
  std::filesystem::path out = dir / "output";
  std::string command = "cd '" + dir.string() + "' && env -u TERM -u KINFOLIO_KEYS -u KINFOLIO_SCREEN '" +
                        std::string(KINFOLIO_TEST_BIN_DIR) + "/knfsort' " + arguments + " >'" +
                        out.string() + "' 2>&1 </dev/null";
  int status = std::system(command.c_str());
  std::ifstream in(out, std::ios::binary);
  Outcome result{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                 std::string(std::istreambuf_iterator<char>(in), {})};
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return result;
}

TEST(KnfsortProgram, WithoutAFileNameEndsWith255AndShowsNothing) {
  Outcome r = run_without_terminal("");
  EXPECT_EQ(r.exit_code, 255);
  EXPECT_EQ(r.output, "");
}

}  // namespace
