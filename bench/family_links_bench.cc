// How fast the family-links store loads and answers on a large tree.
//
// Generates a genealogy file of 60,000 persons (numbers 1 to 60,000, so the
// store works without its 0-9,999 index) in a scratch directory: parents,
// one-sided marriages, and a third of the persons without a sex, so that
// lookups infer it. Times: load_family_links, 100,000 lookups by number
// (spread over the whole tree, early, late and missing numbers), the plain
// scan over the copy and one lookup by reading the file (what the tables
// save), complete_spouses and family_children.
//
// Run by hand: build/bin/family_links_bench (a Release-like build).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/family_links.h"

#if __has_include(<benchmark/benchmark.h>)
#include <benchmark/benchmark.h>

namespace {

constexpr int kPersons = 60000;
constexpr int kLookups = 100000;

std::filesystem::path scratch;
std::vector<std::string> numbers;  // the numbers looked up, in a scattered order

void make_tree() {
  std::string pattern = (std::filesystem::temp_directory_path() / "knfbench.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  scratch = pattern;
  std::filesystem::current_path(scratch);
  reset_configuration();
  DosFile* f = dos_open(genealogy_file, "w");
  for (int i = 1; i <= kPersons; ++i) {
    std::string father = i > 2 ? std::to_string(i / 2 | 1) : "";   // odd persons are fathers
    std::string mother = i > 2 ? std::to_string((i / 2) & ~1) : "";  // even ones mothers
    if (mother == "0") mother = "";
    std::string spouse = i % 2 == 1 && i < kPersons ? std::to_string(i + 1) : "";  // one-sided
    const char* sex = i % 3 == 0 ? "" : i % 2 == 1 ? "M" : "F";
    dos_printf(f, "%d|%d JAN %d|Springfield|||%s|%s|%s|Boston|1 JUN 1875||||||||||FARMER|||||%s\n", i,
               i % 28 + 1, 1700 + i % 300, father.c_str(), mother.c_str(), spouse.c_str(), sex);
  }
  if (dos_close(f) != 0) std::abort();
  unsigned x = 12345;
  for (int k = 0; k < kLookups; ++k) {
    x = x * 1103515245u + 12345u;
    numbers.push_back(std::to_string(1 + (x >> 8) % (kPersons + 500)));  // some missing
  }
}

void BM_LoadFamilyLinks(benchmark::State& state) {
  for (auto _ : state) {
    release_family_links();
    if (!load_family_links()) state.SkipWithError("no store");
  }
}
BENCHMARK(BM_LoadFamilyLinks)->Unit(benchmark::kMillisecond);

// 100,000 lookups by number per iteration.
void BM_100000Lookups(benchmark::State& state) {
  load_family_links();
  long found = 0;
  for (auto _ : state) {
    for (const std::string& n : numbers) found += find_person_record(n.c_str()) ? 1 : 0;
  }
  if (found == 0) state.SkipWithError("nothing found");
  state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_100000Lookups)->Unit(benchmark::kMillisecond);

void lookup_one(benchmark::State& state, bool (*how)(const char*), const char* number) {
  for (auto _ : state) {
    if (!how(number)) state.SkipWithError("not found");
  }
}
// A late person without a sex: the scan reads the whole copy twice.
void BM_ScanLateNoSex(benchmark::State& s) {
  load_family_links();
  lookup_one(s, find_person_record_by_scan, "59997");
}
void BM_FileLookupLateNoSex(benchmark::State& s) {
  release_family_links();
  ::setenv("KINFOLIO_FREE_MEMORY", "0", 1);
  lookup_one(s, find_person_record, "59997");
  ::unsetenv("KINFOLIO_FREE_MEMORY");
}
BENCHMARK(BM_ScanLateNoSex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileLookupLateNoSex)->Unit(benchmark::kMillisecond);

void BM_CompleteSpouses(benchmark::State& state) {
  load_family_links();
  for (auto _ : state) {
    find_person_record("30000");
    if (complete_spouses("30000") != 1) state.SkipWithError("spouse not added");
  }
}
BENCHMARK(BM_CompleteSpouses);

void BM_FamilyChildren(benchmark::State& state) {
  load_family_links();
  std::vector<unsigned> children;
  for (auto _ : state) {
    if (family_children(14999, &children) != 4) state.SkipWithError("wrong children");
  }
}
BENCHMARK(BM_FamilyChildren);

}  // namespace

int main(int argc, char** argv) {
  auto previous = std::filesystem::current_path();
  make_tree();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  release_family_links();
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(scratch);
  return 0;
}

#else
int main() {
  std::puts("family_links_bench: built without Google Benchmark (libbenchmark-dev)");
  return 0;
}
#endif
