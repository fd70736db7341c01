// What keeping the history costs a save.
//
// Generates a tree of 60,000 persons in a scratch directory (name list,
// genealogy, address book, biographies; about 12 MB) and opens it as a
// program does (its lock held). Then times, each as the median of many
// rounds:
//   - a save of a large tree's files: the genealogy file and the name list
//     rewritten together with one birth date changed (what FAMILY RECORDS'
//     F8 does), as one change of the history;
//   - a name-list save: the name list alone rewritten with one name
//     changed (the name list window's F8);
//   - a person appended to the name list (a new person);
// each against the same rewrite of files with the same bytes under names
// that belong to no tree, so nothing is kept: the difference is what the
// history adds (the lock check, the change's folder and list, a hard link
// per file, and bringing the history within its limits). The history holds
// its 50 changes from the start, so every save also drops the oldest.
//
// Run by hand: build/bin/history_bench [rounds]. The history should add
// less than 10% to the large save and less than 5 ms to a name-list save.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/processor_time.h"
#include "shared/data/dos_file.h"
#include "shared/data/history_store.h"
#include "shared/data/records.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/tree_change.h"
#include "shared/data/tree_lock.h"

namespace {

constexpr int kPersons = 60000;
using Clock = std::chrono::steady_clock;

void write(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

void make_tree(const std::string& base) {
  std::string names, genealogy, addresses, biographies;
  for (int n = 1; n <= kPersons; ++n) {
    const std::string number = std::to_string(n);
    names += "Person" + number + " Middle SURNAME" + std::to_string(n % 700) + "|" + number + "|" +
             std::to_string(n % 28 + 1) + " MAR 18" + std::to_string(10 + n % 90) + "|\r\n";
    genealogy += number + "|" + std::to_string(n % 28 + 1) + " MAR 18" + std::to_string(10 + n % 90) +
                 "|Springfield, Ohio|3 JAN 1950|Boston, Mass.|" + std::to_string(n / 2) + "|" +
                 std::to_string(n / 2 + 1) + "|" + std::to_string(n ^ 1) +
                 "|Springfield|1 JUN 1875||||||||||FARMER|METHODIST||||" + (n % 2 ? "M" : "F") + "\r\n";
    addresses += number + "|Person " + number + "|" + number + " Main Street|Springfield, OH|45502|555-0100||\r\n";
    if (n % 4 == 0) {
      biographies += "\r\n|" + number + "\r\nThe life of person " + number + ", told in two lines\r\n" +
                     "of a biography.\r\n|\r\n";
    }
  }
  write(base + ".NAM", names);
  write(base + ".GEN", genealogy);
  write(base + ".ADR", addresses);
  write(base + ".BIO", biographies);
}

// Copies a file line by line, `change` given each line to alter.
int copy_changed(DosFile* in, DosFile* out, const std::function<void(std::string*)>& change) {
  std::string line;
  int c;
  while ((c = dos_getc(in)) != DOS_EOF) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    change(&line);
    line += '\n';
    if (dos_write(out, line.data(), line.size()) != 0) return -1;
    line.clear();
  }
  return 0;
}

// A different birth date or name each round, so every save changes the file.
int round_number = 0;
void change_person_1(std::string* line) {
  if (line->rfind("1|", 0) == 0 || line->rfind("Person1 ", 0) == 0) {
    *line += std::to_string(round_number % 10);
  }
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A job's wall time and processor time, in milliseconds.
struct Timing {
  double wall;
  double processor;
};

Timing time_ms(const std::function<void()>& job) {
  const double cpu = processor_seconds();
  Clock::time_point start = Clock::now();
  job();
  return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
          (processor_seconds() - cpu) * 1000.0};
}

int save_both(const char* genealogy, const char* names) {
  std::vector<RewriteStep> steps = {
      {genealogy, "GEN.TMP", [](DosFile* in, DosFile* out) { return copy_changed(in, out, change_person_1); }, {}},
      {names, "NAM.TMP", [](DosFile* in, DosFile* out) { return copy_changed(in, out, change_person_1); }, {}},
  };
  TreeChange change("FAMILY RECORDS: SAVE 1");
  return rewrite_data_files(steps);
}

int save_names(const char* names) {
  TreeChange change("NAME LIST: SAVE");
  return rewrite_data_file(names, "NAM.TMP",
                           [](DosFile* in, DosFile* out) { return copy_changed(in, out, change_person_1); });
}

int append_person(const char* names) {
  NameRecord record{};
  std::snprintf(record.name, sizeof record.name, "New PERSON");
  std::snprintf(record.number, sizeof record.number, "%u", static_cast<unsigned>(kPersons + 1 + round_number) % 65536u);
  TreeChange change("ADD PERSON");
  return append_name_record(names, &record);
}

// Medians of the rounds, wall time and processor time; the history's
// share is the median of the differences round by round (the two runs of a
// round follow each other, so they meet the same load of the machine).
void report(const char* what, const std::vector<Timing>& plain, const std::vector<Timing>& kept, double limit_ms,
            double limit_share) {
  std::vector<double> wall_plain, wall_kept, wall_added, cpu_plain, cpu_added;
  for (size_t i = 0; i < plain.size(); ++i) {
    wall_plain.push_back(plain[i].wall);
    wall_kept.push_back(kept[i].wall);
    wall_added.push_back(kept[i].wall - plain[i].wall);
    cpu_plain.push_back(plain[i].processor);
    cpu_added.push_back(kept[i].processor - plain[i].processor);
  }
  const double without = median(wall_plain);
  const double added = median(wall_added);
  std::printf("%s\n  wall: %8.2f ms without, %8.2f ms with the history, added %+7.2f ms (%+.1f%%)%s\n", what,
              without, median(wall_kept), added, 100.0 * added / without,
              (limit_ms > 0 && added > limit_ms) || (limit_share > 0 && added > limit_share * without)
                  ? "  OVER THE TARGET"
                  : "");
  std::printf("  processor: %8.2f ms without, added %+7.2f ms (%+.1f%%)\n", median(cpu_plain), median(cpu_added),
              100.0 * median(cpu_added) / std::max(0.001, median(cpu_plain)));
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
  std::string pattern = (std::filesystem::temp_directory_path() / "knfhistory.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  std::filesystem::current_path(pattern);
  make_tree("BIG");
  // The same bytes under names of no tree: rewritten without a history.
  for (const char* extension : {"NAM", "GEN"}) {
    std::filesystem::copy_file(std::string("BIG.") + extension, std::string("PLAIN_") + extension + ".TXT");
  }
  set_program_title("BENCH");
  open_tree("BIG");
  std::printf("tree of %d persons, %.1f MB; %d rounds\n", kPersons, tree_size("BIG") / 1e6, rounds);
  // A full history, so that every save drops the oldest change too.
  for (int i = 0; i < 50; ++i) {
    ++round_number;
    save_names("BIG.NAM");
  }
  std::printf("history: %zu changes before timing\n", read_history("BIG").size());

  std::vector<Timing> both_plain, both_kept, names_plain, names_kept, append_plain, append_kept;
  for (int r = 0; r < rounds; ++r) {
    ++round_number;
    both_plain.push_back(time_ms([] { save_both("PLAIN_GEN.TXT", "PLAIN_NAM.TXT"); }));
    both_kept.push_back(time_ms([] { save_both("BIG.GEN", "BIG.NAM"); }));
    names_plain.push_back(time_ms([] { save_names("PLAIN_NAM.TXT"); }));
    names_kept.push_back(time_ms([] { save_names("BIG.NAM"); }));
    append_plain.push_back(time_ms([] { append_person("PLAIN_NAM.TXT"); }));
    append_kept.push_back(time_ms([] { append_person("BIG.NAM"); }));
  }
  report("genealogy and name list save", both_plain, both_kept, 0, 0.10);
  report("name-list save", names_plain, names_kept, 5.0, 0);
  report("person appended to the name list", append_plain, append_kept, 5.0, 0);
  std::printf("history at the end: %zu changes\n", read_history("BIG").size());

  close_tree();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(pattern);
  return 0;
}
