// Every job of the suite that rewrites data files, run as the user runs it
// (the real program from a key script) and killed at random moments.
//
// One row per job. For each row the job first runs to its end on a fresh
// copy of a tree of about a thousand persons, which gives the data files as
// they are before and after the job and how long it takes. Then, many times
// over, a fresh copy gets the same job, killed (the program and any program
// it started) after a random delay within that duration, from a fixed seed
// so a failure comes back on the next run. After every kill:
//   - no data file of the tree is missing, and each is byte for byte as it
//     was before or as the finished job leaves it; a data file the job
//     creates is absent or complete, and no other data file appears;
//   - whatever the kill changed of the tree's files, the newest change of
//     the tree's history gives back as they were (item 7 of kinfolio, on a
//     copy);
//   - the next run of the program works: when the kill left the data as it
//     was, the job run again gives exactly the finished job's files and no
//     more files than a clean run leaves (temporary and run files of the
//     killed run overwritten or removed, never taken for data); otherwise
//     the program still runs to its end.
// Rows with `signal` SIGTERM send that instead of SIGKILL, to the started
// program only: it must clean up after itself and pass the signal on.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/scripted_run.h"

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;  // name -> bytes

struct CrashRow {
  const char* name;
  const char* program;
  std::vector<std::string> args;
  const char* keys;
  int exit_code;  // of a run to the end
  int kills;
  int signal = SIGKILL;
  std::function<void(const fs::path&)> prepare = nullptr;  // extra files for the job
  // Files the job writes that are no data (an exported text): a user who
  // runs the job again after a kill would answer a question about them, so
  // the test removes them first.
  std::vector<std::string> outputs = {};
  // A job that rewrites one file in two complete steps: the file between
  // them, made from the file before.
  std::function<Files(const Files&)> between = nullptr;
};

// Failures name the row, not its bytes.
void PrintTo(const CrashRow& row, std::ostream* out) { *out << row.name; }

bool is_data_file(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  size_t dot = upper.rfind('.');
  if (dot == std::string::npos) return false;
  static const std::set<std::string> kExtensions = {"NAM", "GEN", "ADR", "BIO", "REF", "DAT", "GED"};
  return kExtensions.count(upper.substr(dot + 1)) > 0;
}

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The data files of a directory, or all its file names (with empty bytes).
Files data_files(const fs::path& dir) {
  Files files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (is_data_file(name)) files[name] = entry.is_regular_file() ? slurp(entry.path()) : "<not a file>";
  }
  return files;
}
std::set<std::string> listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

void write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sixteen extra persons per hundred numbers, a thousand in all, appended to
// the sample tree: names in lower case with dates to convert, every second
// one without a birth date in the name list, parents from number 101 on,
// three fathers without a sex flag (the links settle it), addresses and
// biographies; and twenty genealogy and biography records of numbers the
// name list lacks.
void grow_tree(const fs::path& dir) {
  std::string names, genealogy, addresses, biographies;
  const int first = 41, last = 1040;
  for (int n = first; n <= last; ++n) {
    const std::string number = std::to_string(n);
    const std::string birth = "MAR " + std::to_string(n % 28 + 1) + " 18" + std::to_string(10 + n % 90);
    names += "person" + number + " smith" + std::to_string(n % 50) + "|" + number + "|" +
             (n % 2 ? "" : birth) + "|\r\n";
    // From 101 on, the father is the odd and the mother the even one of
    // the numbers 60 and 61 back; every odd person up to 981 is a father.
    std::string father, mother;
    if (n >= first + 60) {
      father = std::to_string((n - 60) | 1);
      int m = (n - 60) & ~1;
      if (m >= first) mother = std::to_string(m);
    }
    std::string sex = n % 2 ? (n <= 45 ? "" : "M") : "F";
    genealogy += number + "|" + birth + "|Springfield|JAN 3 1950|Boston|" + father + "|" + mother +
                 "||||||||||||||||||" + sex + "\r\n";
    addresses += number + "|Person " + number + "|" + number + " Main Street|Springfield|12345|||\r\n";
    biographies += "\r\n|" + number + "\r\nThe life of person " + number + ".\r\nA second line.\r\n|\r\n";
  }
  for (int n = 2001; n <= 2020; ++n) {
    genealogy += std::to_string(n) + "|JAN 1 1900|||||||||||||||||||||||M\r\n";
    biographies += "\r\n|" + std::to_string(n) + "\r\nNobody.\r\n|\r\n";
  }
  auto append = [&](const char* name, const std::string& more) {
    write(dir / name, slurp(dir / name) + more);
  };
  append("SAMPLE10.NAM", names);
  append("SAMPLE10.GEN", genealogy);
  append("SAMPLE10.ADR", addresses);
  append("SAMPLE10.BIO", biographies);
  // Reports into a file, so no report waits for keys on the screen.
  std::string configuration = slurp(dir / "KINFO.DAT");
  size_t screen = configuration.find("SCREEN\r\n");
  if (screen != std::string::npos) configuration.replace(screen, 6, "REPORT.TXT");
  write(dir / "KINFO.DAT", configuration);
}

void copy_tree(const fs::path& from, const fs::path& to) {
  std::error_code ignored;
  fs::remove_all(to, ignored);
  fs::create_directory(to);
  // Recursive: the history beside a tree is a folder of folders.
  for (const auto& entry : fs::directory_iterator(from)) {
    fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive);
  }
}

const std::vector<CrashRow>& crash_rows() {
  auto other_tree = [](const fs::path& dir) {
    for (const char* ext : {"NAM", "GEN", "ADR", "BIO", "REF", "DAT"}) {
      fs::copy_file(dir / (std::string("SAMPLE10.") + ext), dir / (std::string("ONE.") + ext));
    }
  };
  auto notes = [](const fs::path& dir) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "A line of notes number " + std::to_string(i) + ".\r\n";
    write(dir / "NOTES.TXT", text);
  };
  // A history of one change (by hand, as the history keeps it): the name
  // list and the genealogy file as they were before it, and the tree as the
  // change left it, the birth dates of the genealogy file and every name
  // upper-cased.
  auto history = [](const fs::path& dir) {
    const fs::path change = dir / "SAMPLE10.HIS" / "00000001";
    fs::create_directories(change);
    std::string listing = "2026-12-16 00:00:00\r\nKNFUTIL\r\nCONVERT NAMES TO ALL UPPER CASE\r\n";
    for (const char* extension : {"NAM", "GEN"}) {
      const std::string file = std::string("SAMPLE10.") + extension;
      const std::string bytes = slurp(dir / file);
      write(change / extension, bytes);
      listing += std::string(extension) + "|F|" + std::to_string(bytes.size()) + "\r\n";
      std::string changed = bytes;
      for (char& c : changed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      write(dir / file, changed);
    }
    write(change / "CHANGE.TXT", listing);
  };
  auto gedcom = [](const fs::path& dir) {
    fs::copy_file(fs::path(KINFOLIO_TEST_SOURCE_DIR) / "tests/fixtures/gedcom/SAMPLE10.GED",
                  dir / "FAMILY.GED");
  };
  // William Josiah ASHBURN (5) entered a second time, with the son,
  // address, biography and reference of his own that the merge moves.
  auto duplicate = [](const fs::path& dir) {
    auto append = [&dir](const char* name, const std::string& more) { write(dir / name, slurp(dir / name) + more); };
    append("SAMPLE10.NAM", "William J. ASHBURN|3041|3 APR 1868|q\r\nKid ASHBURN|3042|1895|\r\n");
    append("SAMPLE10.GEN", "3041|3 APR 1868|Greenfield, OH|||1|2||||||||||||||||||M\r\n"
                           "3042|1895||||3041|8||||||||||||||||||M\r\n");
    append("SAMPLE10.ADR", "3041|W. J. Ashburn|4 Elm St|Greenfield, OH|45123|||\r\n");
    append("SAMPLE10.BIO", "\r\n|3041\r\nKept the store.\r\n|\r\n");
    append("SAMPLE10.REF", "\r\n|3041\r\nCensus 1900.\r\n|\r\n");
  };
  static const std::vector<CrashRow> rows = {
      {"name_list_save", "knfaddr", {}, "\"1\" ENTER F2 \"Changed NAME\" F8 ESC ESC \"Q\" ENTER", 1, 20},
      {"name_list_sort", "knfaddr", {}, "\"1\" ENTER F2 F4 F2 ESC ESC \"Q\" ENTER", 0, 24},
      // Ancestors first (person 41 has none, so only he gets the flag), then
      // descendants, each a rewrite of its own.
      {"flags_set", "knfaddr", {}, "\"1\" ENTER F2 F5 \"41\" F3 ESC ESC ESC \"Q\" ENTER", 0, 20,
       SIGKILL, nullptr, {},
       [](const Files& before) {
         Files between;
         std::string names = before.at("SAMPLE10.NAM");
         const std::string line = "person41 smith41|41||\r\n";
         size_t at = names.find(line);
         if (at != std::string::npos) names.insert(at + line.size() - 2, "x");
         between["SAMPLE10.NAM"] = names;
         return between;
       }},
      {"flags_clear", "knfaddr", {}, "\"1\" ENTER F2 F5 F2 ENTER ENTER ESC ESC ESC \"Q\" ENTER", 0, 20},
      {"person_deletion", "knfaddr", {}, "\"1\" ENTER F2 DOWN SPACE ENTER F8 ESC ESC \"Q\" ENTER", 1, 24},
      {"address_editor_save", "knfaddr", {},
       "\"1\" ENTER \"Josiah ASHBURN\" ENTER TAB \"12 Main St\" F8 ESC \"Q\" ENTER", 1, 20},
      {"knfsort", "knfsort", {"SAMPLE10.NAM"}, "", 0, 24},
      {"combine", "knfutil", {}, "\"1\" ENTER \"ONE\" ENTER ENTER \"NEWT\" ENTER ENTER \"Q\" ENTER", 0, 20,
       SIGKILL, other_tree},
      {"split_both_phases", "kinfolio", {},
       "\"2\" ENTER \"2\" ENTER \"branch\" ENTER \" \" ENTER ENTER ENTER \"Q\" ENTER \"Q\" ENTER", 0, 24},
      {"date_conversion", "knfutil", {}, "\"7\" ENTER ENTER \"Q\" ENTER", 0, 20},
      {"name_conversion", "knfutil", {}, "\"8\" ENTER \"3\" ENTER ENTER \"Q\" ENTER", 0, 20},
      {"biography_export", "knfutil", {},
       "\"9\" ENTER \"out.txt\" ENTER \"41\" ENTER ENTER ENTER ENTER ENTER ESC \"Q\" ENTER", 0, 16,
       SIGKILL, nullptr, {"OUT.TXT"}},
      {"biography_import", "knfutil", {},
       "\"10\" ENTER \"notes.txt\" ENTER \"41\" ENTER ENTER ENTER ENTER ENTER ESC \"Q\" ENTER", 0, 16,
       SIGKILL, notes},
      {"sex_flags", "knfutil", {}, "\"13\" ENTER ENTER \"Q\" ENTER", 0, 20},
      {"birth_date_update", "kinfolio", {}, "\"2\" ENTER \"11\" ENTER ENTER ENTER \"Q\" ENTER", 0, 20},
      {"redundant_entries", "kinfolio", {}, "\"2\" ENTER \"12\" ENTER \"Y\" ENTER ENTER \"Q\" ENTER", 0, 20},
      {"gedcom_import", "knfged", {"IMPORT"}, "ENTER ENTER", 0, 20, SIGKILL, gedcom},
      {"gedcom_export", "kinfolio", {}, "\"2\" ENTER \"6\" ENTER ENTER ENTER \"q\" ENTER", 0, 20},
      // FAMILY RECORDS: a changed birth date goes to the genealogy file and
      // the name list in one save.
      {"family_records_save", "kinfolio", {},
       "\"3\" ENTER \"1\" ENTER ENTER \"c1843\" F8 ESC \"Q\" ENTER", 0, 20},
      // MERGE PERSONS: the best pair of the list merged, five files in one
      // rewrite.
      {"merge_persons", "kinfolio", {}, "\"5\" ENTER ENTER F8 \"Y\" ENTER ESC \"Q\" ENTER", 0, 20, SIGKILL,
       duplicate},
      // Item 7 undoes the one change of the history: the name list and the
      // genealogy file put back together.
      {"undo", "kinfolio", {}, "\"7\" ENTER ENTER \"Y\" ENTER ESC \"Q\" ENTER", 0, 24, SIGKILL, history},
      // A save by a program started by kinfolio, under kinfolio's lock: the
      // lock a killed run leaves is taken over by the next.
      {"locked_save", "kinfolio", {}, "\"1\" ENTER \"1\" ENTER F2 \"Changed NAME\" F8 ESC ESC \"Q\" ENTER \"Q\" ENTER",
       0, 20},
      // The same jobs ended by SIGTERM: the program cleans up and passes the
      // signal on to the programs it started.
      {"name_list_sort_sigterm", "knfaddr", {}, "\"1\" ENTER F2 F4 F2 ESC ESC \"Q\" ENTER", 0, 12, SIGTERM},
      {"date_conversion_sigterm", "knfutil", {}, "\"7\" ENTER ENTER \"Q\" ENTER", 0, 12, SIGTERM},
      {"split_both_phases_sighup", "kinfolio", {},
       "\"2\" ENTER \"2\" ENTER \"branch\" ENTER \" \" ENTER ENTER ENTER \"Q\" ENTER \"Q\" ENTER", 0, 12, SIGHUP},
  };
  return rows;
}

class CrashTest : public ::testing::TestWithParam<CrashRow> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "knfcrash.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    tree_ = root_ / "tree";
    work_ = root_ / "work";
    fs::create_directory(tree_);
    for (const auto& entry : fs::directory_iterator(fs::path(KINFOLIO_TEST_SOURCE_DIR) / "sample")) {
      fs::copy_file(entry.path(), tree_ / entry.path().filename());
    }
    grow_tree(tree_);
    if (GetParam().prepare) GetParam().prepare(tree_);
    // KINFOLIO_CRASH_TREE=DIR keeps a copy of the tree, to try a row's keys by hand.
    if (const char* keep = std::getenv("KINFOLIO_CRASH_TREE")) copy_tree(tree_, keep);
    write(root_ / "keys", GetParam().keys);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Starts the row's program in the working directory, in a process group
  // of its own (so a kill reaches the programs it starts too).
  pid_t start() {
    const CrashRow& row = GetParam();
    std::string program = std::string(KINFOLIO_TEST_BIN_DIR) + "/" + row.program;
    std::vector<std::string> argv_text{program};
    argv_text.insert(argv_text.end(), row.args.begin(), row.args.end());
    std::string keys = (root_ / "keys").string();
    std::string screen = (root_ / "screen").string();
    pid_t pid = fork();
    if (pid == 0) {
      setpgid(0, 0);
      if (chdir(work_.c_str()) != 0) _exit(126);
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
      setenv("KINFOLIO_KEYS", keys.c_str(), 1);
      setenv("KINFOLIO_SCREEN", screen.c_str(), 1);
      setenv("KINFOLIO_TODAY", "2026-12-16", 1);
      unsetenv("KINFOLIO_KEYS_FD");
      unsetenv("KINFOLIO_PARENT_SCREEN");
      std::vector<char*> argv;
      for (std::string& a : argv_text) argv.push_back(a.data());
      argv.push_back(nullptr);
      alarm(60);  // a hang fails the test instead of stopping the run
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    if (pid > 0) setpgid(pid, pid);  // also here, so the kill never races the child's own call
    return pid;
  }
  // Waits for the program; its exit code, or -signal when a signal ended it.
  static int finish(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  int run_to_end() { return finish(start()); }
  // Runs `program` to its end in `dir` with `keys`; its exit code.
  int run_in(const fs::path& dir, const char* program, const std::string& keys) {
    write(root_ / "more_keys", keys);
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
      setenv("KINFOLIO_KEYS", (root_ / "more_keys").c_str(), 1);
      unsetenv("KINFOLIO_SCREEN");
      unsetenv("KINFOLIO_KEYS_FD");
      unsetenv("KINFOLIO_PARENT_SCREEN");
      std::string path = std::string(KINFOLIO_TEST_BIN_DIR) + "/" + program;
      alarm(60);
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return finish(pid);
  }
  // Whether no process of group `pgid` is left (zombies aside) within ten
  // seconds.
  static bool group_gone(pid_t pgid) {
    for (int tries = 0; tries < 1000; ++tries) {
      bool alive = false;
      for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string pid_text = entry.path().filename().string();
        if (pid_text.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string stat = slurp(entry.path() / "stat");
        size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 2 >= stat.size()) continue;
        std::istringstream fields(stat.substr(close + 2));
        std::string state, parent, group;
        fields >> state >> parent >> group;
        if (state != "Z" && group == std::to_string(pgid)) alive = true;
      }
      if (!alive) return true;
      usleep(10000);
    }
    return false;
  }

  fs::path root_, tree_, work_;
};

TEST_P(CrashTest, KilledAnywhereLosesNothing) {
  const CrashRow& row = GetParam();
  // The job run to its end: the files before and after, and its duration.
  copy_tree(tree_, work_);
  const Files before = data_files(work_);
  auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(run_to_end(), row.exit_code) << "the job run to its end";
  const auto duration = std::chrono::steady_clock::now() - started;
  const Files after = data_files(work_);
  const Files between = row.between ? row.between(before) : Files();
  const std::set<std::string> clean_listing = listing(work_);
  const std::set<std::string> template_listing = listing(tree_);
  ASSERT_NE(before, after) << "the job changed no data file";

  std::mt19937 random(static_cast<uint32_t>(std::hash<std::string>{}(row.name) & 0xffffffffu));
  const int64_t span = std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
  int untouched = 0, finished = 0, mixed = 0;
  for (int kill_number = 0; kill_number < row.kills; ++kill_number) {
    SCOPED_TRACE(std::string(row.name) + " kill " + std::to_string(kill_number));
    copy_tree(tree_, work_);
    int64_t delay = std::uniform_int_distribution<int64_t>(0, span)(random);
    pid_t pid = start();
    ASSERT_GT(pid, 0);
    struct timespec pause = {static_cast<time_t>(delay / 1000000), static_cast<long>(delay % 1000000) * 1000};
    nanosleep(&pause, nullptr);
    if (row.signal == SIGKILL) {
      kill(-pid, SIGKILL);
    } else {
      kill(pid, row.signal);
    }
    int ended = finish(pid);
    if (row.signal != SIGKILL) {
      // The program ends by the signal, or had ended on its own already.
      EXPECT_TRUE(ended == -row.signal || ended == row.exit_code) << "ended with " << ended;
      // A program it started ends with it (the signal is passed on and
      // waited for); one still running after a while outlived it.
      EXPECT_TRUE(group_gone(pid)) << "a program of the job outlived the signal";
      kill(-pid, SIGKILL);
      // The program removed its temporary and run files on the way out.
      std::string left;
      for (const std::string& name : listing(work_)) {
        if (!template_listing.count(name) && !clean_listing.count(name)) left += " " + name;
      }
      EXPECT_EQ(left, "") << "files left by the program ended with signal " << row.signal;
    }

    // Every data file as before or as after; none missing, none extra.
    const Files now = data_files(work_);
    bool all_before = true, all_after = true;
    for (const auto& [name, bytes] : now) {
      auto was = before.find(name);
      auto will = after.find(name);
      bool as_before = was != before.end() && was->second == bytes;
      bool as_after = will != after.end() && will->second == bytes;
      auto step = between.find(name);
      if (step != between.end() && step->second == bytes) as_before = as_after = false;
      EXPECT_TRUE(as_before || as_after || (step != between.end() && step->second == bytes))
          << name << " is neither the old nor the new file (" << bytes.size() << " bytes)";
      all_before = all_before && as_before;
      all_after = all_after && as_after;
    }
    for (const auto& [name, bytes] : before) {
      EXPECT_TRUE(now.count(name)) << name << " is missing";
      if (!now.count(name)) all_before = all_after = false;
    }
    for (const auto& [name, bytes] : after) {
      if (!now.count(name)) all_after = false;
    }
    for (const auto& [name, bytes] : now) {
      if (!before.count(name)) all_before = false;
    }
    if (::testing::Test::HasFailure()) return;

    // The tree's history fits the tree: whatever the kill changed of the
    // tree's files, the newest change of its history gives back (on a copy,
    // through item 7 of kinfolio).
    bool tree_changed = false;
    for (const auto& [name, bytes] : now) {
      auto was = before.find(name);
      if (name.rfind("SAMPLE10.", 0) == 0 && was != before.end() && was->second != bytes) tree_changed = true;
    }
    if (tree_changed) {
      const fs::path copy = root_ / "undone";
      copy_tree(work_, copy);
      EXPECT_EQ(run_in(copy, "kinfolio", "\"7\" ENTER ENTER \"Y\" ENTER ESC \"Q\" ENTER"), 0);
      const Files undone = data_files(copy);
      for (const auto& [name, bytes] : before) {
        if (name.rfind("SAMPLE10.", 0) != 0) continue;
        auto found = undone.find(name);
        EXPECT_TRUE(found != undone.end() && found->second == bytes) << name << " is not given back by the history";
      }
    }
    if (::testing::Test::HasFailure()) return;

    // The next run of the program.
    for (const std::string& name : row.outputs) fs::remove(work_ / name);
    int again = run_to_end();
    if (all_before) {
      ++untouched;
      EXPECT_EQ(again, row.exit_code) << "the job run again after the kill";
      const Files again_files = data_files(work_);
      for (const auto& [name, bytes] : after) {
        auto found = again_files.find(name);
        EXPECT_TRUE(found != again_files.end() && found->second == bytes)
            << name << " is not the finished job's file after the job ran again";
      }
      EXPECT_EQ(again_files.size(), after.size()) << "data files after the job ran again";
      std::set<std::string> left = listing(work_);
      std::string extra;
      for (const std::string& name : left) {
        if (!clean_listing.count(name)) extra += " " + name;
      }
      EXPECT_EQ(extra, "") << "files the killed run left behind";
    } else {
      ++(all_after ? finished : mixed);
      // It may stop at a question the changed files raise (a tree that
      // exists now), so only its end is checked.
      EXPECT_GE(again, 0) << "the program run again after the kill ended by a signal";
    }
    if (::testing::Test::HasFailure()) return;
  }
  std::printf("%s: %d kills within %.1f ms: %d before the change, %d after it, %d in between\n",
              row.name, row.kills, span / 1000.0, untouched, finished, mixed);
}

INSTANTIATE_TEST_SUITE_P(Jobs, CrashTest, ::testing::ValuesIn(crash_rows()),
                         [](const ::testing::TestParamInfo<CrashRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
