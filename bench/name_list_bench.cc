// How fast the name list window answers on a large tree.
//
// Generates a tree of 30,000 persons in a scratch directory (name list and
// genealogy file; each person's father is the person numbered half as high,
// so person 1 is the root of the whole tree) and drives the name list window
// with keys, timing each answer: from the moment a key is taken to the moment
// the window waits for the next one. Timed: opening the window, PgDn, End,
// FIND of a name near the end of the list, a sort by surname through knfsort
// (found beside this program, as KNFADDR finds it), and setting a flag for
// all descendants of the root person in the subgroup flags window.
// The targets: 0.5 s for each window answer, 1 s for the flags.
//
// Run by hand: build-<name>/bin/name_list_bench [persons] [file]; with
// "file" the memory is made too short for a copy of the name list, so the
// window reads the file itself (the flags still get their arrays).
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/names/name_list_sort.h"
#include "shared/data/name_list_source.h"
#include "shared/names/name_list_window.h"
#include "shared/console/backend.h"
#include "shared/console/program.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/name_lookup.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kGiven[] = {"John", "Mary", "Ann", "Peter", "Henry", "Sarah", "James", "Ruth"};
const char* const kSurnames[] = {"SMITH", "JONES", "BROWN", "TAYLOR", "WILSON", "CLARK", "HALL",
                                 "KESTREL", "ORCHARD", "DUNMORE", "PELLETIER"};

// Plays keys and notes the time of every wait for a key.
class TimingKeys : public ConsoleBackend {
 public:
  struct Step {
    BiosKey key;
    const char* label;  // what the answer to this key is called, or nullptr
  };
  explicit TimingKeys(std::vector<Step> steps) : steps_(std::move(steps)) {}
  void present() override {}
  bool key_waiting() override { return false; }
  BiosKey wait_key() override {
    waits.push_back(Clock::now());
    if (next_ >= steps_.size()) {
      std::fprintf(stderr, "name_list_bench: ran out of keys\n");
      std::exit(1);
    }
    return steps_[next_++].key;
  }
  void bell() override {}
  void sleep_seconds(int) override {}
  void suspend() override {}
  void resume() override {}
  void finish() override {}

  std::vector<Step> steps_;
  size_t next_ = 0;
  std::vector<Clock::time_point> waits;
};

TimingKeys::Step key(int character, int scan, const char* label = nullptr) {
  return {{character, scan}, label};
}
void type(std::vector<TimingKeys::Step>* steps, const char* text) {
  for (const char* p = text; *p != '\0'; ++p) steps->push_back(key(*p, 0));
}

void make_tree(int persons) {
  DosFile* names = dos_open(name_file, "w");
  DosFile* genealogy = dos_open(genealogy_file, "w");
  for (int i = 1; i <= persons; ++i) {
    std::string name = std::string(kGiven[(i * 7) % 8]) + " " + kSurnames[(i * 13) % 11];
    if (i == persons - 10) name = "Zachary QUILLFEATHER";
    dos_printf(names, "%s|%d|%d JAN %d|\n", name.c_str(), i, i % 28 + 1, 1700 + (i * 37) % 300);
    dos_printf(genealogy, "%d|||||%s||||||||||||||||||%s\n", i,
               i > 1 ? std::to_string(i / 2).c_str() : "", i % 2 ? "M" : "F");
  }
  if (dos_close(names) != 0 || dos_close(genealogy) != 0) std::abort();
}

double seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Processor time (user and system) of this process and its finished children.
double processor_seconds() {
  double total = 0;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    struct rusage usage;
    getrusage(who, &usage);
    total += usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
             usage.ru_stime.tv_usec / 1e6;
  }
  return total;
}

// The surname sort once more on an unsorted list, its parts timed on their own.
void time_sort_parts() {
  long records = 0;
  Clock::time_point t0 = Clock::now();
  double c0 = processor_seconds();
  if (build_names_tmp(SORT_BY_SURNAME, &records) != 0) return;
  Clock::time_point t1 = Clock::now();
  int status = run_suite_program(find_suite_program("knfsort"), {"KNF", "NAMES.TMP", "5"});
  Clock::time_point t2 = Clock::now();
  int written = write_back_names_tmp(records);
  Clock::time_point t3 = Clock::now();
  save_configuration();
  Clock::time_point t4 = Clock::now();
  NameListSource source;
  name_list_source_open(&source, name_file);
  name_list_source_close(&source);
  Clock::time_point t5 = Clock::now();
  double c1 = processor_seconds();
  std::printf("  sort by surname, in parts (status %d, %d):\n", status, written);
  std::printf("    %-38s %8.3f s\n", "NAMES.TMP written", seconds(t0, t1));
  std::printf("    %-38s %8.3f s\n", "knfsort", seconds(t1, t2));
  std::printf("    %-38s %8.3f s\n", "written back through NAME.TMP", seconds(t2, t3));
  std::printf("    %-38s %8.3f s\n", "configuration saved", seconds(t3, t4));
  std::printf("    %-38s %8.3f s\n", "name list read again", seconds(t4, t5));
  std::printf("    %-38s %8.3f s\n", "processor time of all five", c1 - c0);
}

}  // namespace

int main(int argc, char** argv) {
  int persons = argc > 1 ? std::atoi(argv[1]) : 30000;
  if (persons < 100 || persons > 32000) persons = 30000;
  const bool from_file = argc > 2 && std::strcmp(argv[2], "file") == 0;
  if (from_file) ::setenv("KINFOLIO_FREE_MEMORY", "300000", 1);
  std::string pattern = (std::filesystem::temp_directory_path() / "knfnamelist.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  std::filesystem::path scratch = pattern;
  std::filesystem::current_path(scratch);
  reset_configuration();
  make_tree(persons);
  // knfsort runs with an empty key script: it reads no keys and must not take
  // over the terminal.
  ::setenv("KINFOLIO_KEYS", "/dev/null", 1);
  if (find_suite_program("knfsort").empty()) {
    std::fprintf(stderr, "name_list_bench: knfsort is not beside this program\n");
  }

  constexpr int kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63;
  std::vector<TimingKeys::Step> steps;
  steps.push_back(key(0, 81, "PgDn"));
  steps.push_back(key(0, 79));             // End: to the last row
  steps.push_back(key(0, 79, "End"));      // End on the last row: the end of the list
  steps.push_back(key(0, kF3));
  type(&steps, "QUILL");
  steps.push_back(key(13, 28, "FIND (a name near the end)"));
  steps.push_back(key(0, kF4));
  steps.push_back(key(0, kF2, "sort by surname"));
  steps.push_back(key(0, kF5));
  type(&steps, "1");
  steps.push_back(key(0, 80));  // the person chosen: the form hands the key back
  steps.push_back(key(0, 80));  // to the ancestors answer
  steps.push_back(key('N', 0));
  steps.push_back(key(0, kF3, "flags for all descendants of person 1"));
  steps.push_back(key(27, 1));  // leave the flags window
  steps.push_back(key(27, 1));  // and the name list

  auto* backend = new TimingKeys(steps);
  set_console_backend(backend);
  Clock::time_point start = Clock::now();
  name_list_window("");

  std::printf("name list window on %d persons (%ld bytes), reading %s\n", persons,
              dos_file_length(name_file), from_file ? "the file" : "a copy in memory");
  std::printf("  %-40s %8.3f s\n", "opening the window", seconds(start, backend->waits[0]));
  for (size_t i = 0; i < steps.size() && i + 1 < backend->waits.size(); ++i) {
    if (steps[i].label == nullptr) continue;
    std::printf("  %-40s %8.3f s\n", steps[i].label,
                seconds(backend->waits[i], backend->waits[i + 1]));
  }
  // Every person descends from person 1, so every record should be flagged.
  long flagged = 0;
  if (DosFile* list = dos_open(name_file, "r")) {
    int c, previous = 0, before = 0;
    while ((c = dos_getc(list)) != DOS_EOF) {
      if (c == '\n' && previous == 'x' && before == '|') ++flagged;
      before = previous;
      previous = c;
    }
    dos_close(list);
  }
  std::printf("  %-40s %8ld\n", "records flagged x", flagged);
  make_tree(persons);
  time_sort_parts();
  DosFile* check = dos_open(name_file, "r");
  char first[64] = "";
  if (check != nullptr) {
    size_t got = dos_read(check, first, sizeof first - 1);
    first[got] = '\0';
    dos_close(check);
  }
  std::printf("  first line after the sort: %.*s\n", static_cast<int>(std::strcspn(first, "\n")),
              first);
  set_console_backend(nullptr);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(scratch);
  return 0;
}
