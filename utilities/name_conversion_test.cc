// CONVERT NAMES on a small name list.
#include "utilities/name_conversion.h"

#include "shared/console/job_test_support.h"

namespace {

using job_test::JobTest;

class ConvertNamesJob : public JobTest {
 protected:
  // The second record lacks its flag field and gets an empty one when rewritten; the suffixes show
  // how each rule treats Jr. and III.
  static constexpr const char* kNames =
      "john henry smith, jr.|1|12 JAN 1900|x\n"
      "mary smithson|2|c1870\n"
      "bob jones, iii|3||\n";
};

TEST_F(ConvertNamesJob, EachRuleThroughItsScreen) {
  const struct {
    const char* keys;
    const char* after;
  } cases[] = {
      {"ENTER",
       "John Henry Smith, Jr.|1|12 JAN 1900|x\nMary Smithson|2|c1870|\nBob Jones, III|3||\n"},
      {"\"2\" ENTER",
       "JOHN HENRY SMITH, JR.|1|12 JAN 1900|x\nMARY SMITHSON|2|c1870|\nBOB JONES, III|3||\n"},
      {"\"3\" ENTER",
       "John Henry SMITH, Jr.|1|12 JAN 1900|x\nMary SMITHSON|2|c1870|\nBob JONES, III|3||\n"},
      {"\"4\" ENTER \"smi\" ENTER",
       "john henry SMITH, jr.|1|12 JAN 1900|x\nmary SMITHSON|2|c1870|\nbob jones, III|3||\n"},
  };
  for (const auto& c : cases) {
    // The file is put back before each case, since every run rewrites it.
    put_dos("SAMPLE10.NAM", kNames);
    keys(c.keys);
    convert_names();
    EXPECT_EQ(lines_of("SAMPLE10.NAM"), c.after) << c.keys;
    EXPECT_TRUE(keys_->all_keys_used()) << c.keys;
    EXPECT_FALSE(on_disk("NAME.TMP"));
  }
  // Checked once after the loop against everything shown; the 4 is the answer typed at the prompt.
  EXPECT_TRUE(shown("        ENTER FORMAT TYPE (1, 2, 3 or 4) 4"));
  EXPECT_TRUE(shown("        SURNAME: SMI"));  // typed in upper case
}

TEST_F(ConvertNamesJob, CancelledJobsChangeNothing) {
  // Four cancels: ESC at the form, a form above 4, ESC at the surname, and an empty surname; each
  // must use all its keys and leave the file byte for byte.
  for (const char* cancel : {"ESC", "\"5\" ENTER", "\"4\" ENTER ESC", "\"4\" ENTER ENTER"}) {
    put_dos("SAMPLE10.NAM", kNames);
    const std::string before = get("SAMPLE10.NAM");
    keys(cancel);
    convert_names();
    EXPECT_EQ(get("SAMPLE10.NAM"), before) << cancel;
    EXPECT_TRUE(keys_->all_keys_used()) << cancel;
  }
}

TEST_F(ConvertNamesJob, NoNameListIsLeftAloneSilently) {
  keys("ENTER");
  convert_names();
  EXPECT_FALSE(on_disk("SAMPLE10.NAM"));
  EXPECT_FALSE(on_disk("NAME.TMP"));
  // The job returns before any rewrite when the file is missing, so no open failure is reported.
  EXPECT_FALSE(shown("CANNOT OPEN:"));
}

TEST_F(ConvertNamesJob, AnEmptyLineStaysAndTheNextRecordKeepsItsFields) {
  put_dos("SAMPLE10.NAM", "ann SMITH|1|1900|\n\nbob SMITH|2|3 MAR 1901|\n");
  keys("ENTER");
  convert_names();
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), "Ann Smith|1|1900|\n\nBob Smith|2|3 MAR 1901|\n");
}

}  // namespace
