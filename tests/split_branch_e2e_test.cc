// The branch split end to end: kinfolio starts knfutil, the first phase ends
// with 102, kinfolio sorts NAME.TMP with the real knfsort and starts knfutil
// BRANCH, whose second phase writes the new tree.
#include <string>
#include <vector>

#include "tests/scripted_run.h"

namespace {

// Persons 12, 40 and 41 are flagged "x" and have the parents 7 and 9; 41 is
// married to 45. Person 7 is flagged "X", which the subgroup "x" does not
// take. Person 20 is nobody's relative.
const char* const kNames =
    "Father SEVEN|7|1 JAN 1900|X\r\n"
    "Mother NINE|9|2 JAN 1902|\r\n"
    "Child TWELVE|12|3 JAN 1930|x\r\n"
    "Other TWENTY|20|4 JAN 1930|\r\n"
    "Child FORTY|40|5 JAN 1932|x\r\n"
    "Child FORTYONE|41|6 JAN 1934|x\r\n"
    "Spouse FORTYFIVE|45|7 JAN 1933|\r\n";
// One genealogy line: 24 fields each followed by "|", then the sex.
std::string genealogy(const std::string& number, const std::string& birth, const std::string& father,
                      const std::string& mother, const std::string& spouse,
                      const std::string& marriage_place, const std::string& marriage_date,
                      const std::string& misc1, const std::string& sex) {
  std::vector<std::string> fields = {number, birth, "Town", "", "", father, mother,
                                     spouse, marriage_place, marriage_date};
  fields.resize(19);  // spouses 2-4 empty
  fields.push_back(misc1);
  fields.resize(24);
  std::string line;
  for (const std::string& field : fields) line += field + "|";
  return line + sex + "\r\n";
}

const std::string kGenealogy = genealogy("7", "1 JAN 1900", "", "", "9", "Church", "1925", "SMITH", "m") +
                               genealogy("9", "2 JAN 1902", "", "", "7", "Church", "1925", "", "F") +
                               genealogy("12", "3 JAN 1930", "7", "9", "", "", "", "", "M") +
                               genealogy("20", "4 JAN 1930", "", "", "", "", "", "", "M") +
                               genealogy("40", "5 JAN 1932", "7", "9", "", "", "", "", "F") +
                               genealogy("41", "6 JAN 1934", "7", "9", "45", "Chapel", "1955", "", "F");
const char* const kAddresses =
    "7|Mr. Seven|1 Road|City|Z7|||\r\n"
    "12|Mr. Twelve|12 Road|City|Z12|555||Memo twelve\r\n"
    "20|Mr. Twenty|20 Road|City|Z20|||\r\n";
const char* const kBiographies = "\r\n|7\r\nAbout seven\r\n|\r\n\r\n|40\r\nAbout forty\r\nmore\r\n|\r\n";
const char* const kReferences = "\r\n|41\r\nSource 41\r\n|\r\n";

class SplitBranch : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    copy_sample();  // KINFO.DAT names SAMPLE10, whose files are replaced here
    put("SAMPLE10.NAM", kNames);
    put("SAMPLE10.GEN", kGenealogy);
    put("SAMPLE10.ADR", kAddresses);
    put("SAMPLE10.BIO", kBiographies);
    put("SAMPLE10.REF", kReferences);
  }
};

struct SplitCase {
  const char* what;
  const char* subgroup_keys;  // answer to "Include only subgroup:"
  const char* keep_keys;      // answer to "Keep existing reference numbers?"
  const char* names;
  std::string genealogy;
  const char* addresses;
  const char* biographies;
  const char* references;
};

TEST_F(SplitBranch, BothPhasesThroughKinfolio) {
  const SplitCase cases[] = {
      {"renumbered", "ENTER", "ENTER",
       "Father SEVEN|1|1 JAN 1900|X\r\n"
       "Mother NINE|2|2 JAN 1902|\r\n"
       "Child TWELVE|3|3 JAN 1930|x\r\n"
       "Child FORTY|4|5 JAN 1932|x\r\n"
       "Child FORTYONE|5|6 JAN 1934|x\r\n"
       "Spouse FORTYFIVE|6|7 JAN 1933|\r\n",
       genealogy("3", "3 JAN 1930", "1", "2", "", "", "", "", "M") +
           genealogy("4", "5 JAN 1932", "1", "2", "", "", "", "", "F") +
           genealogy("5", "6 JAN 1934", "1", "2", "6", "Chapel", "1955", "", "F"),
       "3|Mr. Twelve|12 Road|City|Z12|555||Memo twelve\r\n",
       "\r\n|4\r\nAbout forty\r\nmore\r\n|\r\n",
       "\r\n|5\r\nSource 41\r\n|\r\n"},
      {"numbers kept", "ENTER", "\"y\" ENTER",
       "Father SEVEN|7|1 JAN 1900|X\r\n"
       "Mother NINE|9|2 JAN 1902|\r\n"
       "Child TWELVE|12|3 JAN 1930|x\r\n"
       "Child FORTY|40|5 JAN 1932|x\r\n"
       "Child FORTYONE|41|6 JAN 1934|x\r\n"
       "Spouse FORTYFIVE|45|7 JAN 1933|\r\n",
       genealogy("12", "3 JAN 1930", "7", "9", "", "", "", "", "M") +
           genealogy("40", "5 JAN 1932", "7", "9", "", "", "", "", "F") +
           genealogy("41", "6 JAN 1934", "7", "9", "45", "Chapel", "1955", "", "F"),
       "12|Mr. Twelve|12 Road|City|Z12|555||Memo twelve\r\n",
       "\r\n|40\r\nAbout forty\r\nmore\r\n|\r\n",
       "\r\n|41\r\nSource 41\r\n|\r\n"},
      // An empty subgroup takes everybody; the record writer upper-cases 7's sex.
      {"every person", "\" \" ENTER", "ENTER",
       "Father SEVEN|1|1 JAN 1900|X\r\n"
       "Mother NINE|2|2 JAN 1902|\r\n"
       "Child TWELVE|3|3 JAN 1930|x\r\n"
       "Other TWENTY|4|4 JAN 1930|\r\n"
       "Child FORTY|5|5 JAN 1932|x\r\n"
       "Child FORTYONE|6|6 JAN 1934|x\r\n"
       "Spouse FORTYFIVE|7|7 JAN 1933|\r\n",
       genealogy("1", "1 JAN 1900", "", "", "2", "Church", "1925", "SMITH", "M") +
           genealogy("2", "2 JAN 1902", "", "", "1", "Church", "1925", "", "F") +
           genealogy("3", "3 JAN 1930", "1", "2", "", "", "", "", "M") +
           genealogy("4", "4 JAN 1930", "", "", "", "", "", "", "M") +
           genealogy("5", "5 JAN 1932", "1", "2", "", "", "", "", "F") +
           genealogy("6", "6 JAN 1934", "1", "2", "7", "Chapel", "1955", "", "F"),
       "1|Mr. Seven|1 Road|City|Z7|||\r\n"
       "3|Mr. Twelve|12 Road|City|Z12|555||Memo twelve\r\n"
       "4|Mr. Twenty|20 Road|City|Z20|||\r\n",
       "\r\n|1\r\nAbout seven\r\n|\r\n\r\n|5\r\nAbout forty\r\nmore\r\n|\r\n",
       "\r\n|6\r\nSource 41\r\n|\r\n"},
  };
  if (!std::filesystem::exists(bin("knfsort"))) GTEST_SKIP() << "knfsort is not built";
  const std::string configuration = get("KINFO.DAT");
  for (const SplitCase& c : cases) {
    for (const char* extension : {".NAM", ".GEN", ".ADR", ".BIO", ".REF", ".DAT"}) {
      std::filesystem::remove(work_ / (std::string("BRANCH") + extension));
    }
    put("KINFO.DAT", configuration);
    // knfutil, split, the new name typed with an extension, the subgroup,
    // confirmed; then the second phase's question, and Q in both menus.
    ScriptedRun r = run(bin("kinfolio"), {},
                        std::string("\"2\" ENTER \"2\" ENTER \"branch.nam\" ENTER ") + c.subgroup_keys +
                            " ENTER " + c.keep_keys + " \"Q\" ENTER \"Q\" ENTER");
    EXPECT_EQ(r.exit_code, 0) << c.what;
    EXPECT_EQ(get("BRANCH.NAM"), c.names) << c.what;
    EXPECT_EQ(get("BRANCH.GEN"), c.genealogy) << c.what;
    EXPECT_EQ(get("BRANCH.ADR"), c.addresses) << c.what;
    EXPECT_EQ(get("BRANCH.BIO"), c.biographies) << c.what;
    EXPECT_EQ(get("BRANCH.REF"), c.references) << c.what;
    EXPECT_EQ(get("KINFO.DAT").substr(0, 8), "BRANCH\r\n") << c.what;
    // The old tree is only read, and no temporary file stays behind.
    EXPECT_EQ(get("SAMPLE10.NAM"), kNames);
    EXPECT_EQ(get("SAMPLE10.GEN"), kGenealogy);
    for (const auto& entry : std::filesystem::directory_iterator(work_)) {
      std::string name = entry.path().filename().string();
      EXPECT_EQ(name.find(".TMP"), std::string::npos) << c.what << ": " << name;
    }
  }
}

}  // namespace
