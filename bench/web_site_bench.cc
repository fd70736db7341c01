// How long WEB SITE takes on a large tree, and how much memory it holds:
// the whole site of a 60,000-person tree written into a folder and put in
// place (target: under 10 s, a few tens of MB).
//
// Generates the tree in a scratch directory: 100 generations of 600
// persons, 300 married couples in each, every person the child of a couple
// of the next older generation chosen at random (pedigree collapse, cousins
// marrying), with births, deaths, places and an item; every tenth person
// has a biography and references. The youngest generations are living and
// hidden. The site is written twice: into a new folder, then over it (the
// replacement writes beside the old site and swaps the two).
//
// Run by hand: build/bin/web_site_bench [persons] (default 60,000).
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_tree_files.h"
#include "bench/processor_time.h"
#include "family/web_site_writer.h"
#include "shared/console/program.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"

namespace {

constexpr int kPerGeneration = 600;  // persons; couples are (2k+1, 2k+2)
const char* const kGiven[] = {"John", "Mary", "William", "Elizabeth", "Thomas", "Anne"};
const char* const kSurnames[] = {"SMITH", "JONES", "BROWN", "WILSON", "EVANS", "TAYLOR",
                                 "M\x9ALLER", "O'NEIL", "VAN DYKE", "ASHBURN"};

int number_of(int g, int k) { return g * kPerGeneration + k + 1; }

void generate_tree(int generations) {
  FILE* nam = create_bench_file("BENCH.NAM");
  FILE* gen = create_bench_file("BENCH.GEN");
  FILE* bio = create_bench_file("BENCH.BIO");
  FILE* ref = create_bench_file("BENCH.REF");
  FILE* dat = create_bench_file("BENCH.DAT");
  write_bench_configuration();
  std::fprintf(dat, "CAUSE OF DEATH\r\nOCCUPATION\r\nCHURCH\r\n\r\n\r\nN\r\nN\r\n");
  unsigned x = 20261216;
  for (int g = 0; g < generations; ++g) {
    const int year = 2005 - 25 * g;
    for (int k = 0; k < kPerGeneration; ++k) {
      const int n = number_of(g, k);
      const bool male = k % 2 == 0;
      const int spouse = male ? n + 1 : n - 1;
      std::string father, mother;
      if (g + 1 < generations) {
        x = x * 1103515245u + 12345u;
        const int couple = static_cast<int>((x >> 8) % (kPerGeneration / 2));
        father = std::to_string(number_of(g + 1, 2 * couple));
        mother = std::to_string(number_of(g + 1, 2 * couple + 1));
      }
      const std::string death = g >= 3 ? std::to_string(k % 28 + 1) + " JAN " + std::to_string(year + 70) : "";
      std::fprintf(nam, "%s Henry %s|%d|%d MAR %d|\r\n", kGiven[n % 6], kSurnames[(n / 6) % 10], n,
                   k % 28 + 1, year);
      std::fprintf(gen, "%d|%d MAR %d|Springfield, OH|%s|Boston, MA|%s|%s|%d|Boston, MA|%d"
                        "||||||||||%s|FARMER|METHODIST|||%s\r\n",
                   n, k % 28 + 1, year, death.c_str(), father.c_str(), mother.c_str(), spouse,
                   year + 22, g >= 3 ? "PNEUMONIA" : "", male ? "M" : "F");
      if (n % 10 == 0) {
        std::fprintf(bio, "\r\n|%d\r\nBorn on the family farm, went to school in town and worked\r\n"
                          "the land for forty years; remembered for the orchard by the road.\r\n|\r\n", n);
        std::fprintf(ref, "\r\n|%d\r\nParish register, book %d, page %d.\r\nFamily Bible.\r\n|\r\n", n,
                     n % 40, n % 300);
      }
    }
  }
  for (FILE* f : {nam, gen, bio, ref, dat}) std::fclose(f);
}

long peak_kilobytes() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void time_write(const char* what, long today) {
  release_family_links();
  load_configuration();
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = processor_seconds();
  const WebSiteResult result = write_web_site({"BENCH-WEB", "The Bench Family", true}, today);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (result.outcome != WEB_SITE_WRITTEN) {
    std::fprintf(stderr, "the site was not written (outcome %d)\n", result.outcome);
    std::exit(1);
  }
  std::uintmax_t bytes = 0;
  for (const auto& e : std::filesystem::directory_iterator("BENCH-WEB")) bytes += e.file_size();
  std::printf("%-22s %6.2f s wall, %6.2f s processor, %ld pages, %.1f MB, peak RSS %.1f MB  %s\n",
              what, seconds, processor_seconds() - cpu_start, result.pages, bytes / 1e6,
              peak_kilobytes() / 1024.0, seconds < 10.0 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  const int persons = argc > 1 ? std::atoi(argv[1]) : 60000;
  const int generations = std::max(1, persons / kPerGeneration);
  char directory[] = "/tmp/knf_web_site_bench_XXXXXX";
  if (mkdtemp(directory) == nullptr || chdir(directory) != 0) {
    std::perror("scratch directory");
    return 1;
  }
  generate_tree(generations);
  connect_console_output();
  std::printf("tree: %d persons in %d generations; peak RSS before: %.1f MB\n",
              generations * kPerGeneration, generations, peak_kilobytes() / 1024.0);
  std::printf("web site (target 10 s)\n");
  time_write("new folder", 20260601);
  time_write("over the old site", 20260601);
  if (chdir("/") == 0) {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
  return 0;
}
