// How long the tree maintenance jobs take on a large tree: CONVERT DATES,
// CONVERT NAMES and UPDATE SEX FLAGS of knfutil, and kinfolio's UPDATE BIRTH
// DATES and REDUNDANT ENTRIES.
//
// Generates a tree of 60,000 persons in a scratch directory: couples of a
// man and a woman married to each other, four children to each couple, a
// third of the sexes missing (every one of them settled by a link, so the
// sex update asks nothing), a fifth of the name list birth dates differing
// from the genealogy file's, and 1,000 genealogy records, address records
// and biography blocks of numbers without a name list record. Each job runs
// once, in this order, in scripted mode with the keys its questions need.
//
// Run by hand: build/bin/tree_updates_bench [persons] (the target is 2 s each).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/bench_tree_files.h"
#include "bench/processor_time.h"
#include "menu/birth_date_update.h"
#include "menu/redundant_entries.h"
#include "shared/console/program.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "utilities/date_conversion.h"
#include "utilities/name_conversion.h"
#include "utilities/sex_flags.h"

namespace {

constexpr int kUnreachable = 1000;

const char* const kGiven[] = {"john", "mary", "william", "elizabeth", "thomas", "anne"};
const char* const kSurnames[] = {"smith", "jones", "o'brien", "brown", "wilson", "evans"};

void generate_tree(int persons) {
  FILE* nam = create_bench_file("BENCH.NAM");
  FILE* gen = create_bench_file("BENCH.GEN");
  FILE* adr = create_bench_file("BENCH.ADR");
  FILE* bio = create_bench_file("BENCH.BIO");
  write_bench_configuration();
  for (int n = 1; n <= persons + kUnreachable; ++n) {
    const bool named = n <= persons;
    const bool male = n % 2 == 1;
    const int spouse = male ? n + 1 : n - 1;
    const int father = n >= 3 ? 2 * ((n - 3) / 4) + 1 : 0;
    if (named) {
      std::fprintf(nam, "%s %s, jr|%d|%s|\r\n", kGiven[n % 6], kSurnames[(n / 6) % 6], n,
                   n % 5 == 0 ? "1900" : "MAR 5 1900");
    }
    std::fprintf(gen, "%d|MAR 5 1900|Springfield|JAN 2 1960|Boston|%s|%s|%d|Boston|JUN 1 1925"
                      "||||||||||FARMER|||||%s\r\n",
                 n, father ? std::to_string(father).c_str() : "",
                 father ? std::to_string(father + 1).c_str() : "", spouse,
                 n % 3 == 0 ? "" : (male ? "M" : "F"));
    std::fprintf(adr, "%d|Label %d|%d Oak Street|Springfield|12345|555-1234||memo\r\n", n, n,
                 n % 900);
    std::fprintf(bio, "\r\n|%d\r\nA life of person %d, born and married in Springfield.\r\n|\r\n",
                 n, n);
  }
  std::fclose(nam);
  std::fclose(gen);
  std::fclose(adr);
  std::fclose(bio);
}

// Wall-clock time includes syncing the rewritten files to disk; processor
// time does not depend on what else the machine is doing.
double time_job(const char* name, const char* keys, const std::function<void()>& job) {
  if (use_key_script(keys) != 0) {
    std::fprintf(stderr, "no key script\n");
    std::exit(1);
  }
  load_configuration();
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = processor_seconds();
  job();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-22s %6.3f s wall, %6.3f s processor  %s\n", name, seconds,
              processor_seconds() - cpu_start, seconds <= 2.0 ? "met" : "NOT met");
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  int persons = argc > 1 ? std::atoi(argv[1]) : 60000;
  if (persons < 100) persons = 100;
  char directory[] = "/tmp/knf_tree_updates_bench_XXXXXX";
  if (mkdtemp(directory) == nullptr || chdir(directory) != 0) {
    std::perror("scratch directory");
    return 1;
  }
  generate_tree(persons);
  connect_console_output();
  long total = 0;
  for (const char* ext : {"NAM", "GEN", "ADR", "BIO"}) {
    total += dos_file_length((std::string("BENCH.") + ext).c_str());
  }
  std::printf("tree: %d persons and %d unreachable entries, %.1f MB in four files\n", persons,
              kUnreachable, total / 1e6);
  std::printf("job (target 2 s)\n");
  time_job("convert dates", "ENTER", convert_dates);
  time_job("convert names", "\"3\" ENTER", convert_names);
  time_job("update sex flags", "", update_sex_flags);
  time_job("update birth dates", "ENTER ENTER", update_birth_dates);
  time_job("redundant entries", "\"Y\" ENTER ENTER", remove_redundant_entries);

  // Spot checks that each job did its work.
  DosFile* gen = dos_open("BENCH.GEN", "r");
  char line[400] = "";
  for (int i = 0; i < 3 && gen != nullptr; ++i) {
    size_t k = 0;
    int c;
    while ((c = dos_getc(gen)) != DOS_EOF && c != '\n' && k + 1 < sizeof line) line[k++] = static_cast<char>(c);
    line[k] = '\0';
  }
  if (gen != nullptr) dos_close(gen);
  std::printf("third genealogy record afterwards: %s\n", line);
  std::printf("genealogy file: %ld bytes (the unreachable records gone)\n",
              dos_file_length("BENCH.GEN"));

  for (const char* name : {"BENCH.NAM", "BENCH.GEN", "BENCH.ADR", "BENCH.BIO", "BENCH.DAT",
                           "KINFO.DAT"}) {
    unlink(name);
  }
  if (chdir("/") == 0) rmdir(directory);
  return 0;
}
