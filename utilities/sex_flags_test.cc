// UPDATE SEX FLAGS: inferred from the links, contradicted, and asked.
#include "utilities/sex_flags.h"

#include <string>

#include "shared/console/job_test_support.h"

namespace {

using job_test::JobTest;

// A genealogy line: number, father, mother, first spouse and sex; the other
// fields empty.
std::string gen(const std::string& number, const std::string& father, const std::string& mother,
                const std::string& spouse, const std::string& sex) {
  return number + "|||||" + father + "|" + mother + "|" + spouse + "|||||||||||||||||" + sex + "\n";
}

class SexFlags : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    put_dos("SAMPLE10.NAM",
            "One|1||\nTwo|2||\nThree|3||\nFour|4||\nFive|5||\nSix|6||\nSeven|7||\n"
            "Eight|8||\nNine|9||\nTen|10||\nEleven|11||\n");
  }
  // The sex field of each line, in file order.
  static std::string sexes() {
    std::string text = lines_of("SAMPLE10.GEN");
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      size_t bar = text.rfind('|', end);
      out += text.substr(0, end).substr(bar + 1) + ",";
      start = end + 1;
    }
    return out;
  }
};

TEST(MarkSex, OneRuleForEveryMark) {
  const struct {
    char entry, sex, after;
  } cases[] = {
      {0, 'M', 'M'},   {0, 'F', 'F'},   {0, '?', '?'},   {'M', 'F', 'X'}, {'F', 'M', 'X'},
      {'M', 'M', 'M'}, {'?', 'F', 'F'}, {'X', 'M', 'X'}, {'X', '?', 'X'}, {'M', '?', '?'},
  };
  for (const auto& c : cases) EXPECT_EQ(mark_sex(c.entry, c.sex), c.after) << c.entry << c.sex;
}

TEST_F(SexFlags, LinksSettleEveryoneWithoutQuestions) {
  put_dos("SAMPLE10.GEN",
          gen("3", "1", "", "", "M") +    // 1 is a father
          gen("1", "", "", "", "") +
          gen("2", "", "", "4", "") +     // married to a woman
          gen("4", "", "", "2", "F") +
          gen("8", "", "", "9", "") +     // wife of 9, known only in the second pass
          gen("9", "", "", "8", "") +
          gen("10", "9", "", "", "F"));   // 9 is a father
  keys("");
  update_sex_flags();
  EXPECT_EQ(sexes(), "M,M,M,F,F,M,F,");
  EXPECT_FALSE(on_disk("GEN.TMP"));
  EXPECT_TRUE(screens().empty());  // no question was asked
}

TEST_F(SexFlags, ContradictionsAndUnsettledPersonsAreAsked) {
  const struct {
    const char* name;
    std::string genealogy;
    const char* keys;
    const char* sexes;
    bool contradiction_asked;
  } cases[] = {
      // Five, recorded "F", is named as a father after her own record: "X",
      // asked with SEX?? because Six is unsettled; ENTER keeps her "F".
      {"contradiction kept", gen("5", "", "", "", "F") + gen("11", "5", "", "", "M") +
       gen("6", "", "", "", ""), "ENTER \"m\" ENTER", "F,M,M,", true},
      {"contradiction answered", gen("5", "", "", "", "F") + gen("11", "5", "", "", "M") +
       gen("6", "", "", "", ""), "\"M\" ENTER ENTER", "M,M,,", true},
      // Her own record after the one naming her resets her to "F": no question.
      {"own record last", gen("11", "5", "", "", "M") + gen("5", "", "", "", "F") +
       gen("6", "", "", "", ""), "\"F\" ENTER", "M,F,F,", false},
      // Without anyone unsettled, a contradiction is not asked about.
      {"nobody unsettled", gen("5", "", "", "", "F") + gen("11", "5", "", "", "M"), "", "F,M,",
       false},
      // A lower-case "m" counts as unset; left unanswered it is written "M".
      {"lower case", gen("7", "", "", "", "m"), "ENTER", "M,", false},
      // ESC ends the questions; answers given so far count.
      {"esc", gen("6", "", "", "", "") + gen("7", "", "", "", ""), "\"F\" ENTER ESC", "F,,", false},
  };
  for (const auto& c : cases) {
    put_dos("SAMPLE10.GEN", c.genealogy);
    keys(c.keys);
    update_sex_flags();
    EXPECT_EQ(sexes(), c.sexes) << c.name;
    EXPECT_EQ(shown("SEX??"), c.contradiction_asked) << c.name;
    EXPECT_TRUE(keys_->all_keys_used()) << c.name;
  }
}

TEST_F(SexFlags, QuestionShowsNameNumberAndSex) {
  put_dos("SAMPLE10.GEN", gen("6", "", "", "", ""));
  keys("\"f\" ENTER");
  update_sex_flags();
  ASSERT_FALSE(screens().empty());
  const std::vector<std::string>& screen = screens().front();
  EXPECT_NE(screen[9].find("Six"), std::string::npos);
  EXPECT_NE(screen[10].find(" 6 "), std::string::npos);
  EXPECT_NE(screen[11].find("SEX?"), std::string::npos);
  EXPECT_EQ(sexes(), "F,");  // typed in upper case
}

TEST_F(SexFlags, NoGenealogyFileDoesNothing) {
  keys("");
  update_sex_flags();
  EXPECT_FALSE(on_disk("SAMPLE10.GEN"));
  EXPECT_FALSE(on_disk("GEN.TMP"));
}

}  // namespace
