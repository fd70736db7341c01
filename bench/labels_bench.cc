// How fast labels and the address book print from a large address book.
//
// Generates a tree of 10,000 persons with an address each in a scratch
// directory and times the two phases of the multiple labels and the address
// book: writing ADDRBOOK.TMP (by zip code for everybody, and in full for one
// subgroup, which looks every person up in the name list), printing 10,000
// labels from it to a file, and printing the address book to a file. The
// second phases are given ENTER for their questions (no test label, not a
// partial book). The target: 10,000 labels printed to a file in under a
// second.
//
// Run by hand: build-<name>/bin/labels_bench [records]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "addrbook/address_book_print.h"
#include "addrbook/labels.h"
#include "addrbook/shell.h"
#include "shared/console/backend.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/name_lookup.h"
#include "shared/report/output_device.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kGiven[] = {"John", "Mary", "Ann", "Peter", "Henry", "Sarah", "James", "Ruth"};
const char* const kSurnames[] = {"Smith", "Jones", "Brown", "Taylor", "Wilson", "Clark",
                                 "Hall",  "Kestrel", "Orchard", "Dunmore", "Pelletier"};

// Answers every question with ENTER; no key is ever waiting while printing.
class EnterKeys : public ConsoleBackend {
 public:
  void present() override {}
  bool key_waiting() override { return false; }
  BiosKey wait_key() override { return BiosKey{13, 28}; }
  void bell() override {}
  void sleep_seconds(int) override {}
  void suspend() override {}
  void resume() override {}
  void finish() override {}
};

void make_tree(int records) {
  DosFile* names = dos_open("BENCH.NAM", "w");
  DosFile* addresses = dos_open("BENCH.ADR", "w");
  for (int i = 1; i <= records; ++i) {
    const char* given = kGiven[i % 8];
    const char* surname = kSurnames[(i / 8) % 11];
    dos_printf(names, "%s %s|%d||%s\n", given, surname, i, i % 3 == 0 ? "x" : "");
    dos_printf(addresses, "%d|%s %s%s|%d Long Street|Springfield, IL|%05d|555-%04d|555-%04d|%s\n",
               i, given, surname, i % 50 == 0 ? ", Jr." : "", i % 400, (i * 7919) % 100000,
               i % 10000, (i * 3) % 10000, i % 5 == 0 ? "Sends a card every Christmas" : "");
  }
  dos_close(names);
  dos_close(addresses);
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

long line_count(const char* name) {
  DosFile* file = dos_open(name, "r");
  if (file == nullptr) return -1;
  long lines = 0;
  for (int c; (c = dos_getc(file)) != DOS_EOF;) lines += c == '\n';
  dos_close(file);
  return lines;
}

void print_to(const char* destination) {
  std::snprintf(print_destination, sizeof print_destination, "%s", destination);
  std::snprintf(printer_type, sizeof printer_type, "%s", "1");
  std::snprintf(printer_adds_newlines, sizeof printer_adds_newlines, "%s", "N");
  open_output_device();
  clear_quit_printing();
}

}  // namespace

int main(int argc, char** argv) {
  int records = argc > 1 ? std::atoi(argv[1]) : 10000;
  if (records < 1) records = 10000;
  std::string pattern = (std::filesystem::temp_directory_path() / "labelsbench.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  std::filesystem::current_path(pattern);
  set_console_backend(new EnterKeys);
  reset_configuration();
  set_base_name("BENCH");
  derive_data_file_names();
  make_tree(records);
  std::printf("%d address records, %ld bytes\n", records, dos_file_length("BENCH.ADR"));

  Clock::time_point start = Clock::now();
  write_label_file(true);
  std::printf("ADDRBOOK.TMP by zip code, everybody:   %.3f s (%ld lines)\n",
              seconds_since(start), line_count(LABEL_FILE_NAME));

  subgroup_selection[0] = 'x';
  subgroup_selection[1] = '\0';
  start = Clock::now();
  write_label_file(false);
  std::printf("ADDRBOOK.TMP in full, subgroup x:      %.3f s (%ld lines)\n",
              seconds_since(start), line_count(LABEL_FILE_NAME));
  subgroup_selection[0] = '\0';
  write_label_file(false);

  print_to("LABELS.OUT");
  start = Clock::now();
  print_multiple_labels();
  close_output_device();
  double labels_time = seconds_since(start);
  std::printf("%d labels printed to a file:        %.3f s (%ld lines)  target < 1 s: %s\n",
              records, labels_time, line_count("LABELS.OUT"), labels_time < 1.0 ? "met" : "MISSED");

  print_to("BOOK.OUT");
  start = Clock::now();
  print_address_book();
  close_output_device();
  std::printf("address book of %d entries to a file: %.3f s (%ld bytes)\n", records,
              seconds_since(start), dos_file_length("BOOK.OUT"));

  std::filesystem::current_path("/");
  std::filesystem::remove_all(pattern);
  return labels_time < 1.0 ? 0 : 1;
}
