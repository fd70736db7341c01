// The family reports on a small tree: three generations and more, a second
// marriage, a child without a known father, a marriage of two cousins and a
// loop in the links. Each report is printed to a file and compared with its
// expected printout, and to the screen, where its first page is compared
// with its expected picture; the window's refusals and the ways a printout
// is stopped are checked on the way.
#include "menu/family_reports.h"

#include <cstdio>
#include <string>
#include <vector>

#include "shared/console/job_test_support.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/report/output_device.h"

namespace {

using job_test::JobTest;

// 1 John and 2 Mary: Anna 5, Peter 4, Lucy 6 (no birth date); John and his
// second wife 3 Ellen: George 7; John alone: Mark 14. Peter's son Henry 9
// and Anna's daughter Jane 11 are cousins and the parents of Rose 12. Lucy
// has Paul 13 by an unknown father. Ellen's father 15 and 16 are each
// other's father (a loop). John's parents are 17 and 18. John, Mary, Ellen,
// Lucy and Anna fill some of the five items, two of which have headings.
constexpr const char* kNames =
    "John ADAMS|1|3 MAR 1850|\n"
    "Mary BAKER|2|1852|\n"
    "Ellen CLARK|3|1860|\n"
    "Peter ADAMS|4|1875|\n"
    "Anna ADAMS|5|12 MAY 1873|\n"
    "Lucy ADAMS|6||\n"
    "George ADAMS|7|1893|\n"
    "Ruth DAVIS|8|1877|\n"
    "Henry ADAMS|9|1900|\n"
    "Tom EVANS|10|1870|\n"
    "Jane EVANS|11|1898|\n"
    "Rose ADAMS|12|1925|\n"
    "Paul ADAMS|13|1901|\n"
    "Mark ADAMS|14|1880|\n"
    "Abel LOOP|15||\n"
    "Cain LOOP|16||\n"
    "William ADAMS|17|1820|\n"
    "Sarah FOX|18||\n";

// A genealogy line: the given fields from the person number on (birth,
// place, death, place, father, mother, then spouse, place, date for each
// marriage), the rest empty, and the sex.
std::string person(std::vector<std::string> fields, const char* sex) {
  fields.resize(24);
  std::string line;
  for (const std::string& field : fields) line += field + "|";
  return line + sex + "\n";
}

// The five items (fields 20-24) after the given fields.
std::vector<std::string> with_items(std::vector<std::string> fields,
                                    const std::vector<std::string>& items) {
  fields.resize(19);
  fields.insert(fields.end(), items.begin(), items.end());
  return fields;
}

std::string genealogy() {
  return person(with_items({"1", "3 MAR 1850", "Boston", "1920", "Salem", "17", "18", "2", "Boston",
                            "1872", "3", "Salem", "1892"},
                           {"Blacksmith", "Fever", "", "Lodge 12"}),
                "M") +
         person(with_items({"2", "1852", "Concord", "1890", "Boston", "", "", "1", "Boston",
                            "1872"},
                           {"", "Childbirth"}),
                "F") +
         person(with_items({"3", "1860", "Lynn", "", "", "15"}, {"Weaver"}), "F") +
         person(with_items({"6", "", "", "", "", "1", "2"}, {"", "", "", "", "Never married"}),
                "F") +
         person({"4", "1875", "Boston", "", "", "1", "2", "8", "", "1898"}, "M") +
         person(with_items({"5", "12 MAY 1873", "Boston", "1950", "Lynn", "1", "2", "10", "Boston",
                            "1895"},
                           {"Teacher"}),
                "F") +
         person({"7", "1893", "Salem", "", "", "1", "3"}, "M") +
         // Ruth records no marriage: Peter's record holds it.
         person({"8", "1877"}, "F") +
         person({"9", "1900", "Boston", "", "", "4", "8", "11", "Lynn", "1922"}, "M") +
         person({"10", "1870"}, "M") +
         person({"11", "1898", "Lynn", "", "", "10", "5"}, "F") +
         person({"12", "1925", "Lynn", "", "", "9", "11"}, "F") +
         person({"13", "1901", "", "", "", "", "6"}, "M") +
         person({"14", "1880", "", "", "", "1"}, "M") +
         person({"15", "", "", "", "", "16"}, "M") +
         person({"16", "", "", "", "", "15"}, "M") +
         person({"17", "1820", "", "1890"}, "M") +
         person({"18"}, "F");
}

struct ReportCase {
  const char* name;    // of the expected printout and picture
  const char* person;
  const char* keys;    // the window's choice and the generations
};

const ReportCase kReports[] = {
    {"group_sheet_1", "1", "\"1\" ENTER"},
    {"group_sheet_6", "6", "\"1\" ENTER"},
    {"pedigree_12", "12", "\"2\" ENTER"},
    {"pedigree_7", "7", "\"2\" ENTER"},
    {"ancestors_12", "12", "\"3\" ENTER ENTER"},
    {"ancestors_7", "7", "\"3\" ENTER \"99\" ENTER"},
    {"descendants_1", "1", "\"4\" ENTER \"4\" ENTER"},
    {"descendants_15", "15", "\"4\" ENTER ENTER"},
};

class FamilyReports : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    put_dos("SAMPLE10.NAM", kNames);
    put_dos("SAMPLE10.GEN", genealogy());
    std::snprintf(item_headings[0], sizeof item_headings[0], "OCCUPATION");
    std::snprintf(item_headings[1], sizeof item_headings[1], "CAUSE OF DEATH");
    setenv("KINFOLIO_TODAY", "2026-12-16", 1);
  }
  void TearDown() override {
    unsetenv("KINFOLIO_TODAY");
    JobTest::TearDown();
  }
  static std::string fixture(const std::string& name) {
    return get(std::string(KINFOLIO_TEST_SOURCE_DIR) + "/tests/fixtures/family_reports/" + name);
  }
  void print_to(const char* destination) {
    std::snprintf(print_destination, sizeof print_destination, "%s", destination);
  }
  // The screen at the first page pause, its rows without trailing blanks.
  std::string first_page() const {
    for (const auto& screen : screens()) {
      if (screen[24].find("Press <ENTER> to continue") == std::string::npos) continue;
      std::string text;
      for (std::string row : screen) {
        while (!row.empty() && row.back() == ' ') row.pop_back();
        text += row + "\n";
      }
      return text;
    }
    return "";
  }
};

TEST_F(FamilyReports, PrintedToAFileAsExpected) {
  print_to("REPORT.TXT");
  for (const ReportCase& c : kReports) {
    keys(c.keys);
    EXPECT_EQ(print_family_reports(c.person), 0) << c.name;
    EXPECT_EQ(get("REPORT.TXT"), fixture(std::string(c.name) + ".txt")) << c.name;
    EXPECT_TRUE(keys_->all_keys_used()) << c.name;
    EXPECT_EQ(keys_->bells, 0) << c.name;
  }
}

TEST_F(FamilyReports, FirstScreenPageAsExpected) {
  print_to("SCREEN");
  for (const ReportCase& c : kReports) {
    // As many page pauses as the report has pages on the screen.
    keys(std::string(c.keys) + " ENTER ENTER ENTER ENTER ENTER");
    EXPECT_EQ(print_family_reports(c.person), 0) << c.name;
    EXPECT_EQ(first_page(), fixture(std::string(c.name) + ".screen")) << c.name;
  }
}

}  // namespace

namespace {

TEST_F(FamilyReports, WindowRefusesAndEscapes) {
  print_to("REPORT.TXT");
  struct Case {
    const char* keys;
    int result;
    int bells;
  } cases[] = {
      {"ESC", -1, 0},                                 // no report chosen
      {"\"9\" ENTER \"2\" ENTER", 0, 1},              // no item 9
      {"\"3\" ENTER \"0\" ENTER ESC", -1, 1},         // no generation 0; ESC at the question
      {"\"4\" ENTER \"x\" ENTER \"2\" ENTER", 0, 1},  // not a number
  };
  for (const Case& c : cases) {
    remove("REPORT.TXT");
    keys(c.keys);
    EXPECT_EQ(print_family_reports("1"), c.result) << c.keys;
    EXPECT_EQ(on_disk("REPORT.TXT"), c.result == 0) << c.keys;
    EXPECT_EQ(keys_->bells, c.bells) << c.keys;
    EXPECT_TRUE(keys_->all_keys_used()) << c.keys;
  }
  keys("");
  EXPECT_EQ(print_family_reports(""), -1);  // no person: no window
}

TEST_F(FamilyReports, GenealogyFileNotHeldNothingPrinted) {
  print_to("REPORT.TXT");
  setenv("KINFOLIO_FREE_MEMORY", "1000", 1);
  keys("\"2\" ENTER ENTER");
  EXPECT_EQ(print_family_reports("1"), -1);
  unsetenv("KINFOLIO_FREE_MEMORY");
  EXPECT_TRUE(shown("CANNOT READ THE GENEALOGY FILE"));
  remove("SAMPLE10.GEN");
  keys("\"2\" ENTER ENTER");
  EXPECT_EQ(print_family_reports("1"), -1);
  EXPECT_TRUE(shown("CANNOT OPEN:"));
  EXPECT_FALSE(on_disk("REPORT.TXT"));
  EXPECT_TRUE(keys_->all_keys_used());
}

TEST_F(FamilyReports, EscAtTheScreenPauseStopsAndTheScreenComesBack) {
  print_to("SCREEN");
  goto_xy(1, 3);
  console_write("THE CALLER'S FORM");
  keys("\"2\" ENTER ESC");  // the pedigree chart takes two screens
  EXPECT_EQ(print_family_reports("12"), 0);
  EXPECT_TRUE(keys_->all_keys_used());
  EXPECT_TRUE(shown("+-- 16 William ADAMS"));
  EXPECT_FALSE(shown("+-- 31"));
  EXPECT_EQ(screen_row_text(3).substr(0, 17), "THE CALLER'S FORM");
  EXPECT_EQ(quit_printing, 0);  // the next printout starts afresh
}

TEST_F(FamilyReports, KeysWhilePrinting) {
  print_to("REPORT.TXT");
  const std::string full = fixture("descendants_1.txt");
  // Keys typed while the report is written: other keys are ignored,
  // Ctrl-S pauses until the next key, ESC asks QUIT PRINTING?.
  for (const char* typed : {"~\"x\" ~CTRL-S SPACE", "~ESC \"N\" ENTER"}) {
    keys(std::string("\"4\" ENTER \"4\" ENTER ") + typed);
    EXPECT_EQ(print_family_reports("1"), 0) << typed;
    EXPECT_EQ(get("REPORT.TXT"), full) << typed;
    EXPECT_TRUE(keys_->all_keys_used()) << typed;
  }
  keys("\"4\" ENTER \"4\" ENTER ~\"x\" ~\"x\" ~\"x\" ~ESC \"Y\" ENTER");
  EXPECT_EQ(print_family_reports("1"), 0);
  EXPECT_TRUE(shown("QUIT PRINTING?"));
  EXPECT_TRUE(keys_->all_keys_used());
  const std::string stopped = lines_of("REPORT.TXT");
  EXPECT_NE(stopped.find("1.1  Anna ADAMS"), std::string::npos);
  EXPECT_EQ(stopped.find("1.2  Peter ADAMS"), std::string::npos);
  EXPECT_EQ(stopped.back(), '\f');  // the page still ended
}

}  // namespace

namespace {

// A line of 120 fathers and sons: person n's father is n + 1.
class DeepLine : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    std::string names;
    std::string genealogy;
    for (int n = 1; n <= 120; ++n) {
      names += "Son NUMBER" + std::to_string(n) + "|" + std::to_string(n) + "||\n";
      genealogy += std::to_string(n) + "|||||" + std::to_string(n + 1) + "||||||||||||||||||M\n";
    }
    put_dos("SAMPLE10.NAM", names);
    put_dos("SAMPLE10.GEN", genealogy);
    std::snprintf(print_destination, sizeof print_destination, "%s", "REPORT.TXT");
  }
};

TEST_F(DeepLine, NinetyNineGenerationsOfAncestors) {
  keys("\"3\" ENTER \"99\" ENTER");
  EXPECT_EQ(print_family_reports("1"), 0);
  const std::string report = lines_of("REPORT.TXT");
  // The father's line: 2^(g-1) in generation g, far beyond 64 bits.
  EXPECT_NE(report.find("GENERATION 99\n"
                        "316912650057057350374175801344  Son NUMBER99"),
            std::string::npos);
  EXPECT_EQ(report.find("GENERATION 100"), std::string::npos);
  EXPECT_EQ(report.find("NUMBER100 "), std::string::npos);
}

TEST_F(DeepLine, DeepDescendantsStayWithinTheLine) {
  keys("\"4\" ENTER \"99\" ENTER");
  EXPECT_EQ(print_family_reports("100"), 0);
  const std::string report = lines_of("REPORT.TXT");
  size_t start = 0;
  for (size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
    if (report[start] == '\f') ++start;  // a page's header follows its form feed
    EXPECT_LE(end - start, 79u) << report.substr(start, end - start);
  }
  // Generation 99 is person 2: the number goes over lines of its own, whole,
  // and the name follows.
  std::string number = "1.";
  for (int g = 2; g <= 99; ++g) number += g == 2 ? "1" : ".1";
  std::string squeezed;
  for (char c : report) {
    if (c != ' ' && c != '\n' && c != '\f') squeezed += c;
  }
  EXPECT_NE(squeezed.find(number + "SonNUMBER2#2"), std::string::npos);
  EXPECT_EQ(report.find("Son NUMBER1 #1"), std::string::npos);
}

}  // namespace
