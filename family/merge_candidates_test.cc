// Likely duplicates on a planted tree: every planted pair is listed, and
// none of the persons who only look alike (a father and son of one name,
// cousins of one name a century apart, twins, a child named after a brother
// who died, spouses, a man and a woman of one name, Senior and Junior).
#include "family/merge_candidates.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shared/console/job_test_support.h"

namespace {

using job_test::JobTest;

// A person: number, name list name, then the genealogy fields from the
// birth date on (birth, place, death, place, father, mother, spouse ...),
// and the sex.
struct Planted {
  const char* number;
  const char* name;
  std::vector<std::string> fields;
  const char* sex;
};

const Planted kPlanted[] = {
    // Duplicates.
    {"1", "Susan Mary HALE", {"3 MAR 1850", "Dover", "", "", "70", "71"}, "F"},
    {"2", "Susan HALE", {"1851", "Dover"}, ""},                      // a leading part
    {"3", "John Henry SMITH", {"12 MAR 1820"}, "M"},
    {"4", "J. Henry SMITH", {"1820"}, "M"},                          // an initial
    {"5", "Katharina M\x81LLER", {"1830"}, "F"},
    {"6", "Catherine Muller", {"1831"}, ""},                         // accents, case, sound
    {"7", "Wm. ASHBY", {"1860"}, "M"},
    {"8", "William ASHBY", {}, ""},                                  // no birth year
    {"9", "Mary VAN DYKE", {"1890", "", "", "", "", "", "72"}, "F"},
    {"10", "Mary Vandyke", {"1890", "", "", "", "", "", "72"}, ""},  // blanks, one spouse
    // Look-alikes.
    {"20", "Robert KING", {}, "M"},
    {"21", "Robert KING", {"1825", "", "", "", "20"}, "M"},           // father and son
    {"30", "Thomas BELL", {"1750"}, "M"},
    {"31", "Thomas BELL", {"1850"}, "M"},                            // cousins a century apart
    {"40", "Anna GRAY", {"5 MAY 1880", "", "", "", "41", "42"}, "F"},
    {"43", "Hanna GRAY", {"5 MAY 1880", "", "", "", "41", "42"}, "F"},  // twins
    {"44", "Peter GRAY", {"1 JAN 1882", "", "1883", "", "41", "42"}, "M"},
    {"45", "Peter GRAY", {"9 SEP 1882", "", "", "", "41", "42"}, "M"},  // named after his brother
    {"50", "Francis OAK", {"1870", "", "", "", "", "", "51"}, ""},
    {"51", "Frances OAK", {"1871"}, ""},                              // spouses
    {"60", "Jean MOREAU", {"1900"}, "M"},
    {"61", "Jean MOREAU", {"1900"}, "F"},                             // a man and a woman
    {"62", "James POTTER, Sr.", {"1840"}, "M"},
    {"63", "James POTTER, Jr.", {"1841"}, "M"},
    {"64", "Mary BROWN", {"1860"}, "F"},
    {"65", "Martha BROWN", {"1860"}, "F"},
    {"66", "Ellen BROWN", {"", "", "1850"}, "F"},
    {"67", "Ellen BROWN", {"1860"}, "F"},                             // born after the other died
};

std::string genealogy_line(const Planted& p) {
  std::vector<std::string> fields = p.fields;
  fields.resize(23);
  std::string line = std::string(p.number) + "|";
  for (const std::string& f : fields) line += f + "|";
  return line + p.sex + "\n";
}

class MergeCandidates : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    std::string names;
    std::string genealogy;
    for (const Planted& p : kPlanted) {
      names += std::string(p.name) + "|" + p.number + "|" + (p.fields.empty() ? "" : p.fields[0]) + "|\n";
      genealogy += genealogy_line(p);
    }
    put_dos("SAMPLE10.NAM", names);
    put_dos("SAMPLE10.GEN", genealogy);
  }
};

TEST_F(MergeCandidates, PlantedPairsAndNoLookAlikes) {
  DuplicateTree tree;
  ASSERT_EQ(read_duplicate_tree(&tree), 0);
  std::set<std::pair<unsigned, unsigned>> found;
  for (const DuplicatePair& p : find_duplicates(tree)) {
    EXPECT_LT(p.first, p.second);
    EXPECT_TRUE(found.insert({p.first, p.second}).second) << "listed twice";
  }
  const std::set<std::pair<unsigned, unsigned>> planted = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
  EXPECT_EQ(found, planted);
}

TEST_F(MergeCandidates, BestFirstAndRowsAsShown) {
  DuplicateTree tree;
  ASSERT_EQ(read_duplicate_tree(&tree), 0);
  const std::vector<DuplicatePair> pairs = find_duplicates(tree);
  ASSERT_EQ(pairs.size(), 5u);
  for (size_t k = 1; k < pairs.size(); ++k) EXPECT_GE(pairs[k - 1].score, pairs[k].score);
  // The same birth year and a spouse in common rank above a guessed year
  // and an abbreviation.
  auto rank = [&pairs](unsigned first) {
    for (size_t k = 0; k < pairs.size(); ++k) {
      if (pairs[k].first == first) return k;
    }
    return pairs.size();
  };
  EXPECT_LT(rank(9), rank(7));
  EXPECT_EQ(duplicate_birth_year(*tree.person(8)), "");
  EXPECT_EQ(duplicate_birth_year(*tree.person(1)), "1850");
}

TEST_F(MergeCandidates, ReadsTheRecordTheLookupsTake) {
  // A second record of person 4 later in the file is the one the index
  // takes: it makes him a woman, so he and John Henry no longer pair.
  put("SAMPLE10.GEN", get("SAMPLE10.GEN") + "4|1820|||||||||||||||||||||||F\r\n");
  release_family_links();
  DuplicateTree tree;
  ASSERT_EQ(read_duplicate_tree(&tree), 0);
  EXPECT_EQ(tree.person(4)->sex, 'F');
  for (const DuplicatePair& p : find_duplicates(tree)) EXPECT_NE(p.first, 3u);
}

TEST_F(MergeCandidates, NoNameListReadsNothing) {
  std::filesystem::remove("SAMPLE10.NAM");
  DuplicateTree tree;
  EXPECT_EQ(read_duplicate_tree(&tree), -1);
}

}  // namespace
