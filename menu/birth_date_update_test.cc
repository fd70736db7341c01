// UPDATE BIRTH DATES on a small tree.
#include "menu/birth_date_update.h"

#include <string>

#include "shared/console/job_test_support.h"
#include "shared/data/configuration.h"

namespace {

using job_test::JobTest;

// A genealogy line with only a number and a birth date.
std::string gen(const std::string& number, const std::string& birth) {
  // The number and birth date come first; every other field stays empty.
  return number + "|" + birth + "|||||||||||||||||||||||\n";
}

class BirthDateUpdate : public JobTest {
 protected:
  void put_tree(const char* order) {
    put_dos("SAMPLE10.NAM", kNames);
    // Person 5 has two records, and the name list takes "2 FEB 1900", the one the lookups find.
    // Person 6's 12-character date is cut to the 11 of the field. Person 8 has no name list line.
    put_dos("SAMPLE10.GEN", gen("1", "12 JAN 1900") + gen("2", "") + gen("4", "3 MAR 1950") +
                                gen("5", "1 JAN 1800") + gen("5", "2 FEB 1900") +
                                gen("6", "6 JUNE 1966X") + gen("7", "7 JUL 1977") +
                                gen("8", "8 AUG 1888"));
    // The name list order sits on the sixth line of the settings file.
    put_dos("SAMPLE10.DAT", std::string("\n\n\n\n\n") + order + "\n\n");
    load_configuration();
  }
  // Four dates change: those of persons 1, 5, 6 and 7. That count is the 4 the question and the
  // notice show.
  static constexpr const char* kNames =
      "John SMITH|1|1900|x\n"
      "Mary|2|c1870\n"                    // empty genealogy birth date: kept
      "Bob|3|5 MAY 1920|\n"               // no genealogy record: kept
      "Ann|4|3 MAR 1950|g|extra\n"        // the same date: kept, with its extra field
      "Tom|5||\n"                         // the record the lookups take counts
      "A Name Longer Than Thirty Characters|6|\x01old|\n"
      "Cut|7|old";                        // the last line lacks its line end
  static constexpr const char* kUpdated =
      "John SMITH|1|12 JAN 1900|x\n"
      "Mary|2|c1870\n"
      "Bob|3|5 MAY 1920|\n"
      "Ann|4|3 MAR 1950|g|extra\n"
      "Tom|5|2 FEB 1900|\n"
      "A Name Longer Than Thirty Characters|6|6 JUNE 1966|\n"
      "Cut|7|7 JUL 1977";
};

TEST_F(BirthDateUpdate, TakesTheGenealogyDatesAndKeepsEveryOtherByte) {
  put_tree("B");
  // The first ENTER takes the default Y of the question; the second closes the finished notice.
  keys("ENTER ENTER");
  update_birth_dates();
  EXPECT_TRUE(shown("UPDATE 4 BIRTH DATES IN THE NAME LIST?"));
  EXPECT_TRUE(shown("4 BIRTH DATES UPDATED"));
  EXPECT_TRUE(shown("PRESS ENTER TO CONTINUE"));
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), kUpdated);
  // A list in birth-date order may be out of order now.
  EXPECT_EQ(name_list_order[0], '\0');
  // Only the order line is emptied; the other lines keep their place.
  EXPECT_EQ(lines_of("SAMPLE10.DAT"), "\n\n\n\n\n\n\n");
  // The temporary file of the safe rewrite is gone once the rewrite has finished.
  EXPECT_FALSE(on_disk("NAM.TMP"));
  EXPECT_TRUE(keys_->all_keys_used());
}

TEST_F(BirthDateUpdate, AnotherOrderIsKept) {
  // An order other than "B" cannot be broken by new birth dates, so it stays.
  put_tree("S");
  keys("ENTER ENTER");
  update_birth_dates();
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), kUpdated);
  EXPECT_STREQ(name_list_order, "S");
}

TEST_F(BirthDateUpdate, NoAnswerNoChange) {
  // A typed N and ESC both leave the name list and its order untouched.
  for (const char* answer : {"\"N\" ENTER", "ESC"}) {
    put_tree("B");
    const std::string before = get("SAMPLE10.NAM");
    keys(answer);
    update_birth_dates();
    EXPECT_EQ(get("SAMPLE10.NAM"), before) << answer;
    EXPECT_STREQ(name_list_order, "B") << answer;
    EXPECT_TRUE(keys_->all_keys_used()) << answer;
  }
}

// With every date already the same, the count is 0, so the one ENTER only closes the notice.
TEST_F(BirthDateUpdate, NothingToUpdateAsksNothing) {
  put_dos("SAMPLE10.NAM", "John SMITH|1|12 JAN 1900|x\n");
  put_dos("SAMPLE10.GEN", gen("1", "12 JAN 1900"));
  const std::string before = get("SAMPLE10.NAM");
  keys("ENTER");
  update_birth_dates();
  EXPECT_TRUE(shown("NO BIRTH DATES TO UPDATE"));
  EXPECT_FALSE(shown("IN THE NAME LIST?"));
  EXPECT_EQ(get("SAMPLE10.NAM"), before);
}

// No tree files are put here, so opening the name list fails.
TEST_F(BirthDateUpdate, NoNameListSaysSo) {
  keys("ENTER");
  update_birth_dates();
  EXPECT_TRUE(shown("CANNOT OPEN:"));
  EXPECT_FALSE(on_disk("SAMPLE10.NAM"));
}

}  // namespace
