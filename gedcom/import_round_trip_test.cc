// Import, export, import: GEDCOM samples made into a tree, that tree
// exported, and the export imported again keep their persons, names (byte
// for byte), families and links. (Dates are not compared: the export writes
// a date as the day, month and year it can read, so "ABT 1939" goes out as
// "1939".) One name changes by design: the part after a comma goes out as
// the TITL line, of which an import keeps three characters.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gedcom/export_test_support.h"
#include "gedcom/import_gedcom.h"

namespace {

// Every name list record as "number name".
std::vector<std::string> names_of(const char* file) {
  std::vector<std::string> out;
  DosFile* in = dos_open(file, "r");
  NameRecord r{};
  while (in != nullptr && read_name_record(in, &r) == 0) out.push_back(std::string(r.number) + " " + r.name);
  if (in != nullptr) dos_close(in);
  return out;
}

// Every genealogy record's links as "number: father mother / spouses in slot order".
std::vector<std::string> links_of(const char* file) {
  std::vector<std::string> out;
  DosFile* in = dos_open(file, "r");
  GenealogyRecord r{};
  while (in != nullptr && read_genealogy_record(in, &r) == 0) {
    std::string line = std::string(r.number) + ": " + r.father + " " + r.mother + " /";
    for (const Marriage& m : r.marriages) line += std::string(" ") + m.spouse;
    if (std::string(r.father) + r.mother + r.marriages[0].spouse != "") out.push_back(line);
  }
  if (in != nullptr) dos_close(in);
  return out;
}

std::filesystem::path samples_dir() {
  return std::filesystem::path(KINFOLIO_TEST_SOURCE_DIR) / ".." / "shared" / "gedcom-samples";
}

// A name after the round trip: the part after ", " cut to three characters.
std::string after_round_trip(const std::string& record) {
  size_t comma = record.rfind(", ");
  if (comma == std::string::npos || record.size() - comma - 2 <= 3) return record;
  return record.substr(0, comma + 5);
}

// The lists are equal; else the first few records that differ.
void expect_same(const std::vector<std::string>& second, const std::vector<std::string>& first, const char* sample) {
  EXPECT_EQ(second.size(), first.size()) << sample;
  int shown = 0;
  for (size_t i = 0; i < first.size() && i < second.size() && shown < 5; ++i) {
    if (first[i] == second[i]) continue;
    ADD_FAILURE() << sample << ": \"" << first[i] << "\" came back as \"" << second[i] << "\"";
    ++shown;
  }
}

TEST_F(ExportTest, SamplesSurviveImportExportImport) {
  if (!std::filesystem::exists(samples_dir())) GTEST_SKIP() << "no GEDCOM samples at " << samples_dir();
  for (const char* sample : {"royal92.ged", "kennedy.ged", "gramps-sample.ged", "utf8-unicode.ged",
                             "ansel-lf.ged", "TGC55CLF.ged"}) {
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
    std::ifstream in(samples_dir() / sample, std::ios::binary);
    put("FIRST.GED", std::string(std::istreambuf_iterator<char>(in), {}));
    keys("");
    ASSERT_EQ(run_gedcom_import("FIRST.GED", "FIRST"), 0) << sample;
    release_family_links();
    export_tree();
    release_family_links();
    ASSERT_EQ(run_gedcom_import("OUT.GED", "SECOND"), 0) << sample;
    std::vector<std::string> names = names_of("FIRST.NAM");
    EXPECT_GT(names.size(), 0u) << sample;
    std::vector<std::string> expected;
    for (const std::string& name : names) expected.push_back(after_round_trip(name));
    expect_same(names_of("SECOND.NAM"), expected, sample);
    expect_same(links_of("SECOND.GEN"), links_of("FIRST.GEN"), sample);
    EXPECT_EQ(get("SECOND.BIO"), get("FIRST.BIO")) << sample;
  }
}

}  // namespace
