// How fast the FAMILY RECORDS screen answers on a large tree.
//
// Generates a tree of 60,000 persons in a scratch directory: a name list and
// a genealogy file in which every person has a father, a spouse (odd and
// even numbers married in pairs) and, from person 2 on, twelve children to
// each odd-numbered man. Then the screen itself is driven by a key source that times
// each answer: from the moment a key is handed over to the moment the
// screen waits for the next one. Timed are loading a person by number
// (the first load builds the family-links store and the name-list cache),
// loading the next person with PgDn, F6 on a person with 12 children and
// 11 siblings, F8 saving a changed birth date (the genealogy and name list
// files rewritten together), and F6 again after the save released the store.
//
// Run by hand: build/bin/family_records_bench. Each answer must stay within
// 0.2 seconds.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "menu/family_records.h"
#include "shared/console/backend.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"

namespace {

constexpr int kPersons = 60000;
using Clock = std::chrono::steady_clock;

struct TimedKey {
  BiosKey key;
  const char* label;  // nullptr: not reported
};

// Plays the keys; the time from handing over a labelled key to the next
// wait is that key's answer.
class TimingKeys : public ConsoleBackend {
 public:
  explicit TimingKeys(std::deque<TimedKey> keys) : keys_(std::move(keys)) {}
  void present() override {}
  bool key_waiting() override { return false; }
  BiosKey wait_key() override {
    Clock::time_point now = Clock::now();
    if (pending_ != nullptr) {
      std::printf("%-40s %9.3f ms\n", pending_, std::chrono::duration<double, std::milli>(now - handed_).count());
      worst_ = std::max(worst_, now - handed_);
    }
    if (keys_.empty()) {
      // A screen still open here asked something unexpected.
      if (++overruns_ > 20) std::abort();
      return {27, 1};
    }
    TimedKey next = keys_.front();
    keys_.pop_front();
    pending_ = next.label;
    handed_ = Clock::now();
    return next.key;
  }
  void bell() override {}
  void sleep_seconds(int) override {}
  void suspend() override {}
  void resume() override {}
  void finish() override {}
  Clock::duration worst() const { return worst_; }

 private:
  std::deque<TimedKey> keys_;
  const char* pending_ = nullptr;
  Clock::time_point handed_;
  Clock::duration worst_{};
  int overruns_ = 0;
};

void add_text(std::deque<TimedKey>* keys, const char* text) {
  for (const char* p = text; *p != '\0'; ++p) keys->push_back({{static_cast<unsigned char>(*p), 0}, nullptr});
}

void make_tree() {
  std::string pattern = (std::filesystem::temp_directory_path() / "knfbench.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  std::filesystem::current_path(pattern);
  reset_configuration();
  DosFile* names = dos_open(name_file, "w");
  DosFile* genealogy = dos_open(genealogy_file, "w");
  for (int i = 1; i <= kPersons; ++i) {
    dos_printf(names, "Person %d SURNAME%d|%d|%d JAN %d|\n", i, i % 97, i, i % 28 + 1, 1700 + i % 300);
    int father = i >= 2 ? 2 * ((i - 2) / 12) + 1 : 0;  // odd numbers are men
    int spouse = i % 2 == 1 ? i + 1 : i - 1;
    if (spouse > kPersons) spouse = 0;
    // number|birth date|place|death date|place|father|mother|marriage 1|
    // marriages 2-4|item 1|items 2-5|sex
    dos_printf(genealogy, "%d|%d JAN %d|Place %d|||%s||%s|Church %d|1 MAY %d|||||||||||OCCUPATION %d|||||%s\n",
               i, i % 28 + 1, 1700 + i % 300, i % 50, father ? std::to_string(father).c_str() : "",
               spouse ? std::to_string(spouse).c_str() : "", i % 40, 1720 + i % 300, i % 9, i % 2 ? "M" : "F");
  }
  if (dos_close(names) != 0 || dos_close(genealogy) != 0) std::abort();
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  make_tree();
  std::printf("%d persons: %ld bytes of name list, %ld bytes of genealogy\n", kPersons,
              dos_file_length(name_file), dos_file_length(genealogy_file));
  std::deque<TimedKey> keys;
  add_text(&keys, "1001");
  keys.push_back({{13, 28}, "load person 1001 by number (first)"});
  keys.push_back({{0, 81}, "PgDn: load person 1002"});
  keys.push_back({{0, 73}, "PgUp: load person 1001 again"});
  keys.push_back({{0, 64}, "F6: 12 children, 11 siblings"});
  keys.push_back({{27, 1}, nullptr});
  keys.push_back({{13, 28}, nullptr});  // SEX to BIRTH DATE
  add_text(&keys, "2 FEB 1702");
  keys.push_back({{0, 66}, "F8: save a changed birth date"});
  keys.push_back({{0, 64}, "F6 after the save (store made again)"});
  keys.push_back({{27, 1}, nullptr});
  keys.push_back({{27, 1}, nullptr});
  TimingKeys* timing = new TimingKeys(keys);
  set_console_backend(timing);
  run_family_records();
  double worst = std::chrono::duration<double>(timing->worst()).count();
  std::printf("slowest answer: %.3f s (%s 0.2 s)\n", worst, worst <= 0.2 ? "within" : "OVER");
  std::error_code ignored;
  std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(here, ignored);
  return 0;
}
