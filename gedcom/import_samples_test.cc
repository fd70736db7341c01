// Real GEDCOM files into new trees: every sample in ../shared/gedcom-samples
// (beside the source tree) imports without a crash, with one name list record
// per INDI record and the families of the file as parent and spouse links,
// and names in UTF-8 and ANSEL come out as code page 437 letters. Skipped
// when the samples are not there.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gedcom/import_test_support.h"
#include "shared/data/records.h"

namespace {

std::filesystem::path samples_dir() {
  return std::filesystem::path(KINFOLIO_TEST_SOURCE_DIR) / ".." / "shared" / "gedcom-samples";
}

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the GEDCOM file says, read independently of the import: persons in
// file order with their FAMS, FAMC and FATH/MOTH lines, and the families.
struct Expected {
  std::vector<std::string> persons;                   // identifiers in INDI order
  std::map<std::string, unsigned> number;             // identifier -> first person number
  std::map<std::string, std::vector<std::string>> fams, famc;
  std::set<std::string> own_parents;                  // persons with FATH or MOTH lines
  std::map<std::string, std::pair<std::string, std::string>> family;  // husband, wife
  std::vector<std::string> families;                  // FAM identifiers
};

std::string pointer(const std::string& value) {
  size_t a = value.find('@');
  size_t b = a == std::string::npos ? a : value.find('@', a + 1);
  return b == std::string::npos ? "" : value.substr(a + 1, b - a - 1);
}

Expected parse(const std::string& bytes) {
  Expected e;
  std::string record, id;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string::npos) break;  // a last line without its end is not read
    std::string line = bytes.substr(at, end - at);
    at = end + 1;
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    std::istringstream words(line);
    std::string level, second, third;
    words >> level >> second >> third;
    if (level == "0") {
      id = second.size() > 2 && second[0] == '@' ? second.substr(1, second.size() - 2) : "";
      record = id.empty() ? second : third;
      if (record == "INDI") {
        e.persons.push_back(id);
        e.number.emplace(id, static_cast<unsigned>(e.persons.size()));
      }
      if (record == "FAM") e.families.push_back(id);
      continue;
    }
    if (level != "1") continue;
    if (record == "INDI" && (second == "FAMS" || second == "FAMC")) {
      (second == "FAMS" ? e.fams : e.famc)[id].push_back(pointer(third));
    }
    if (record == "INDI" && (second == "FATH" || second == "MOTH")) e.own_parents.insert(id);
    if (record == "FAM" && second == "HUSB" && !e.family.count(id + "#h")) e.family[id].first = pointer(third);
    if (record == "FAM" && second == "WIFE") e.family[id].second = pointer(third);
  }
  return e;
}

struct SampleCounts {
  size_t persons = 0, names = 0, families = 0, couples = 0, couples_linked = 0, children = 0,
         children_linked = 0;
};

class SampleImport : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    if (!std::filesystem::exists(samples_dir())) GTEST_SKIP() << "no GEDCOM samples at " << samples_dir();
  }

  // Imports one sample into the tree S and checks it against the file.
  SampleCounts import_sample(const std::string& file) {
    SampleCounts counts;
    std::string bytes = read_bytes(samples_dir() / file);
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
    reset_configuration();
    use_key_script("");
    EXPECT_EQ(import(bytes, "S"), 0) << file;
    Expected e = parse(bytes);
    counts.persons = e.persons.size();
    counts.families = e.families.size();

    std::vector<GenealogyRecord> people(e.persons.size() + 1);
    DosFile* names = dos_open("S.NAM", "r");
    NameRecord name{};
    while (names != nullptr && read_name_record(names, &name) == 0) ++counts.names;
    if (names != nullptr) dos_close(names);
    DosFile* gen = dos_open("S.GEN", "r");
    GenealogyRecord record{};
    while (gen != nullptr && read_genealogy_record(gen, &record) == 0) {
      unsigned n = static_cast<unsigned>(std::stoul(record.number));
      if (n < people.size()) people[n] = record;
    }
    if (gen != nullptr) dos_close(gen);

    auto known = [&](const std::string& id) { return !id.empty() && e.number.count(id) != 0; };
    auto number_of = [&](const std::string& id) { return std::to_string(e.number[id]); };
    for (const std::string& f : e.families) {
      auto [husband, wife] = e.family[f];
      if (!known(husband) || !known(wife) || husband == wife) continue;
      ++counts.couples;
      const GenealogyRecord& h = people[e.number[husband]];
      bool linked = false;
      for (const Marriage& m : h.marriages) linked = linked || number_of(wife) == m.spouse;
      // A husband with more than four families keeps only four spouses.
      if (linked) ++counts.couples_linked;
      else EXPECT_GT(e.fams[husband].size(), 4u) << file << " family " << f;
    }
    for (unsigned n = 1; n <= e.persons.size(); ++n) {
      const std::string& id = e.persons[n - 1];
      if (id.empty() || e.number[id] != n || e.own_parents.count(id)) continue;
      std::string father;
      for (const std::string& f : e.famc[id]) {
        if (e.family.count(f) && known(e.family[f].first)) {
          father = number_of(e.family[f].first);
          break;
        }
      }
      if (father.empty()) continue;
      ++counts.children;
      EXPECT_EQ(people[n].father, father) << file << " person " << id;
      if (father == people[n].father) ++counts.children_linked;
    }
    return counts;
  }
};

TEST_F(SampleImport, EverySampleImportsWithItsPersonsAndFamilies) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(samples_dir())) {
    if (entry.path().extension() == ".ged") files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_FALSE(files.empty());
  std::ostringstream table;
  table << "| file | INDI | name list records | FAM | couples both in file / linked | children with a known father / linked |\n";
  for (const std::string& file : files) {
    SampleCounts c = import_sample(file);
    EXPECT_EQ(c.names, c.persons) << file;
    EXPECT_GT(c.persons, 0u) << file;
    table << "| " << file << " | " << c.persons << " | " << c.names << " | " << c.families << " | "
          << c.couples << " / " << c.couples_linked << " | " << c.children << " / " << c.children_linked
          << " |\n";
  }
  std::cout << table.str();
}

TEST_F(SampleImport, NamesAndPlacesInTheRightLetters) {
  import_sample("utf8-unicode.ged");
  std::string names = get("S.NAM");
  for (const char* name : {"Fran\x87ois M\x81ller|", "Jos\x82 Garc\xA1" "a|", "S" "oren Nielsen|",
                           "Bj\x94rk Gudmundsd\xA2ttir|"}) {
    EXPECT_NE(names.find(name), std::string::npos) << name;
  }
  import_sample("pres2020.ged");
  EXPECT_NE(get("S.NAM").find("Ivana Zeln\xA1" "ckov\xA0"), std::string::npos);
  // The ANSEL test file spells its places with accents before the letters.
  import_sample("ansel-lf.ged");
  std::string ansel = get("S.GEN");
  EXPECT_NE(ansel.find("|ABCD\x90" "FGHIJKLMNOPQRSTUVWX|"), std::string::npos);
  EXPECT_NE(ansel.find("|\xA0" "bcd\x82" "fgh\xA1" "jklmn\xA2" "pqrst\xA3" "vwx|"), std::string::npos);
  import_sample("utf8-nobom-lf.ged");
  EXPECT_NE(get("S.GEN").find("|AC\x90GI,KLMNO,PRSUW,YZ\xA0" "c\x82,|"), std::string::npos);
}

TEST_F(SampleImport, CarriageReturnsAloneReadAsLineEnds) {
  // The same torture test with CR line ends and with CR LF: the same trees.
  for (const auto& [cr_only, cr_lf] : {std::pair{"TGC551.ged", "TGC551LF.ged"}, std::pair{"TGC55C.ged", "TGC55CLF.ged"}}) {
    import_sample(cr_only);
    std::string first;
    for (const char* ext : {"NAM", "GEN", "ADR", "BIO", "REF"}) first += get(std::string("S.") + ext) + "#";
    import_sample(cr_lf);
    std::string second;
    for (const char* ext : {"NAM", "GEN", "ADR", "BIO", "REF"}) second += get(std::string("S.") + ext) + "#";
    EXPECT_GT(first.size(), 100u) << cr_only;
    EXPECT_EQ(first, second) << cr_only;
  }
}

}  // namespace
