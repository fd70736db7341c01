// Sorting the name list: the keys of NAMES.TMP and the writing back.
#include "shared/names/name_list_sort.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "shared/names/name_list_test_support.h"
#include "shared/data/configuration.h"

namespace {

// Runs in TreeTest's scratch directory, where SAMPLE10.NAM is the name list file that
// build_names_tmp reads and write_back_names_tmp replaces.
class NameListSortTest : public TreeTest {
 protected:
  // Sorts NAMES.TMP as the sort program does: whole lines, bytes compared as
  // signed values.
  static void sort_lines_as_the_sort_program_does() {
    std::istringstream in(lines_of("NAMES.TMP"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // A dated key starts with a blank, which sorts below any letter, so " 18500302" < " 18750000"
    // < " 19000101" < "BROWN, Carl".
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
      return std::lexicographical_compare(
          a.begin(), a.end(), b.begin(), b.end(),
          [](char x, char y) { return static_cast<signed char>(x) < static_cast<signed char>(y); });
    });
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    put_dos("NAMES.TMP", text);
  }
  // The full sort without the sort program. After a successful write-back, neither NAMES.TMP nor
  // NAME.TMP may be left on disk.
  std::string sorted(char kind) {
    long records = 0;
    EXPECT_EQ(build_names_tmp(kind, &records), 0);
    sort_lines_as_the_sort_program_does();
    EXPECT_EQ(write_back_names_tmp(records), 0);
    EXPECT_FALSE(on_disk("NAMES.TMP"));
    EXPECT_FALSE(on_disk("NAME.TMP"));
    return lines_of("SAMPLE10.NAM");
  }

  // Covers the following cases: a record without a flag field (Mary), a date with a leading blank
  // (Ann), a five-digit number and a date holding only a year (Bob), and an empty date (Carl).
  static constexpr const char* kList =
      "John SMITH|12|1 JAN 1900|x\n"
      "Mary JONES|7|\n"
      "Ann SMITH, Jr.|3| 2 MAR 1850|\n"
      "Bob ADAMS|40000|ABT 1875|y\n"
      "Carl BROWN|5||\n";
};

// Worked keys: number 12 becomes "00012", and 40000 stays "40000". The date "1 JAN 1900" becomes "
// 19000101". "ABT 1875" becomes " 18750000", which is still dated because its year is not zero. An
// empty date falls back to the surname key "JONES, Mary". Only the birth-date build rewrites " 2
// MAR 1850" without its blank, and Mary's missing flag field comes out as "||".
TEST_F(NameListSortTest, KeysOfEachSort) {
  put_dos("SAMPLE10.NAM", kList);
  struct Case {
    char kind;
    const char* names_tmp;
  } cases[] = {
      {SORT_BY_NUMBER,
       "00012|John SMITH|12|1 JAN 1900|x\n00007|Mary JONES|7||\n"
       "00003|Ann SMITH, Jr.|3| 2 MAR 1850|\n40000|Bob ADAMS|40000|ABT 1875|y\n"
       "00005|Carl BROWN|5||\n"},
      {SORT_BY_BIRTH_DATE,
       " 19000101|John SMITH|12|1 JAN 1900|x\nJONES, Mary|Mary JONES|7||\n"
       " 18500302|Ann SMITH, Jr.|3|2 MAR 1850|\n 18750000|Bob ADAMS|40000|ABT 1875|y\n"
       "BROWN, Carl|Carl BROWN|5||\n"},
      {SORT_BY_SURNAME,
       "SMITH, John|John SMITH|12|1 JAN 1900|x\nJONES, Mary|Mary JONES|7||\n"
       "SMITH, Ann, Jr.|Ann SMITH, Jr.|3| 2 MAR 1850|\nADAMS, Bob|Bob ADAMS|40000|ABT 1875|y\n"
       "BROWN, Carl|Carl BROWN|5||\n"},
  };
  // Each kind rebuilds NAMES.TMP from the same SAMPLE10.NAM, writing over the previous build.
  for (const Case& c : cases) {
    long records = 0;
    ASSERT_EQ(build_names_tmp(c.kind, &records), 0);
    EXPECT_EQ(records, 5);
    EXPECT_EQ(lines_of("NAMES.TMP"), c.names_tmp) << c.kind;
  }
}

// Zero padding makes byte order numeric, so 00003 < 00005 < 00007 < 00012 < 40000. "SMITH, Ann,
// Jr." comes before "SMITH, John" because 'A' < 'J'.
TEST_F(NameListSortTest, SortedListsComeBackWithoutKeys) {
  struct Case {
    char kind;
    const char* after;
  } cases[] = {
      // Dated persons first, oldest first; then the undated by surname. The
      // record without a flag field keeps an empty flag.
      {SORT_BY_BIRTH_DATE,
       "Ann SMITH, Jr.|3|2 MAR 1850|\nBob ADAMS|40000|ABT 1875|y\nJohn SMITH|12|1 JAN 1900|x\n"
       "Carl BROWN|5||\nMary JONES|7||\n"},
      {SORT_BY_SURNAME,
       "Bob ADAMS|40000|ABT 1875|y\nCarl BROWN|5||\nMary JONES|7||\n"
       "Ann SMITH, Jr.|3| 2 MAR 1850|\nJohn SMITH|12|1 JAN 1900|x\n"},
      {SORT_BY_NUMBER,
       "Ann SMITH, Jr.|3| 2 MAR 1850|\nCarl BROWN|5||\nMary JONES|7||\n"
       "John SMITH|12|1 JAN 1900|x\nBob ADAMS|40000|ABT 1875|y\n"},
  };
  for (const Case& c : cases) {
    // Reset for every case, because sorted() replaces SAMPLE10.NAM.
    put_dos("SAMPLE10.NAM", kList);
    EXPECT_EQ(sorted(c.kind), c.after) << c.kind;
  }
}

TEST_F(NameListSortTest, IncompleteSortedFileKeepsTheOldList) {
  put_dos("SAMPLE10.NAM", kList);
  long records = 0;
  ASSERT_EQ(build_names_tmp(SORT_BY_NUMBER, &records), 0);
  // Two records come back where five went in, so the count check refuses the write-back. The old
  // list survives and NAME.TMP is removed.
  put_dos("NAMES.TMP", "00003|Ann SMITH, Jr.|3|2 MAR 1850|\n00005|Carl BROWN|5||\n");
  EXPECT_EQ(write_back_names_tmp(records), -1);
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), kList);
  EXPECT_FALSE(on_disk("NAME.TMP"));
}

TEST_F(NameListSortTest, FailedWriteKeepsTheOldList) {
  const char* by_number =
      "Ann SMITH, Jr.|3| 2 MAR 1850|\nCarl BROWN|5||\nMary JONES|7||\n"
      "John SMITH|12|1 JAN 1900|x\nBob ADAMS|40000|ABT 1875|y\n";
  int failures = 0;
  // Arms a write failure for n = 1..3 and disarms it before checking. Each outcome must be either
  // the complete sorted list or the untouched old one, never a partial file.
  for (int n = 1; n <= 3; ++n) {
    put_dos("SAMPLE10.NAM", kList);
    long records = 0;
    ASSERT_EQ(build_names_tmp(SORT_BY_NUMBER, &records), 0);
    sort_lines_as_the_sort_program_does();
    dos_fail_write_after(n);
    int result = write_back_names_tmp(records);
    dos_fail_write_after(0);
    EXPECT_EQ(lines_of("SAMPLE10.NAM"), result == 0 ? by_number : kList) << n;
    EXPECT_FALSE(on_disk("NAME.TMP")) << n;
    if (result != 0) ++failures;
  }
  EXPECT_GE(failures, 1);  // the first write at least did fail
}

// First there is no SAMPLE10.NAM at all. Then the file exists but the test disk space makes
// check_disk_space refuse; sort_name_list stops before the sort, leaving no NAMES.TMP and no
// recorded order.
TEST_F(NameListSortTest, NoNameListOrNoRoomBuildsNothing) {
  long records = 0;
  EXPECT_EQ(build_names_tmp(SORT_BY_SURNAME, &records), 1);
  put_dos("SAMPLE10.NAM", kList);
  set_disk_space_for_test(10, 512);
  EXPECT_EQ(sort_name_list(SORT_BY_SURNAME), NAME_LIST_NOT_BUILT);
  clear_disk_space_for_test();
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), kList);
  EXPECT_STREQ(name_list_order, "");
  EXPECT_FALSE(on_disk("NAMES.TMP"));
}

}  // namespace
