// How long the combine and the branch split take on large trees.
//
// Generates two trees of 30,000 persons each (name list, genealogy with
// parents and spouses, addresses, biographies and references) in a scratch
// directory and times, as a user would meet them:
// - the combine of the two into a tree of 60,000 persons: knfutil in
//   scripted mode, from menu item 1 to its return to the menu;
// - the split of the whole 60,000-person tree (an empty subgroup takes
//   everybody, the largest branch there is): kinfolio in scripted mode,
//   through the first phase, knfsort on NAME.TMP and the second phase.
// Each figure is a whole program run, start-up included. The key scripts end
// at the menus, where the programs end with 254 (script used up); the new
// trees are then checked for their person count.
//
// Run by hand: build/bin/tree_jobs_bench [persons per source] (the target
// is 2 s for each job).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "utilities/test_trees.h"

namespace {

std::string program_dir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

// Runs `program` in the current directory with `keys` as its key script;
// returns the seconds it took and stores its exit code.
double timed_run(const std::string& program, const std::string& keys, int* exit_code) {
  std::ofstream("../keys") << keys;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    setenv("KINFOLIO_KEYS", "../keys", 1);
    setenv("KINFOLIO_SCREEN", "../screen", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int lines_of(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  int count = 0;
  for (char c : text) count += c == '\n';
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned persons = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 30000;
  const std::string bin = program_dir();
  char pattern[] = "/tmp/knftreejobs.XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path root = pattern;
  std::filesystem::create_directory(root / "work");
  std::filesystem::current_path(root / "work");

  write_test_tree("ONE", persons);
  write_test_tree("TWO", persons);
  std::ofstream("KINFO.DAT") << "TWO\r\n0\r\n\r\n\r\n\r\n\r\n\r\nN\r\nY\r\nN\r\nNUL\r\n";
  std::printf("trees: ONE and TWO, %u persons each\n", persons);

  int code = 0;
  double seconds = timed_run(bin + "/knfutil", "\"1\" ENTER \"ONE\" ENTER ENTER \"BOTH\" ENTER ENTER", &code);
  std::printf("combine %u + %u: %.3f s (exit %d, BOTH.NAM %d lines)\n", persons, persons, seconds,
              code, lines_of("BOTH.NAM"));

  seconds = timed_run(bin + "/kinfolio",
                      "\"2\" ENTER \"2\" ENTER \"BRANCH\" ENTER \" \" ENTER ENTER ENTER", &code);
  std::printf("split of %u persons (both phases and the sort): %.3f s (exit %d, BRANCH.NAM %d lines)\n",
              2 * persons, seconds, code, lines_of("BRANCH.NAM"));

  std::filesystem::current_path("/");
  std::filesystem::remove_all(root);
  return 0;
}
