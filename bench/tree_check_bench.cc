// How long the tree check takes on a large tree.
//
// Generates a tree of 60,000 persons in a scratch directory: 30 generations
// of 2,000 persons born 25 years apart, 1,000 married couples in each (every marriage recorded on
// both sides), every person the child of a couple of the next older
// generation chosen at random. Dates come in every form the suite reads
// (12 MAR 1850, MAR 12 1850, 3/12/1850, ABT 1850, c1850, MAR 1850, BEF
// 1850), and one person in a hundred carries something to find: a birth
// after the death, an unreadable or impossible date, a link to nobody, a
// loop of two persons, a number used twice.
//
// Times, once each, in scripted mode: reading the tree (the name list and
// the family-links store) and finding; then the whole menu item, reading,
// finding and printing the report to a file.
//
// Run by hand: build/bin/tree_check_bench (the target is 1 s).
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_tree_files.h"
#include "bench/processor_time.h"
#include "family/tree_check.h"
#include "shared/console/program.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/family_links.h"

namespace {

constexpr int kGenerations = 30;
constexpr int kPerGeneration = 2000;  // persons; couples are (2k+1, 2k+2)
const char* const kGiven[] = {"John", "Mary", "William", "Elizabeth", "Thomas", "Anne"};
const char* const kSurnames[] = {"SMITH", "JONES", "BROWN", "WILSON", "EVANS", "TAYLOR"};
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

int number_of(int g, int k) { return g * kPerGeneration + k + 1; }

// A date of the year in one of the forms the suite reads, chosen by `form`.
std::string date_text(int form, int day, int month, int year) {
  char text[32];
  switch (form % 7) {
    case 0: std::snprintf(text, sizeof text, "%d %s %d", day, kMonths[month - 1], year); break;
    case 1: std::snprintf(text, sizeof text, "%s %d %d", kMonths[month - 1], day, year); break;
    case 2: std::snprintf(text, sizeof text, "%d/%d/%d", month, day, year); break;
    case 3: std::snprintf(text, sizeof text, "ABT %d", year); break;
    case 4: std::snprintf(text, sizeof text, "c%d", year); break;
    case 5: std::snprintf(text, sizeof text, "%s %d", kMonths[month - 1], year); break;
    default: std::snprintf(text, sizeof text, "BEF %d", year + 1); break;
  }
  return text;
}

void generate_tree() {
  FILE* nam = create_bench_file("BENCH.NAM");
  FILE* gen = create_bench_file("BENCH.GEN");
  write_bench_configuration("CHECK.TXT");
  unsigned x = 20261216;
  for (int g = 0; g < kGenerations; ++g) {
    const int year = 1990 - 25 * g;
    for (int k = 0; k < kPerGeneration; ++k) {
      const int n = number_of(g, k);
      const bool male = k % 2 == 0;
      const int spouse = male ? n + 1 : n - 1;
      std::string father, mother;
      if (g + 1 < kGenerations) {
        x = x * 1103515245u + 12345u;
        const int couple = static_cast<int>((x >> 8) % (kPerGeneration / 2));
        father = std::to_string(number_of(g + 1, 2 * couple));
        mother = std::to_string(number_of(g + 1, 2 * couple + 1));
      }
      const int day = k % 28 + 1;
      const int month = k % 12 + 1;
      std::string birth = date_text(k, day, month, year);
      std::string death = date_text(k + 3, day, month, year + 70);
      // One in a hundred: something for the check to find.
      switch (n % 100 == 0 ? (n / 100) % 6 : -1) {
        case 0: death = date_text(0, day, month, year - 5); break;  // born after death
        case 1: birth = "12JAN1900"; break;                           // unreadable
        case 2: death = "31 FEB 1990"; break;                         // impossible
        case 3: father = "99999"; break;                              // a link to nobody
        case 4: father = std::to_string(n + 1); break;                // a loop with the next one...
        case 5: std::fprintf(nam, "Second NAME|%d||\r\n", n); break;  // a number used twice
        default: break;
      }
      if ((n - 1) % 100 == 0 && ((n - 1) / 100) % 6 == 4) father = std::to_string(n - 1);  // ...naming him
      std::fprintf(nam, "%s %s|%d|%s|\r\n", kGiven[n % 6], kSurnames[(n / 6) % 6], n, birth.c_str());
      std::fprintf(gen, "%d|%s|Springfield|%s|Boston|%s|%s|%d|Boston|%s||||||||||FARMER|||||%s\r\n", n,
                   birth.c_str(), death.c_str(), father.c_str(), mother.c_str(), spouse,
                   date_text(k + 1, day, month, year + 22).c_str(), male ? "M" : "F");
    }
  }
  std::fclose(nam);
  std::fclose(gen);
}

long peak_kilobytes() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main() {
  char directory[] = "/tmp/knf_tree_check_bench_XXXXXX";
  if (mkdtemp(directory) == nullptr || chdir(directory) != 0) {
    std::perror("scratch directory");
    return 1;
  }
  generate_tree();
  connect_console_output();
  if (use_key_script("ENTER") != 0) {  // the box that says where the report went
    std::fprintf(stderr, "no key script\n");
    return 1;
  }
  load_configuration();
  std::printf("tree: %d persons in %d generations (target 1 s)\n", kGenerations * kPerGeneration, kGenerations);

  // The phases one by one: the family-links store (shared with the other
  // jobs), the rest of the reading, the finding.
  auto start = std::chrono::steady_clock::now();
  double cpu_start = processor_seconds();
  double cpu_mark = cpu_start;
  auto phase = [&cpu_mark]() {
    const double now = processor_seconds();
    const double spent = now - cpu_mark;
    cpu_mark = now;
    return spent;
  };
  load_family_links();
  const double store_cpu = phase();
  CheckedTree tree;
  if (tree_check_read(&tree) != 0) {
    std::fprintf(stderr, "the tree was not read\n");
    return 1;
  }
  const double read_cpu = phase();
  const std::vector<TreeCheckFinding> findings = tree_check_findings(tree);
  const double find_cpu = phase();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-30s %6.3f s wall, %6.3f s processor (store %5.3f, reading %5.3f, finding %5.3f), %zu persons, "
              "%zu findings  %s\n",
              "reading and finding", seconds, processor_seconds() - cpu_start, store_cpu, read_cpu, find_cpu,
              tree.persons.size(), findings.size(), seconds <= 1.0 ? "met" : "NOT met");
  release_family_links();

  start = std::chrono::steady_clock::now();
  cpu_start = processor_seconds();
  run_tree_check();
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  long lines = 0;
  DosFile* out = dos_open("CHECK.TXT", "r");
  for (int c; out != nullptr && (c = dos_getc(out)) != DOS_EOF;) lines += c == '\n';
  if (out != nullptr) dos_close(out);
  std::printf("%-30s %6.3f s wall, %6.3f s processor, %7ld lines  %s\n", "menu item, to a file", seconds,
              processor_seconds() - cpu_start, lines, seconds <= 1.0 ? "met" : "NOT met");
  std::printf("peak memory %ld KB\n", peak_kilobytes());
  if (std::getenv("KEEP") == nullptr) for (const char* name : {"BENCH.NAM", "BENCH.GEN", "KINFO.DAT", "CHECK.TXT"}) std::remove(name);
  if (chdir("/") == 0) rmdir(directory);
  if (std::getenv("KEEP") != nullptr) std::printf("kept in %s\n", directory);
  return 0;
}
