// How fast the name lookup answers on a large tree.
//
// Generates a name list of 60,000 persons (about 2 MB) in a scratch
// directory and times: making the name-list cache, lookups by number (an
// early, a late and a missing number), a lookup by name, the plain scan that
// the cached lookup must agree with, a lookup by reading the file, and the
// word search. Numbers above 9,999 make the cache give up its number index,
// so the lookups by number show that the cache's maps, not a scan, answer.
//
// Run by hand: build-<name>/bin/name_lookup_bench (a Release-like build).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/name_lookup.h"

#if __has_include(<benchmark/benchmark.h>)
#include <benchmark/benchmark.h>

namespace {

constexpr int kPersons = 60000;
const char* const kGiven[] = {"John", "Mary", "Ann", "Peter", "Henry", "Sarah", "James", "Ruth"};
const char* const kSurnames[] = {"SMITH", "JONES", "BROWN", "TAYLOR", "WILSON", "CLARK", "HALL"};

std::filesystem::path scratch;

// The name of person i, as the generated name list holds it.
std::string person_name(int i) {
  return std::string(kGiven[i % 8]) + " " + kSurnames[i % 7] + std::to_string(i);
}
const std::string kLateName = person_name(59988);

void make_tree() {
  std::string pattern = (std::filesystem::temp_directory_path() / "knfbench.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  scratch = pattern;
  std::filesystem::current_path(scratch);
  reset_configuration();
  DosFile* f = dos_open(name_file, "w");
  for (int i = 1; i <= kPersons; ++i) {
    dos_printf(f, "%s|%d|%d JAN %d|%s\n", person_name(i).c_str(), i, i % 28 + 1, 1800 + i % 200,
               i % 10 == 0 ? "x" : "");
  }
  if (dos_close(f) != 0) std::abort();
}

void lookup(benchmark::State& state, void (*how)(char*, char*), const char* name,
            const char* number, bool expect_found) {
  for (auto _ : state) {
    char name_buffer[31];
    char number_buffer[6];
    std::snprintf(name_buffer, sizeof name_buffer, "%s", name);
    std::snprintf(number_buffer, sizeof number_buffer, "%s", number);
    how(name_buffer, number_buffer);
    if ((number_buffer[0] != '\0') != expect_found) state.SkipWithError("wrong answer");
    benchmark::DoNotOptimize(name_buffer);
  }
}

void BM_LoadNameCache(benchmark::State& state) {
  for (auto _ : state) {
    release_name_cache();
    if (!load_name_cache()) state.SkipWithError("no cache");
  }
}
BENCHMARK(BM_LoadNameCache)->Unit(benchmark::kMillisecond);

void BM_LookupNumberEarly(benchmark::State& s) { lookup(s, lookup_person, "", "5", true); }
void BM_LookupNumberLate(benchmark::State& s) { lookup(s, lookup_person, "", "59990", true); }
void BM_LookupNumberMissing(benchmark::State& s) { lookup(s, lookup_person, "", "65000", false); }
void BM_LookupNameLate(benchmark::State& s) {
  lookup(s, lookup_person, kLateName.c_str(), "", true);
}
void BM_LookupNameAndNumber(benchmark::State& s) {
  lookup(s, lookup_person, kLateName.c_str(), "59988", true);
}
void BM_ScanReferenceNumberLate(benchmark::State& s) {
  lookup(s, lookup_person_by_scan, "", "59990", true);
}
void BM_FileLookupNumberLate(benchmark::State& s) {
  release_name_cache();
  ::setenv("KINFOLIO_FREE_MEMORY", "0", 1);
  lookup(s, lookup_person, "", "59990", true);
  ::unsetenv("KINFOLIO_FREE_MEMORY");
}
BENCHMARK(BM_LookupNumberEarly);
BENCHMARK(BM_LookupNumberLate);
BENCHMARK(BM_LookupNumberMissing);
BENCHMARK(BM_LookupNameLate);
BENCHMARK(BM_LookupNameAndNumber);
BENCHMARK(BM_ScanReferenceNumberLate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileLookupNumberLate)->Unit(benchmark::kMillisecond);

void words(benchmark::State& state, const char* pattern, bool expect_found) {
  for (auto _ : state) {
    char text[31];
    std::snprintf(text, sizeof text, "%s", pattern);
    find_by_words(text);
    if ((text[0] != '\0') != expect_found) state.SkipWithError("wrong answer");
  }
}
void BM_FindByWordsLate(benchmark::State& s) { words(s, "?clark59988", true); }
void BM_FindByWordsNone(benchmark::State& s) { words(s, "?nobody", false); }
BENCHMARK(BM_FindByWordsLate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByWordsNone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  auto previous = std::filesystem::current_path();
  make_tree();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  release_name_cache();
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(scratch);
  return 0;
}

#else
int main() {
  std::puts("name_lookup_bench: built without Google Benchmark (libbenchmark-dev)");
  return 0;
}
#endif
