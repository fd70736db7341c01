// CONVERT DATES: one field at a time, and the whole job on a small tree.
#include "utilities/date_conversion.h"

#include <cstring>

#include "shared/console/job_test_support.h"
#include "shared/data/configuration.h"

namespace {

using job_test::JobTest;

struct FieldCase {
  const char* date;
  const char* usa_format;
  int form;
  const char* after;
  bool converted;
};

TEST(ConvertDateField, BothFormsAndTheDatesLeftAlone) {
  const FieldCase cases[] = {
      {"JAN 12 1900", "", 1, "12 JAN 1900", true},
      {"12 JAN 1900", "", 2, "JAN 12 1900", true},
      {"12 sept 185", "", 1, "12 SEP 185", true},
      {"JAN 12,1900", "", 1, "12 JAN 1900", true},
      {"12/25/1900", "Y", 1, "25 DEC 1900", true},
      {"25/12/1900", "N", 2, "DEC 25 1900", true},
      {"05 MAR 0850", "", 1, "5 MAR 850", true},  // no leading zeros
      {"  1 JAN 190", "", 2, "JAN 1 190", true},
      // Not taken apart completely: unchanged, apart from leading blanks
      // in front of a text with a digit.
      {"ABT 1900", "", 1, "ABT 1900", false},
      {"c1870", "", 1, "c1870", false},
      {"JAN 1900", "", 1, "JAN 1900", false},
      {"1900", "", 2, "1900", false},
      {"  1900", "", 1, "1900", false},
      {"?/?/1900", "", 1, "?/?/1900", false},
      {"12 JAN 00", "", 1, "12 JAN 00", false},
      {"unknown", "", 1, "unknown", false},
      {"", "", 1, "", false},
      // The new form would not fit the 11 characters of a date field.
      {"12/12/12345", "Y", 1, "12/12/12345", false},
      {"12/1/12345", "Y", 1, "1 DEC 12345", true},
  };
  for (const FieldCase& c : cases) {
    std::snprintf(usa_date_format, sizeof usa_date_format, "%s", c.usa_format);
    char date[12];
    std::snprintf(date, sizeof date, "%s", c.date);
    EXPECT_EQ(convert_date_field(date, sizeof date, c.form), c.converted) << c.date;
    EXPECT_STREQ(date, c.after) << c.date;
  }
  usa_date_format[0] = '\0';
}

TEST(ConvertDateField, SecondFormAndBackGivesTheFirstFormAgain) {
  for (const char* original : {"JAN 12 1900", "3 mar 1850", "dec 31 1999", "1 FEBR 2000"}) {
    char first[12];
    std::snprintf(first, sizeof first, "%s", original);
    ASSERT_TRUE(convert_date_field(first, sizeof first, 1)) << original;
    char round[12];
    std::memcpy(round, first, sizeof round);
    ASSERT_TRUE(convert_date_field(round, sizeof round, 2)) << original;
    ASSERT_TRUE(convert_date_field(round, sizeof round, 1)) << original;
    EXPECT_STREQ(round, first) << original;
  }
}

class ConvertDatesJob : public JobTest {
 protected:
  void put_tree() {
    put_dos("SAMPLE10.GEN", kGenealogy);
    put_dos("SAMPLE10.NAM", kNames);
  }
  static constexpr const char* kGenealogy =
      "1|JAN 12 1900|Here|3 mar 1950|There|0||2|Church|jun 5 1925|3||ABT 1930|||||||A|B|C|D|E|m\n"
      "2|c1870||||||1||5 JUN 1925|||||||||||||||F\n";
  static constexpr const char* kNames =
      "John SMITH|1|JAN 12 1900|x\n"
      "Mary JONES|2|c1870\n"
      "Bob SMITH|3| 12/25/1900|\n";
};

TEST_F(ConvertDatesJob, ConvertsEveryDateOfBothFiles) {
  put_tree();
  keys("ENTER");
  convert_dates();
  // The writer also empties the "0" father and upper-cases the sex.
  EXPECT_EQ(lines_of("SAMPLE10.GEN"),
            "1|12 JAN 1900|Here|3 MAR 1950|There|||2|Church|5 JUN 1925|3||ABT 1930|||||||A|B|C|D|E|M\n"
            "2|c1870||||||1||5 JUN 1925|||||||||||||||F\n");
  // A line that ends after the date gets an empty flag field.
  EXPECT_EQ(lines_of("SAMPLE10.NAM"),
            "John SMITH|1|12 JAN 1900|x\n"
            "Mary JONES|2|c1870|\n"
            "Bob SMITH|3|25 DEC 1900|\n");
  EXPECT_TRUE(shown("CONVERT FORMAT FOR ALL DATES TO..."));
  EXPECT_TRUE(shown("        ENTER FORMAT TYPE (1 or 2) 1"));
  EXPECT_FALSE(on_disk("GEN.TMP"));
  EXPECT_FALSE(on_disk("NAM.TMP"));
}

TEST_F(ConvertDatesJob, SecondForm) {
  put_tree();
  keys("\"2\" ENTER");
  convert_dates();
  EXPECT_EQ(lines_of("SAMPLE10.NAM"),
            "John SMITH|1|JAN 12 1900|x\n"
            "Mary JONES|2|c1870|\n"
            "Bob SMITH|3|DEC 25 1900|\n");
}

TEST_F(ConvertDatesJob, CancelledOrStoppedJobsChangeNothing) {
  const struct {
    const char* name;
    const char* keys;
    const char* genealogy;  // nullptr: the usual file
    const char* names;
    const char* message;    // shown on the way, or ""
  } cases[] = {
      {"ESC at the format", "ESC", nullptr, nullptr, ""},
      {"a function key", "F1", nullptr, nullptr, ""},
      {"a form that is not listed", "\"3\" ENTER", nullptr, nullptr, ""},
      // The last record lacks its line end: the strict reader calls it cut short.
      {"record cut short", "ENTER ENTER ENTER",
       "1|JAN 12 1900|||||||||||||||||||||||M\n2|JAN 12 1900|||", nullptr, "RECORD CUT SHORT IN:"},
      {"no name list", "ENTER ENTER ENTER", nullptr, "", "CANNOT OPEN:"},
  };
  for (const auto& c : cases) {
    put_tree();
    if (c.genealogy != nullptr) put_dos("SAMPLE10.GEN", c.genealogy);
    if (c.names != nullptr) std::filesystem::remove("SAMPLE10.NAM");
    const std::string genealogy = get("SAMPLE10.GEN");
    const std::string names = get("SAMPLE10.NAM");
    keys(c.keys);
    convert_dates();
    EXPECT_EQ(get("SAMPLE10.GEN"), genealogy) << c.name;
    EXPECT_EQ(get("SAMPLE10.NAM"), names) << c.name;
    EXPECT_FALSE(on_disk("GEN.TMP")) << c.name;
    EXPECT_FALSE(on_disk("NAM.TMP")) << c.name;
    EXPECT_TRUE(keys_->all_keys_used()) << c.name;
    if (*c.message != '\0') {
      EXPECT_TRUE(shown(c.message)) << c.name;
    }
  }
}

// An empty line in the name list is an empty line: it stays where it is
// and the record after it is read from its own line.
TEST_F(ConvertDatesJob, AnEmptyLineStaysAndTheNextRecordKeepsItsFields) {
  put_tree();
  put_dos("SAMPLE10.NAM", "Ann SMITH|1|1900|\n\nBob SMITH|2|MAR 3 1901|\n");
  keys("ENTER");
  convert_dates();
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), "Ann SMITH|1|1900|\n\nBob SMITH|2|3 MAR 1901|\n");
}

}  // namespace
