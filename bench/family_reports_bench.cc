// How long the family reports take on a large tree: a 99-generation
// ancestor list and a 20-generation descendant list, each to a file.
//
// Generates a tree of 60,000 persons in a scratch directory: 100 generations
// of 600 persons, 300 married couples in each, every person of a generation
// the child of a couple of the next older generation chosen at random, so
// that ancestors come back again and again (pedigree collapse) and cousins
// marry. The ancestor list starts at a person of the youngest generation
// and reaches the oldest; the descendant list starts at a man of the oldest
// generation. Each report runs once, with the store and the name-list cache
// loaded afresh (one pass over each file), in scripted mode.
//
// Run by hand: build/bin/family_reports_bench (the target is 1 s each).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/bench_tree_files.h"
#include "bench/processor_time.h"
#include "menu/family_report_persons.h"
#include "menu/family_reports.h"
#include "shared/console/program.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/report/output_device.h"

namespace {

constexpr int kGenerations = 100;
constexpr int kPerGeneration = 600;  // persons; couples are (2k+1, 2k+2)
const char* const kGiven[] = {"John", "Mary", "William", "Elizabeth", "Thomas", "Anne"};
const char* const kSurnames[] = {"SMITH", "JONES", "BROWN", "WILSON", "EVANS", "TAYLOR"};

// Person k (0-based) of generation g (0 the youngest).
int number_of(int g, int k) { return g * kPerGeneration + k + 1; }

void generate_tree() {
  FILE* nam = create_bench_file("BENCH.NAM");
  FILE* gen = create_bench_file("BENCH.GEN");
  write_bench_configuration();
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
      std::fprintf(nam, "%s %s|%d|%d|\r\n", kGiven[n % 6], kSurnames[(n / 6) % 6], n, year);
      std::fprintf(gen, "%d|%d MAR %d|Springfield|%d JAN %d|Boston|%s|%s|%d|Boston|%d"
                        "||||||||||FARMER|||||%s\r\n",
                   n, k % 28 + 1, year, k % 28 + 1, year + 70, father.c_str(), mother.c_str(), spouse,
                   year + 22, male ? "M" : "F");
    }
  }
  std::fclose(nam);
  std::fclose(gen);
}

void time_report(const char* name, const char* file, const std::function<void()>& report) {
  load_configuration();
  std::snprintf(print_destination, sizeof print_destination, "%s", file);
  release_family_links();
  release_name_cache();
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = processor_seconds();
  if (!family_report_load()) {
    std::fprintf(stderr, "the genealogy file was not held\n");
    std::exit(1);
  }
  open_output_device();
  report();
  close_output_device();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The lines written, for a look at the size of the job.
  long lines = 0;
  DosFile* out = dos_open(file, "r");
  for (int c; out != nullptr && (c = dos_getc(out)) != DOS_EOF;) lines += c == '\n';
  if (out != nullptr) dos_close(out);
  std::printf("%-28s %6.3f s wall, %6.3f s processor, %7ld lines  %s\n", name, seconds,
              processor_seconds() - cpu_start, lines, seconds <= 1.0 ? "met" : "NOT met");
}

}  // namespace

int main() {
  char directory[] = "/tmp/knf_family_reports_bench_XXXXXX";
  if (mkdtemp(directory) == nullptr || chdir(directory) != 0) {
    std::perror("scratch directory");
    return 1;
  }
  generate_tree();
  connect_console_output();
  if (use_key_script("") != 0) {
    std::fprintf(stderr, "no key script\n");
    return 1;
  }
  std::printf("tree: %d persons in %d generations\n", kGenerations * kPerGeneration, kGenerations);
  std::printf("report (target 1 s)\n");
  const unsigned youngest = number_of(0, 0);
  const unsigned oldest = number_of(kGenerations - 1, 0);
  time_report("ancestors, 99 generations", "ANC.TXT", [&] { print_ancestor_report(youngest, 99); });
  time_report("descendants, 20 generations", "DESC.TXT", [&] { print_descendant_report(oldest, 20); });
  for (const char* name : {"BENCH.NAM", "BENCH.GEN", "KINFO.DAT", "ANC.TXT", "DESC.TXT"}) {
    std::remove(name);
  }
  if (chdir("/") == 0) rmdir(directory);
  return 0;
}
