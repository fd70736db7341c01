// WEB SITE killed at random moments while it replaces a site written
// before: the folder always holds the old site or the new one, whole, and
// the next run tidies what the killed one left beside it and writes the
// site again. kinfolio runs as the user runs it, from a key script, on the
// sample tree grown to 3,000 persons, killed (SIGKILL) after a random delay
// within the duration of a whole run, from a fixed seed.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "tests/scripted_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPersons = 3000;
constexpr int kKills = 12;

class WebSiteKill : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    copy_sample();
    std::string names = get("SAMPLE10.NAM");
    std::string genealogy = get("SAMPLE10.GEN");
    for (int n = 41; n <= kPersons; ++n) {
      const std::string number = std::to_string(n);
      const std::string father = n > 100 ? std::to_string((n - 60) | 1) : "";
      names += "Person" + number + " SMITH" + std::to_string(n % 40) + "|" + number + "|1850|\r\n";
      genealogy += number + "|1850|Springfield|1920|Boston|" + father + "||||||||||||||||||M\r\n";
    }
    put("SAMPLE10.NAM", names);
    put("SAMPLE10.GEN", genealogy);
  }

  // kinfolio writing the site with `title`, in a process group of its own.
  pid_t start(const std::string& title) {
    std::ofstream(root_ / "keys", std::ios::binary)
        << "\"6\" ENTER \"N\" ENTER ENTER \"" << title << "\" ENTER ENTER ENTER ENTER \"q\" ENTER";
    pid_t pid = fork();
    if (pid == 0) {
      setpgid(0, 0);
      if (chdir(work_.c_str()) != 0) _exit(126);
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
      setenv("KINFOLIO_KEYS", (root_ / "keys").c_str(), 1);
      setenv("KINFOLIO_SCREEN", (root_ / "screen").c_str(), 1);
      setenv("KINFOLIO_TODAY", "2026-06-01", 1);
      unsetenv("KINFOLIO_KEYS_FD");
      unsetenv("KINFOLIO_PARENT_SCREEN");
      alarm(120);
      execl(bin("kinfolio").c_str(), "kinfolio", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid > 0) setpgid(pid, pid);
    return pid;
  }
  static int finish(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  // The title the site in the folder shows, when the site is whole: every
  // person's page and the index there, each to its end ("" otherwise).
  std::string whole_site_title() {
    const fs::path site = work_ / "SAMPLE10-WEB";
    for (int n = 1; n <= kPersons; ++n) {
      const std::string page = read_file(site / (std::to_string(n) + ".html"));
      if (page.size() < 8 || page.compare(page.size() - 8, 8, "</html>\n") != 0) return "";
    }
    const std::string index = read_file(site / "index.html");
    const size_t start = index.find("<h1>");
    const size_t end = index.find("</h1>");
    if (start == std::string::npos || end == std::string::npos || index.find("</html>") == std::string::npos) {
      return "";
    }
    return index.substr(start + 4, end - start - 4);
  }
  std::vector<std::string> site_folders() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work_)) {
      if (e.path().filename().string().rfind("SAMPLE10-WEB", 0) == 0) names.push_back(e.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(WebSiteKill, TheFolderHoldsTheOldSiteOrTheNewOneWhole) {
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(finish(start("Old")), 0);
  const int64_t span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
  ASSERT_EQ(whole_site_title(), "Old");

  std::mt19937 random(20260601);
  int old_kept = 0, new_in_place = 0;
  for (int k = 0; k < kKills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    const int64_t delay = std::uniform_int_distribution<int64_t>(0, span)(random);
    const pid_t pid = start("New");
    ASSERT_GT(pid, 0);
    struct timespec pause = {static_cast<time_t>(delay / 1000000), static_cast<long>(delay % 1000000) * 1000};
    nanosleep(&pause, nullptr);
    kill(-pid, SIGKILL);
    finish(pid);
    const std::string title = whole_site_title();
    EXPECT_TRUE(title == "Old" || title == "New") << "the folder holds no whole site";
    ++(title == "Old" ? old_kept : new_in_place);
    // The next run tidies up beside the folder and writes the site again.
    ASSERT_EQ(finish(start("Old")), 0) << read_file(root_ / "screen");
    EXPECT_EQ(whole_site_title(), "Old");
    EXPECT_EQ(site_folders(), std::vector<std::string>{"SAMPLE10-WEB"});
    if (HasFailure()) return;
  }
  std::printf("web site: %d kills within %.1f ms: %d with the old site in place, %d with the new\n", kKills,
              span / 1000.0, old_kept, new_in_place);
}

}  // namespace
