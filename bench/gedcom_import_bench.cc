// How long the GEDCOM import takes to build a tree from a large file.
//
// Generates a GEDCOM file of 60,000 persons (about 22 MB, UTF-8 with a few
// accented, Greek and Cyrillic names, LF line ends): every person with
// name, sex, birth (with a source citation and its page) and death, an
// occupation, a note (every fifth a biography), every third a pointer to a
// shared note, every tenth an address, and the family links of about 8,600
// families, each with husband, wife, marriage (every fourth with a divorce)
// and children; then 500 sources with a repository and 2,000 shared notes
// of three lines. Places are longer than the tree's 24 characters, so most
// persons keep their originals. Then runs the whole import (decoding, the
// seven makers, putting the files into place) into a new tree in a scratch
// directory and prints the wall and processor time, the size of the files
// made and the number of lines kept as references.
//
// Run by hand: build/bin/gedcom_import_bench [persons] (the target is 2 s).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gedcom/import_gedcom.h"
#include "gedcom/import_kept.h"
#include "shared/console/program.h"
#include "shared/data/configuration.h"

namespace {

const char* const kGiven[] = {"John", "Mary", "William", "Elizabeth", "Thomas", "Anne", "Ren\xC3\xA9",
                              "Sarah", "Henry", "Margaret", "\xD0\x90\xD0\xBB\xD0\xB5\xD0\xBA\xD1\x81\xD0\xB5\xD0\xB9",
                              "Jos\xC3\xA9"};
const char* const kSurnames[] = {"SMITH", "JONES", "TAYLOR", "BROWN", "WILSON", "EVANS",
                                 "G\xC3\x96" "DEL", "JOHNSON", "ROBERTS", "WALKER", "WRIGHT",
                                 "\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF\x82"};
const char* const kPlaces[] = {"Springfield, Illinois, USA", "Boston, Suffolk, Massachusetts, USA",
                               "Bristol, Gloucestershire, England", "York, Yorkshire, England",
                               "\xC5\x81\xC3\xB3" "d\xC5\xBA, Poland", "Hartford, Connecticut, USA"};
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// A small deterministic generator, so that every run times the same file.
unsigned next_random(unsigned& state) {
  state = state * 1103515245u + 12345u;
  return (state >> 8) & 0xFFFFFF;
}

std::string date(unsigned& state, int year) {
  char text[32];
  std::snprintf(text, sizeof text, "%u %s %d", next_random(state) % 28 + 1, kMonths[next_random(state) % 12], year);
  return text;
}

// Persons come in families of a couple and their children: person p's
// family is p / 7 (a couple and up to five children).
std::string generate_gedcom(int persons) {
  unsigned state = 1;
  std::string out = "0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
  const int family_size = 7;
  std::vector<std::string> family_lines((persons + family_size - 1) / family_size);
  for (int p = 1; p <= persons; ++p) {
    int family = (p - 1) / family_size + 1;
    int role = (p - 1) % family_size;  // 0 husband, 1 wife, 2.. children
    bool male = role == 0 || (role >= 2 && next_random(state) % 2 == 0);
    int year = 1700 + (p % 250);
    out += "0 @I" + std::to_string(p) + "@ INDI\n";
    out += std::string("1 NAME ") + kGiven[next_random(state) % 12] + " /" + kSurnames[next_random(state) % 12] + "/\n";
    out += std::string("1 SEX ") + (male ? "M" : "F") + "\n";
    out += "1 BIRT\n2 DATE " + date(state, year) + "\n2 PLAC " + kPlaces[next_random(state) % 6] + "\n";
    out += "2 SOUR @S" + std::to_string(next_random(state) % 500 + 1) + "@\n3 PAGE Folio " +
           std::to_string(p % 400 + 1) + ", entry " + std::to_string(p % 37 + 1) + "\n";
    out += "1 DEAT\n2 DATE " + date(state, year + 60) + "\n2 PLAC " + kPlaces[next_random(state) % 6] + "\n";
    out += "1 OCCU Farmer\n2 DATE " + std::to_string(year + 20) + "\n";
    if (p % 5 == 0) {
      out += "1 NOTE BIO:Lived in the valley and\n2 CONT kept the family records.\n";
    } else {
      out += "1 NOTE Lived in the valley all of a long life.\n";
    }
    if (p % 3 == 0) out += "1 NOTE @N" + std::to_string(p % 2000 + 1) + "@\n";
    if (p % 10 == 0) out += "1 ADDR 12 Oak Street\n2 CONT Springfield\n2 CONT 12345\n1 PHON 555-0100\n";
    std::string family_id = "@F" + std::to_string(family) + "@";
    if (role <= 1) {
      out += "1 FAMS " + family_id + "\n";
      family_lines[family - 1] += std::string(role == 0 ? "1 HUSB" : "1 WIFE") + " @I" + std::to_string(p) + "@\n";
      if (role == 1) family_lines[family - 1] += "1 MARR\n2 DATE " + date(state, year + 25) + "\n2 PLAC Boston\n";
      if (role == 1 && family % 4 == 0) family_lines[family - 1] += "1 DIV\n2 DATE " + std::to_string(year + 40) + "\n";
    } else {
      out += "1 FAMC " + family_id + "\n";
      family_lines[family - 1] += "1 CHIL @I" + std::to_string(p) + "@\n";
    }
  }
  for (size_t f = 0; f < family_lines.size(); ++f) {
    out += "0 @F" + std::to_string(f + 1) + "@ FAM\n" + family_lines[f];
  }
  out += "0 @R1@ REPO\n1 NAME County Archive\n";
  for (int s = 1; s <= 500; ++s) {
    out += "0 @S" + std::to_string(s) + "@ SOUR\n1 TITL Parish register of Springfield, volume " + std::to_string(s) +
           "\n1 AUTH Parish clerk\n1 REPO @R1@\n";
  }
  for (int n = 1; n <= 2000; ++n) {
    out += "0 @N" + std::to_string(n) + "@ NOTE Shared note " + std::to_string(n) +
           " about the family.\n1 CONT It was written down by a cousin\n1 CONC  and copied twice.\n";
  }
  return out + "0 TRLR\n";
}

}  // namespace

int main(int argc, char** argv) {
  int persons = argc > 1 ? std::atoi(argv[1]) : 60000;
  std::string pattern = (std::filesystem::temp_directory_path() / "knfgedbench.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  std::filesystem::current_path(pattern);
  std::string gedcom = generate_gedcom(persons);
  if (FILE* file = std::fopen("BENCH.GED", "wb")) {
    std::fwrite(gedcom.data(), 1, gedcom.size(), file);
    std::fclose(file);
  }
  use_key_script("");
  load_configuration();

  auto start = std::chrono::steady_clock::now();
  std::clock_t cpu_start = std::clock();
  int result = run_gedcom_import("BENCH.GED", "NEW");
  double cpu_seconds = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("GEDCOM file: %d persons, %zu bytes\n", persons, gedcom.size());
  std::printf("import: %s in %.3f s (%.3f s of processor time)\n", result == 0 ? "done" : "FAILED", seconds,
              cpu_seconds);
  std::printf("  %lu persons, %lu families, %lu lines kept as references\n", import_persons, import_families,
              import_kept_lines);
  for (const char* ext : {"NAM", "GEN", "ADR", "BIO", "REF"}) {
    std::string name = std::string("NEW.") + ext;
    std::printf("  %s %ld bytes\n", name.c_str(),
                std::filesystem::exists(name) ? static_cast<long>(std::filesystem::file_size(name)) : -1L);
  }
  std::filesystem::current_path("/");
  std::filesystem::remove_all(pattern);
  return result == 0 ? 0 : 1;
}
