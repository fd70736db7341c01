// How long MERGE PERSONS takes on a large tree: reading the tree and
// finding the likely duplicates (the POSSIBLE DUPLICATES list), then one
// merge written into the five files.
//
// Generates a tree in a scratch directory: surnames drawn so that a few are
// very common (one person in 25 is a SMITH, as in a real country's
// records), 48 given names, two given names to a third of the persons,
// birth years over three centuries, couples with four children, and one
// person in 100 entered a second time with his first given name as an
// initial or an abbreviation. The list must hold every planted pair.
//
// Run by hand: build/bin/merge_persons_bench [persons] (the target is 2 s
// for 60,000 persons).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_tree_files.h"
#include "bench/processor_time.h"
#include "family/merge_candidates.h"
#include "family/merge_files.h"
#include "family/merge_plan.h"
#include "shared/console/program.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"

namespace {

const char* const kGiven[] = {
    "John",   "Mary",    "William", "Elizabeth", "Thomas",  "Anne",    "James",  "Sarah",
    "George", "Margaret", "Henry",  "Catherine", "Robert",  "Jane",    "Joseph", "Ellen",
    "Samuel", "Susan",   "Edward",  "Martha",    "Charles", "Hannah",  "Peter",  "Alice",
    "Daniel", "Emily",   "Richard", "Frances",   "Walter",  "Harriet", "Frank",  "Clara",
    "Albert", "Louisa",  "Arthur",  "Rose",      "Ernest",  "Agnes",   "Isaac",  "Lydia",
    "Jacob",  "Esther",  "Hugh",    "Ruth",      "Owen",    "Grace",   "Simon",  "Ida"};

std::string surname(std::mt19937& random) {
  // One in 25 a SMITH, one in 50 a JONES or a BROWN, the rest spread over
  // 3,000 names.
  const unsigned r = random() % 100;
  if (r < 4) return "SMITH";
  if (r < 6) return "JONES";
  if (r < 8) return "BROWN";
  return "NAME" + std::to_string(random() % 3000);
}

struct Generated {
  std::set<std::pair<unsigned, unsigned>> planted;
  long bytes = 0;
};

Generated generate_tree(int persons) {
  Generated result;
  FILE* nam = create_bench_file("BENCH.NAM");
  FILE* gen = create_bench_file("BENCH.GEN");
  write_bench_configuration();
  std::mt19937 random(28);
  std::vector<std::string> surnames;
  for (int n = 1; n <= persons; ++n) {
    // Children take their father's surname: persons come in families of a
    // couple and four children.
    const int family = (n - 1) / 6;
    if (static_cast<int>(surnames.size()) <= family) surnames.push_back(surname(random));
    const int place = (n - 1) % 6;  // 0 father, 1 mother, 2-5 children
    const bool male = place == 0 || (place >= 2 && random() % 2 == 0);
    const std::string last = place == 1 ? surname(random) : surnames[static_cast<size_t>(family)];
    std::string given = kGiven[(random() % 24) * 2 + (male ? 0 : 1)];
    if (random() % 3 == 0) given += std::string(" ") + kGiven[random() % 48];
    const int year = 1700 + static_cast<int>(random() % 300);
    const int father = place >= 2 ? n - place : 0;
    const int spouse = place == 0 ? n + 1 : place == 1 ? n - 1 : 0;
    std::fprintf(nam, "%s %s|%d|%d|\r\n", given.c_str(), last.c_str(), n, year);
    std::fprintf(gen, "%d|%d|Springfield|||%s|%s|%s||||||||||||||||||%s\r\n", n, year,
                 father ? std::to_string(father).c_str() : "", father ? std::to_string(father + 1).c_str() : "",
                 spouse ? std::to_string(spouse).c_str() : "", male ? "M" : "F");
    if (n % 100 == 50) {
      // Entered again, past the end of the numbers, with the first given
      // name shortened to its initial.
      const unsigned again = static_cast<unsigned>(persons + n / 100 + 1);
      std::fprintf(nam, "%c. %s|%u|%d|\r\n", given[0], last.c_str(), again, year + 1);
      result.planted.insert({static_cast<unsigned>(n), again});
    }
  }
  std::fclose(nam);
  std::fclose(gen);
  result.bytes = dos_file_length("BENCH.NAM") + dos_file_length("BENCH.GEN");
  return result;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  int persons = argc > 1 ? std::atoi(argv[1]) : 60000;
  if (persons < 200) persons = 200;
  if (persons > 64000) persons = 64000;
  char directory[] = "/tmp/knf_merge_persons_bench_XXXXXX";
  if (mkdtemp(directory) == nullptr || chdir(directory) != 0) {
    std::perror("scratch directory");
    return 1;
  }
  const Generated tree = generate_tree(persons);
  connect_console_output();
  if (use_key_script("\"Y\" ENTER") != 0) {
    std::fprintf(stderr, "no key script\n");
    return 1;
  }
  load_configuration();
  std::printf("tree: %d persons and %zu planted duplicates, %.1f MB in two files\n", persons,
              tree.planted.size(), tree.bytes / 1e6);

  auto start = std::chrono::steady_clock::now();
  double cpu = processor_seconds();
  DuplicateTree read;
  if (read_duplicate_tree(&read) != 0) {
    std::fprintf(stderr, "cannot read the tree\n");
    return 1;
  }
  const double read_wall = seconds_since(start);
  const double read_cpu = processor_seconds() - cpu;
  const std::vector<DuplicatePair> pairs = find_duplicates(read);
  const double wall = seconds_since(start);
  const double processor = processor_seconds() - cpu;
  std::printf("read the tree          %6.3f s wall, %6.3f s processor\n", read_wall, read_cpu);
  std::printf("find the duplicates    %6.3f s wall, %6.3f s processor\n", wall - read_wall, processor - read_cpu);
  std::printf("the list, in all       %6.3f s wall, %6.3f s processor  %s (target 2 s)\n", wall, processor,
              wall <= 2.0 ? "met" : "NOT met");
  size_t found = 0;
  for (const DuplicatePair& p : pairs) found += tree.planted.count({p.first, p.second});
  std::printf("%zu pairs listed; %zu of the %zu planted among them\n", pairs.size(), found, tree.planted.size());

  // One merge: the first planted pair, into every file.
  const auto [first, second] = *tree.planted.begin();
  start = std::chrono::steady_clock::now();
  cpu = processor_seconds();
  MergePlan plan;
  const std::string a = std::to_string(first);
  const std::string b = std::to_string(second);
  const int merged = make_merge_plan(a.c_str(), b.c_str(), &plan) == 0 ? merge_persons(plan) : -1;
  std::printf("one merge (#%s into #%s) %6.3f s wall, %6.3f s processor  %s\n", b.c_str(), a.c_str(),
              seconds_since(start), processor_seconds() - cpu, merged == 0 ? "done" : "FAILED");

  for (const char* name : {"BENCH.NAM", "BENCH.GEN", "BENCH.ADR", "BENCH.BIO", "BENCH.REF", "BENCH.DAT",
                           "KINFO.DAT"}) {
    unlink(name);
  }
  if (chdir("/") == 0) rmdir(directory);
  return found == tree.planted.size() && merged == 0 ? 0 : 1;
}
