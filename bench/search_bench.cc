// How long the data search takes to show its first page on a large tree.
//
// Generates a tree of 60,000 persons (name list, genealogy, address book,
// biography and reference files, about 30 MB) in a scratch directory, plants
// a text that occurs a few times near the ends of the files, and times
// search_all_files from its start until it asks for the first page prompt.
// With fewer hits than fill a page, that prompt comes only after every file
// has been read, so the figure is the time of a whole search. The search runs
// in scripted mode with an empty key script: the first page prompt ends the
// program and leaves its screen in a file, which is checked for the hits.
//
// Run by hand: build-<name>/bin/search_bench [persons] (the target is 1 s).
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <string>

#include "shared/console/program.h"
#include "shared/console/screen.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/search/data_search.h"

namespace {

constexpr const char* kPlanted = "QUAGGA";

const char* const kGiven[] = {"John", "Mary", "William", "Elizabeth", "Thomas", "Anne",
                              "George", "Sarah", "Henry", "Margaret", "Robert", "Jane"};
const char* const kSurnames[] = {"SMITH", "JONES", "TAYLOR", "BROWN", "WILSON", "EVANS",
                                 "THOMAS", "JOHNSON", "ROBERTS", "WALKER", "WRIGHT", "HALL"};
const char* const kPlaces[] = {"Springfield", "Boston", "Bristol", "York", "Leeds",
                               "Hartford", "Albany", "Salem", "Dover", "Exeter"};

// Writes the five person files and the tree settings; the planted text goes
// into one name, one place of birth, one biography line and one memo, all in
// the last tenth of their files.
void generate_tree(int persons) {
  FILE* nam = std::fopen("BENCH.NAM", "wb");
  FILE* gen = std::fopen("BENCH.GEN", "wb");
  FILE* adr = std::fopen("BENCH.ADR", "wb");
  FILE* bio = std::fopen("BENCH.BIO", "wb");
  FILE* ref = std::fopen("BENCH.REF", "wb");
  FILE* dat = std::fopen("BENCH.DAT", "wb");
  if (!nam || !gen || !adr || !bio || !ref || !dat) {
    std::fprintf(stderr, "cannot create the tree files\n");
    std::exit(1);
  }
  std::fprintf(dat, "OCCUPATION\r\nCAUSE OF DEATH\r\n\r\nCHURCH\r\n\r\nS\r\nY\r\n");
  int planted_at = persons - persons / 20;
  for (int n = 1; n <= persons; ++n) {
    const char* given = kGiven[n % 12];
    const char* surname = kSurnames[(n / 12) % 12];
    const char* place = kPlaces[n % 10];
    bool planted = n == planted_at;
    std::fprintf(nam, "%s %s%s|%d|%d MAR %d|%s\r\n", given, planted ? kPlanted : "", surname, n,
                 1 + n % 28, 1800 + n % 200, n % 7 == 0 ? "x" : "");
    std::fprintf(gen, "%d|%d MAR %d|%s|%d JAN %d|%s|%d|%d|%d|%s|%d JUN %d||||||||||%s|%s||%s||%s\r\n",
                 n, 1 + n % 28, 1800 + n % 200, planted ? "Quaggaville" : place, 1 + n % 27,
                 1860 + n % 200, kPlaces[(n + 3) % 10], n > 2 ? n - 2 : 0, n > 1 ? n - 1 : 0,
                 n + 1, kPlaces[(n + 5) % 10], 1 + n % 30, 1830 + n % 200, "FARMER",
                 n % 5 ? "" : "FEVER", "METHODIST", n % 2 ? "M" : "F");
    std::fprintf(adr, "%d|%s %s|%d Oak Street|%s, ST|%05d|555-%04d|555-%04d|%s\r\n", n, given,
                 surname, n % 900 + 1, place, n % 99999, n % 10000, (n * 7) % 10000,
                 planted ? "met at the quagga enclosure" : "Christmas card list");
    std::fprintf(bio,
                 "\r\n|%d\r\n%s %s was born in %s and worked on the family farm.\r\n"
                 "He married and raised a family; the parish register names them all.\r\n"
                 "%s\r\n|\r\n",
                 n, given, surname, place,
                 planted ? "Remembered for the stuffed quagga in the parlour." : "Buried locally.");
    std::fprintf(ref, "\r\n|%d\r\nParish register of %s, page %d.\r\n|\r\n", n, place, n % 400);
  }
  std::fclose(nam);
  std::fclose(gen);
  std::fclose(adr);
  std::fclose(bio);
  std::fclose(ref);
  std::fclose(dat);
}

// Rows of a screen file (KINFOLIO_SCREEN: 25 text rows first) that show the
// planted text, in any case.
int count_screen_rows_with(const char* path, const char* text) {
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return -1;
  char line[1024];
  int rows = 0;
  for (int r = 0; r < SCREEN_ROWS && std::fgets(line, sizeof line, file) != nullptr; ++r) {
    for (char* p = line; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    if (std::strstr(line, text) != nullptr) ++rows;
  }
  std::fclose(file);
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  int persons = argc > 1 ? std::atoi(argv[1]) : 60000;
  if (persons < 100) persons = 100;
  char directory[] = "/tmp/knf_search_bench_XXXXXX";
  if (mkdtemp(directory) == nullptr || chdir(directory) != 0) {
    std::perror("scratch directory");
    return 1;
  }
  generate_tree(persons);
  long total = 0;
  for (const char* ext : {"NAM", "GEN", "ADR", "BIO", "REF"}) {
    total += dos_file_length((std::string("BENCH.") + ext).c_str());
  }

  // The search runs in a child whose key script is empty: at the first page
  // prompt it asks for a key, finds none and ends, writing its screen. The
  // time from the search's start to that end is the time to the first page.
  FILE* keys = std::fopen("KEYS.TXT", "w");
  std::fclose(keys);
  auto* started = static_cast<std::chrono::steady_clock::time_point*>(
      mmap(nullptr, sizeof(std::chrono::steady_clock::time_point), PROT_READ | PROT_WRITE,
           MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  pid_t child = fork();
  if (child == 0) {
    setenv("KINFOLIO_KEYS", "KEYS.TXT", 1);
    setenv("KINFOLIO_SCREEN", "SCREEN.TXT", 1);
    char program_name[] = "search_bench";
    char* start_argv[] = {program_name, nullptr};
    program_start(1, start_argv);
    set_base_name("BENCH");
    load_configuration();
    set_base_name("BENCH");
    derive_data_file_names();
    set_text_attribute(0x70);
    clear_screen();
    *started = std::chrono::steady_clock::now();
    search_all_files(kPlanted);
    program_exit(0);  // not reached while the prompt waits for a key
  }
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  auto ended = std::chrono::steady_clock::now();
  double seconds = std::chrono::duration<double>(ended - *started).count();
  // Processor time of the whole child (start-up and screen file included):
  // the wall-clock figure also holds whatever else the machine was doing.
  double cpu_seconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 +
                       usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
  int hit_rows = count_screen_rows_with("SCREEN.TXT", kPlanted);

  std::printf("tree: %d persons, %.1f MB in five files\n", persons, total / 1e6);
  std::printf("search for %s: first page shown after %.3f s wall, %.3f s processor "
              "(exit %d, %d screen rows with the text)\n",
              kPlanted, seconds, cpu_seconds, WIFEXITED(status) ? WEXITSTATUS(status) : -1,
              hit_rows);
  std::printf("target, first page within 1 s: %s\n", seconds <= 1.0 ? "met" : "NOT met");

  for (const char* name : {"BENCH.NAM", "BENCH.GEN", "BENCH.ADR", "BENCH.BIO", "BENCH.REF",
                           "BENCH.DAT", "KEYS.TXT", "SCREEN.TXT", "KINFO.DAT"}) {
    unlink(name);
  }
  if (chdir("/") == 0) rmdir(directory);
  return 0;
}
