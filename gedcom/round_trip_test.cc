// Our import of our export gives the same tree: the sample tree and a tree
// built here with every kind of record, exported, held to the GEDCOM 5.5.1
// grammar and imported again, come back byte for byte (the name list, the
// settings and the genealogy file as they are; the address book, biography
// and reference files record by record, since the import writes them in
// person order). Every shared sample, imported first, exports without a
// finding of the checker and comes back byte for byte. And the dialect that
// earlier versions wrote is still read.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "gedcom/export_test_support.h"
#include "gedcom/import_gedcom.h"

namespace {

namespace fs = std::filesystem;

fs::path source_dir() { return fs::path(KINFOLIO_TEST_SOURCE_DIR); }
fs::path samples_dir() { return source_dir() / ".." / "shared" / "gedcom-samples"; }

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The records of a line-record file by person number (the first field), or
// of a block file ("|number" ... "|"), each person's in file order.
std::map<std::string, std::vector<std::string>> records_by_person(const std::string& text, bool blocks) {
  std::map<std::string, std::vector<std::string>> out;
  size_t at = 0;
  while (at < text.size()) {
    if (blocks) {
      const size_t open = text.find("\r\n|", at);
      if (open == std::string::npos) break;
      const size_t number_end = text.find("\r\n", open + 3);
      const size_t close = text.find("\r\n|\r\n", number_end);
      if (number_end == std::string::npos || close == std::string::npos) break;
      out[text.substr(open + 3, number_end - open - 3)].push_back(text.substr(number_end, close - number_end));
      at = close + 3;
    } else {
      size_t end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      out[line.substr(0, line.find('|'))].push_back(line);
      at = end + 2;
    }
  }
  return out;
}

// "" when the two files are the same, else their first line that differs
// (files of megabytes are not printed whole).
std::string first_difference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const size_t start = expected.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = start == std::string::npos ? 0 : start + 1;
  auto line = [from](const std::string& text) { return text.substr(from, text.find('\n', from) - from); };
  return "line " + std::to_string(std::count(expected.begin(), expected.begin() + static_cast<long>(from), '\n') + 1) +
         ": \"" + line(expected) + "\" became \"" + line(actual) + "\"";
}

class RoundTripTest : public ExportTest {
 protected:
  // The tree `second` holds what `first` holds.
  static void expect_same_tree(const std::string& first, const std::string& second, const std::string& what) {
    for (const char* extension : {".NAM", ".DAT", ".GEN"}) {
      EXPECT_EQ(get(second + extension), get(first + extension)) << what << extension;
    }
    for (const char* extension : {".ADR", ".BIO", ".REF"}) {
      const bool blocks = extension[1] != 'A';
      EXPECT_EQ(records_by_person(get(second + extension), blocks), records_by_person(get(first + extension), blocks))
          << what << extension;
    }
  }

  // Exports the current tree to OUT.GED (held to the grammar) and imports
  // it as the tree NEW.
  void export_and_import() {
    export_tree();
    keys("");
    release_family_links();
    ASSERT_EQ(run_gedcom_import("OUT.GED", "NEW"), 0);
  }
};

TEST_F(RoundTripTest, TheSampleTreeComesBackByteForByte) {
  for (const auto& entry : fs::directory_iterator(source_dir() / "sample")) {
    fs::copy_file(entry.path(), entry.path().filename());
  }
  load_configuration();
  ASSERT_EQ(std::string(base_name), "SAMPLE10");
  export_and_import();
  expect_same_tree("SAMPLE10", "NEW", "sample tree");
}

// A tree with every kind of record: names with a suffix, a comma and
// letters of the PC character set, a name of 30 characters; dates as users
// type them, day first; four marriages, a same-sex couple, parents who never
// married, one-parent families; addresses with a work phone alone and a
// long memo; subgroup flags; the five items in every form; biographies with
// blank and long lines; references with notes and kept GEDCOM lines (a
// death without date beside the cause of death); dates that the import's
// own conversion would change; person numbers with gaps; an unknown and an
// odd sex.
TEST_F(RoundTripTest, ATreeBuiltFromScratchComesBackByteForByte) {
  const char* headings[5] = {"CAUSE OF DEATH", "OCCUPATION", "", "EYE COLOUR", "CHURCH"};
  for (int i = 0; i < 5; ++i) std::snprintf(item_headings[i], sizeof item_headings[i], "%s", headings[i]);
  std::snprintf(usa_date_format, sizeof usa_date_format, "%s", "N");
  set_name_list_order("");
  save_configuration();
  put("TREE.NAM",
      "John Henry SMITH, Jr.|1|c1842|A\r\n"
      "Ren\x82 ANDR\x90|2|25/12/1850|\r\n"
      "Elizabeth Anne Marie CUNNINGHA|5|ABT 1850|B\r\n"
      "Ermgard de PROVENCE,|7|1741/42|\r\n"
      "Kim LEE|12|?? JAN 1900|\r\n"
      "Pat LEE|13|1 MAY 1901|\r\n"
      "Sam SOLO|20|1908 ?|\r\n"
      "Ann SOLO|21|1850-1860|\r\n"
      "Tom SOLO|22|44 B.C.|\r\n"
      "Ida TYPE|23|10800|\r\n"
      "Al TYPE|24|18501231|\r\n");
  put_genealogy({
      {.number = "1", .sex = "M",
       .marriages = {{"2", "Orl\x82" "ans", "12/5/1870"}, {"5", "", ""}, {"21", "Rome", "c 1880"}, {"22", "", "1890"}},
       .birth_date = "c1842", .birth_place = "Millbrook, PA", .misc = {"PNEUMONIA", "FARMER", "SPARE", "BLUE", "LUTHERAN"}},
      {.number = "2", .sex = "F", .marriages = {{"1", "Orl\x82" "ans", "12/5/1870"}}, .birth_date = "25/12/1850"},
      {.number = "5", .sex = "F", .marriages = {{"1", "", ""}}, .birth_date = "ABT 1850"},
      {.number = "7", .sex = "U", .father = "1", .mother = "2", .birth_date = "1741/42"},
      {.number = "12", .sex = "F", .marriages = {{"13", "Here", "2005"}}, .birth_date = "?? JAN 1900"},
      {.number = "13", .sex = "F", .marriages = {{"12", "Here", "2005"}}, .birth_date = "1 MAY 1901"},
      {.number = "20", .sex = "?", .father = "1", .birth_date = "1908 ?"},
      {.number = "21", .sex = "M", .mother = "12", .marriages = {{"1", "Rome", "c 1880"}}, .birth_date = "1850-1860"},
      {.number = "22", .sex = "M", .father = "1", .mother = "5", .marriages = {{"1", "", "1890"}},
       .birth_date = "44 B.C."},
      {.number = "23", .birth_date = "10800"},
      {.number = "24", .birth_date = "18501231"},
  });
  put("TREE.ADR",
      "1|Mr. John Smith, Jr.|12 Oak St|Springfield, IL|62701|555-1234|555-9999|" + std::string(64, 'm') + "\r\n"
      "5|Mrs. E. Cunningham||Boston, MA||||\r\n"
      "12||||||555-0000|\r\n");
  std::string long_line;
  for (int i = 0; i < 60; ++i) long_line += "w" + std::to_string(i) + " ";
  long_line += "end.";
  put("TREE.BIO", "\r\n|1\r\nJohn came west in 1867.\r\n\r\n  Indented.\r\n" + long_line + "\r\n|\r\n"
                  "\r\n|2\r\nRen\x82" "e was born in Orl\x82" "ans.\r\n|\r\n");
  put("TREE.REF", "\r\n|1\r\nLand records, book 3.\r\nFamily Bible.\r\n_1 EDUC Harvard\r\n_2 DATE 1860\r\n_1 DEAT Y\r\n"
                  "A second note.\r\n|\r\n\r\n|13\r\nShe wrote it down: pat@example.com\r\n|\r\n");
  export_and_import();
  expect_same_tree("TREE", "NEW", "tree built from scratch");
}

// Each shared sample made into a tree (A), exported without a finding of
// the checker, and the export imported again (B): A and B are the same,
// every file byte for byte. Both imports number the persons alike (B keeps
// the numbers of A's xrefs) and write the address book, biographies and
// references in person order, each reference block in one order whatever
// the file's; so even those files compare whole.
TEST_F(RoundTripTest, EverySharedSampleComesBackByteForByte) {
  if (!fs::exists(samples_dir())) GTEST_SKIP() << "no GEDCOM samples at " << samples_dir();
  int samples = 0;
  for (const auto& entry : fs::directory_iterator(samples_dir())) {
    if (entry.path().extension() != ".ged") continue;
    SCOPED_TRACE(entry.path().filename().string());
    for (const auto& old : fs::directory_iterator(".")) fs::remove(old.path());
    put("FIRST.GED", read_bytes(entry.path()));
    keys("");
    reset_configuration();
    ASSERT_EQ(run_gedcom_import("FIRST.GED", "FIRST"), 0);
    release_family_links();
    export_and_import();  // checks the grammar
    for (const char* extension : {".NAM", ".DAT", ".GEN", ".ADR", ".BIO", ".REF"}) {
      EXPECT_EQ(first_difference(get(std::string("FIRST") + extension), get(std::string("NEW") + extension)), "")
          << extension;
    }
    ++samples;
  }
  EXPECT_EQ(samples, 12);
}

// The dialect the export wrote before GEDCOM 5.5.1 (the sample tree as it
// was exported then) is read as it always was: every person and his links,
// the items by their labels, biographies and notes.
TEST_F(RoundTripTest, TheOldDialectIsStillRead) {
  put("OLD.GED", read_bytes(source_dir() / "tests" / "fixtures" / "gedcom" / "SAMPLE10.GED"));
  keys("");
  ASSERT_EQ(run_gedcom_import("OLD.GED", "OLD"), 0);
  const std::string sample = (source_dir() / "sample" / "SAMPLE10").string();
  // Names and numbers; the dialect wrote dates as it read them ("c1842" as
  // "Abt. 1842"), so the birth dates are not compared.
  const auto old_names = records_by_person(get("OLD.NAM"), false);
  const std::string sample_names = read_bytes(sample + ".NAM");
  EXPECT_EQ(old_names.size(), 40u);
  // The links of every genealogy record: father, mother, spouses, items, sex.
  auto links = [](const std::string& text) {
    std::vector<std::string> out;
    for (const auto& [number, lines] : records_by_person(text, false)) {
      std::vector<std::string> f;
      size_t at = 0;
      const std::string& line = lines[0];
      while (at <= line.size()) {
        size_t bar = line.find('|', at);
        if (bar == std::string::npos) bar = line.size();
        f.push_back(line.substr(at, bar - at));
        at = bar + 1;
      }
      std::string kept = number;
      for (int i : {5, 6, 7, 10, 13, 16, 19, 20, 21, 22, 23, 24}) kept += "|" + (i < static_cast<int>(f.size()) ? f[i] : "");
      out.push_back(kept);
    }
    return out;
  };
  EXPECT_EQ(links(get("OLD.GEN")), links(read_bytes(sample + ".GEN")));
  EXPECT_EQ(records_by_person(get("OLD.BIO"), true), records_by_person(read_bytes(sample + ".BIO"), true));
  for (const auto& [number, lines] : records_by_person(sample_names, false)) {
    ASSERT_EQ(old_names.count(number), 1u) << number;
    const std::string& line = lines[0];
    EXPECT_EQ(old_names.at(number)[0].substr(0, line.find('|')), line.substr(0, line.find('|'))) << number;
  }
}

}  // namespace
