// The tree check on a planted tree: each finding planted once, beside
// persons who only look suspicious (twins, a mother of 54, a death at 110,
// a posthumous child within ten months, cousins who marry, ABT dates that
// may or may not fit), gives exactly the expected report. Then the ways the
// check is stopped or refused, and damaged trees that must end and report.
#include "family/tree_check.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "shared/console/job_test_support.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/report/output_device.h"

namespace {

using job_test::JobTest;

// A person of the planted tree: the name list's name (and birth date, the
// genealogy record's), then the genealogy fields from the birth date on
// (birth, place, death, place, father, mother, then spouse, place, date of
// each marriage), and the sex; no fields and no sex: no genealogy record.
struct Planted {
  const char* number;
  const char* name;
  std::vector<std::string> fields;
  const char* sex;
};

const Planted kTree[] = {
    // Only suspicious: a couple, their twins, a child of a mother of 54, a
    // death at 110, a father whose ABT birth may or may not make him 13, a
    // birth after a year and a death long after it.
    {"1", "John NORMAL", {"1 MAR 1850", "", "1920", "", "", "", "2", "", "1875"}, "M"},
    {"2", "Mary NORMAL", {"10 JAN 1852", "", "1930", "", "", "", "1", "", "1875"}, "F"},
    {"3", "Tom TWIN", {"5 MAY 1880", "", "", "", "1", "2"}, "M"},
    {"4", "Tess TWIN", {"5 MAY 1880", "", "", "", "1", "2"}, "F"},
    {"5", "Laura LATE", {"20 JUN 1906", "", "", "", "1", "2"}, "F"},
    {"6", "Olaf OLD", {"1 JAN 1800", "", "31 DEC 1910"}, "M"},
    {"7", "Abel ABOUT", {"ABT 1840"}, "M"},
    {"8", "Cora ABOUT", {"1853", "", "", "", "7"}, "F"},
    {"9", "Vera VAGUE", {"AFT 1850", "", "1990"}, "F"},  // 140 years, or one
    // Cousins who marry.
    {"40", "Carl COUSIN", {"1905", "", "", "", "3", "", "41", "", "1930"}, "M"},
    {"41", "Clara COUSIN", {"1907", "", "", "", "", "4", "40", "", "1930"}, "F"},
    // Each finding once.
    {"10", "Bert BACKWARDS", {"1900", "", "1890"}, "M"},
    {"11", "Methuselah AGED", {"ABT 1790", "", "1910"}, "M"},
    {"12", "Kim YOUNGFATHER", {"1 JUN 1900", "", "", "", "13"}, "M"},
    {"13", "Kid YOUNGFATHER", {"15 MAR 1890"}, "M"},
    {"14", "Ann EARLY", {"1 JAN 1895", "", "", "", "", "15"}, "F"},
    {"15", "Eve EARLY", {"1 JAN 1900"}, "F"},
    {"16", "Sam OLDFATHER", {"1890", "", "", "", "17"}, "M"},
    {"17", "Abe OLDFATHER", {"1800"}, "M"},
    {"18", "Ida OLDMOTHER", {"3 MAR 1900", "", "", "", "", "19"}, "F"},
    {"19", "Sarah OLDMOTHER", {"2 FEB 1840"}, "F"},
    {"20", "Ned ORPHAN", {"1885", "", "", "", "", "21"}, "M"},
    {"21", "Nora ORPHAN", {"1850", "", "1880"}, "F"},
    {"22", "Paul POSTHUMOUS", {"1 DEC 1900", "", "", "", "23"}, "M"},
    {"23", "Peter POSTHUMOUS", {"1850", "", "15 JAN 1900"}, "M"},
    {"24", "Pia POSTHUMOUS", {"10 NOV 1900", "", "", "", "23"}, "F"},
    {"25", "Bea BRIDE", {"1 JAN 1900", "", "", "", "", "", "26", "", "1 JUN 1910"}, "F"},
    {"26", "Gus GROOM", {"1890", "", "", "", "", "", "25", "", "1 JUN 1910"}, "M"},
    {"27", "Gil GHOST", {"1850", "", "1880", "", "", "", "28", "", "1890"}, "M"},
    {"28", "Wanda WIDOW", {"1855", "", "", "", "", "", "27", "", "1890"}, "F"},
    {"29", "Una UNBORN", {"1900", "", "", "", "", "", "30", "", "1890"}, "F"},
    {"30", "Otto UNBORN", {"1860", "", "", "", "", "", "29", "", "1890"}, "M"},
    {"31", "Ed OEDIPUS", {"1880", "", "", "", "", "32", "32", "", "1900"}, "M"},
    {"32", "Jo OEDIPUS", {"1850", "", "", "", "", "", "31", "", "1900"}, "F"},
    {"33", "Hal HALF", {"1850", "", "", "", "35", "", "34", "", "1875"}, "M"},
    {"34", "Hanna HALF", {"1855", "", "", "", "35", "36", "33", "", "1875"}, "F"},
    {"35", "Hugo HALF", {"1820"}, "M"},
    {"36", "Hilda HALF", {"1830"}, "F"},
    {"42", "Lars LOOP", {"", "", "", "", "43"}, "M"},
    {"43", "Leif LOOP", {"", "", "", "", "44"}, "M"},
    {"44", "Lasse LOOP", {"", "", "", "", "42"}, "M"},
    {"58", "Ozzy SELF", {"1900", "", "", "", "58"}, "M"},  // his own father: that alone
    {"45", "Fred FATHERED", {"", "", "", "", "46"}, "M"},
    {"46", "Frida FATHER", {}, "F"},
    {"47", "Max MOTHERED", {"", "", "", "", "", "48"}, "M"},
    {"48", "Moritz MOTHER", {}, "M"},
    {"49", "Una UNREADABLE", {"12JAN1900"}, "F"},
    {"50", "Ivo IMPOSSIBLE", {"29 FEB 1904", "", "31 FEB 1990"}, "M"},
    {"51", "Sid ONESIDED", {"1870", "", "", "", "", "", "52", "", "1900"}, "M"},
    {"52", "Sue ONESIDED", {"1875"}, "F"},
    {"53", "Mick MISSING", {"", "", "", "", "999"}, "M"},
    {"54", "Dup FIRST", {"1900"}, "M"},
    {"54", "Dup SECOND", {}, ""},  // a second name list record, no second genealogy record
    {"55", "Gen TWICE", {"1900"}, "M"},
    {"57", "", {}, ""},
};

const char* const kExpected[] = {
    "   10 Bert BACKWARDS: BORN AFTER DEATH: BORN 1900, DIED 1890",
    "   11 Methuselah AGED: DIED AT OVER 110: BORN ABT 1790, DIED 1910,",
    "      AGE 114 TO 125",
    "   12 Kim YOUNGFATHER: FATHER UNDER 13 AT BIRTH: BORN 1 JUN 1900,",
    "      FATHER #13 BORN 15 MAR 1890, AGE 10",
    "   14 Ann EARLY: MOTHER UNDER 13 AT BIRTH: BORN 1 JAN 1895,",
    "      MOTHER #15 BORN 1 JAN 1900, AGE -5",
    "   16 Sam OLDFATHER: FATHER OVER 80 AT BIRTH: BORN 1890, FATHER #17 BORN 1800,",
    "      AGE 89 TO 90",
    "   18 Ida OLDMOTHER: MOTHER OVER 55 AT BIRTH: BORN 3 MAR 1900,",
    "      MOTHER #19 BORN 2 FEB 1840, AGE 60",
    "   20 Ned ORPHAN: BORN AFTER MOTHER'S DEATH: BORN 1885, MOTHER #21 DIED 1880",
    "   22 Paul POSTHUMOUS: BORN OVER 10 MONTHS AFTER FATHER'S DEATH:",
    "      BORN 1 DEC 1900, FATHER #23 DIED 15 JAN 1900",
    "   25 Bea BRIDE: MARRIED UNDER 13: MARRIED 1 JUN 1910 TO #26, BORN 1 JAN 1900,",
    "      AGE 10",
    "   27 Gil GHOST: MARRIED AFTER DEATH: MARRIED 1890 TO #28, DIED 1880",
    "   29 Una UNBORN: MARRIED BEFORE BIRTH: MARRIED 1890 TO #30, BORN 1900",
    "   31 Ed OEDIPUS: SPOUSE IS A PARENT OR CHILD: SPOUSE #32 IS THE MOTHER",
    "   32 Jo OEDIPUS: SPOUSE IS A PARENT OR CHILD: SPOUSE #31 IS A CHILD",
    "   33 Hal HALF: SPOUSE IS A SIBLING: SPOUSE #34, SAME FATHER #35",
    "   34 Hanna HALF: SPOUSE IS A SIBLING: SPOUSE #33, SAME FATHER #35",
    "   42 Lars LOOP: OWN ANCESTOR: THROUGH FATHER #43",
    "   43 Leif LOOP: OWN ANCESTOR: THROUGH FATHER #44",
    "   44 Lasse LOOP: OWN ANCESTOR: THROUGH FATHER #42",
    "   45 Fred FATHERED: FATHER RECORDED AS FEMALE: FATHER #46",
    "   47 Max MOTHERED: MOTHER RECORDED AS MALE: MOTHER #48",
    "   49 Una UNREADABLE: UNREADABLE DATE: BIRTH DATE \"12JAN1900\"",
    "   50 Ivo IMPOSSIBLE: IMPOSSIBLE DATE: DEATH DATE \"31 FEB 1990\"",
    "   51 Sid ONESIDED: MARRIAGE ON ONE SIDE ONLY: SPOUSE #52",
    "   53 Mick MISSING: LINK TO MISSING PERSON: FATHER 999",
    "   54 Dup FIRST: NUMBER USED TWICE: 2 RECORDS IN THE NAME LIST",
    "   55 Gen TWICE: NUMBER USED TWICE: 2 RECORDS IN THE GENEALOGY FILE",
    "   56 : NO NAME: NOT IN THE NAME LIST",
    "   57 : NO NAME: EMPTY IN THE NAME LIST",
    "   58 Ozzy SELF: OWN ANCESTOR: OWN FATHER",
    "",
    "29 FINDINGS IN 29 PERSONS",
};

std::string genealogy_line(const std::string& number, std::vector<std::string> fields, const std::string& sex) {
  fields.resize(23);
  std::string line = number + "|";
  for (const std::string& f : fields) line += f + "|";
  return line + sex + "\n";
}

void put_planted_tree(const std::function<void(const std::string&, const std::string&)>& put_dos) {
  std::string names;
  std::string genealogy;
  for (const Planted& p : kTree) {
    const std::string birth = p.fields.empty() ? "" : p.fields[0];
    names += std::string(p.name) + "|" + p.number + "|" + birth + "|\n";
    if (!p.fields.empty() || p.sex[0] != '\0') genealogy += genealogy_line(p.number, p.fields, p.sex);
  }
  // A second genealogy record of 55 (the index finds the last), and a
  // record without a name list record.
  genealogy += genealogy_line("55", {"1901"}, "M");
  genealogy += genealogy_line("56", {"1900"}, "F");
  put_dos("SAMPLE10.NAM", names);
  put_dos("SAMPLE10.GEN", genealogy);
}

class TreeCheck : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    put_planted_tree([](const std::string& name, const std::string& text) { put_dos(name, text); });
    setenv("KINFOLIO_TODAY", "2026-12-16", 1);
    print_to("REPORT.TXT");
  }
  void TearDown() override {
    unsetenv("KINFOLIO_TODAY");
    JobTest::TearDown();
  }
  static void print_to(const char* destination) {
    std::snprintf(print_destination, sizeof print_destination, "%s", destination);
  }
  // The lines of a one-page report after its header, up to the last line.
  static std::vector<std::string> report_body(const std::string& report) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(report.substr(start, end - start));
    }
    size_t last = 2;
    while (last < lines.size() && lines[last].find("FINDINGS") == std::string::npos) ++last;
    if (last == lines.size()) return lines;
    return std::vector<std::string>(lines.begin() + 2, lines.begin() + static_cast<long>(last) + 1);
  }
};

TEST_F(TreeCheck, PlantedTreeGivesExactlyTheExpectedReport) {
  keys("ENTER");  // the box saying where the printout went
  run_tree_check();
  EXPECT_TRUE(keys_->all_keys_used());
  EXPECT_TRUE(shown("29 FINDINGS IN 29 PERSONS"));
  EXPECT_TRUE(shown("PRINTED TO REPORT.TXT"));
  const std::string report = lines_of("REPORT.TXT");
  EXPECT_EQ(report.substr(0, report.find('\n') + 1),
            "SAMPLE10                          TREE CHECK                16 DEC 2026  PAGE 1\n");
  const std::vector<std::string> want(std::begin(kExpected), std::end(kExpected));
  EXPECT_EQ(report_body(report), want);
  // One page, padded to 58 lines, with its footer and form feed.
  EXPECT_EQ(report.find("-1-"), report.rfind("-1-"));
  EXPECT_EQ(report.back(), '\f');
  EXPECT_EQ(family_record_count(), 0);  // the store is released
}

}  // namespace

namespace {

TEST_F(TreeCheck, OnTheScreenF1ShowsTheHelpAndEscStops) {
  print_to("SCREEN");
  // F1 at the first pause shows the help, ESC closes it, ENTER turns the
  // page; ESC at the second pause stops the printout.
  keys("F1 ESC ENTER ESC");
  run_tree_check();
  EXPECT_TRUE(keys_->all_keys_used());
  EXPECT_TRUE(shown("TREE CHECK - HELP"));
  EXPECT_TRUE(shown("SAMPLE10                          TREE CHECK                16 DEC 2026  PAGE 2"));
  EXPECT_TRUE(shown("   10 Bert BACKWARDS: BORN AFTER DEATH: BORN 1900, DIED 1890"));
  EXPECT_FALSE(shown("PAGE 3"));
  EXPECT_FALSE(shown("29 FINDINGS IN 29 PERSONS"));
  EXPECT_FALSE(shown("PRINTED TO"));
  EXPECT_EQ(quit_printing, 0);
}

TEST_F(TreeCheck, QuitPrintingStopsAPrintoutToAFile) {
  // Keys typed while the report is written: other keys are ignored; the
  // third finding is asked about and not printed.
  keys("~\"x\" ~\"x\" ~ESC \"Y\" ENTER");
  run_tree_check();
  EXPECT_TRUE(keys_->all_keys_used());
  EXPECT_TRUE(shown("QUIT PRINTING?"));
  EXPECT_FALSE(shown("PRINTED TO"));  // no box for a printout stopped
  const std::string report = lines_of("REPORT.TXT");
  EXPECT_NE(report.find("\n   11 Methuselah AGED: DIED AT OVER 110"), std::string::npos);
  EXPECT_EQ(report.find("\n   12 "), std::string::npos);
  EXPECT_EQ(report.find("FINDINGS IN"), std::string::npos);
  EXPECT_EQ(report.back(), '\f');  // the page is still ended
}

TEST_F(TreeCheck, RefusedWithAMessageAndNothingPrinted) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* message;
  } cases[] = {
      {"no name list", [] { std::remove("SAMPLE10.NAM"); }, "CANNOT OPEN:"},
      {"genealogy file too large to hold", [] { setenv("KINFOLIO_FREE_MEMORY", "1000", 1); },
       "CANNOT READ THE GENEALOGY FILE"},
      {"genealogy file a directory",
       [] {
         std::remove("SAMPLE10.GEN");
         std::filesystem::create_directory("SAMPLE10.GEN");
       },
       "CANNOT READ THE GENEALOGY FILE"},
  };
  for (const Case& c : cases) {
    put_planted_tree([](const std::string& name, const std::string& text) { put_dos(name, text); });
    c.damage();
    keys("ENTER");
    run_tree_check();
    unsetenv("KINFOLIO_FREE_MEMORY");
    std::filesystem::remove_all("SAMPLE10.GEN");
    EXPECT_TRUE(keys_->all_keys_used()) << c.what;
    EXPECT_TRUE(shown(c.message)) << c.what;
    EXPECT_FALSE(on_disk("REPORT.TXT")) << c.what;
    EXPECT_EQ(family_record_count(), 0) << c.what;
  }
}

TEST_F(TreeCheck, WithoutAGenealogyFileTheNameListIsChecked) {
  std::remove("SAMPLE10.GEN");
  keys("ENTER");
  run_tree_check();
  EXPECT_TRUE(keys_->all_keys_used());
  const std::string report = lines_of("REPORT.TXT");
  EXPECT_NE(report.find("\n\n   49 Una UNREADABLE: UNREADABLE DATE: NAME LIST BIRTH DATE \"12JAN1900\"\n"
                        "   54 Dup FIRST: NUMBER USED TWICE: 2 RECORDS IN THE NAME LIST\n"
                        "   57 : NO NAME: EMPTY IN THE NAME LIST\n\n"
                        "3 FINDINGS IN 3 PERSONS\n"),
            std::string::npos)
      << report;
}

TEST_F(TreeCheck, ACleanTreeHasNoFindings) {
  put_dos("SAMPLE10.NAM", "John NORMAL|1|1 MAR 1850|\nMary NORMAL|2|1852|\n");
  put_dos("SAMPLE10.GEN", "1|1 MAR 1850||||||2||1875||||||||||||||M\n"
                          "2|1852||||||1||1875||||||||||||||F\n");
  keys("ENTER");
  run_tree_check();
  EXPECT_TRUE(shown("NO FINDINGS"));
  const std::string report = lines_of("REPORT.TXT");
  EXPECT_EQ(report.substr(report.find('\n') + 1, 14), "\nNO FINDINGS\n\n");
}

// A person is his own ancestor when the parent links lead from him back to
// him: held against a plain walk up from each person on random trees full
// of loops (long and short, through fathers and mothers, loops hanging off
// loops, persons who are their own parent).
TEST_F(TreeCheck, OwnAncestorsAsAPlainWalkFindsThem) {
  std::mt19937 random(27);
  for (int round = 0; round < 20; ++round) {
    const int persons = 50 + static_cast<int>(random() % 400);
    std::vector<int> father(persons + 1, 0);
    std::vector<int> mother(persons + 1, 0);
    std::string names;
    std::string genealogy;
    for (int n = 1; n <= persons; ++n) {
      // Mostly older persons (higher numbers) as parents, some loops back.
      auto parent = [&]() {
        const unsigned roll = random() % 10;
        if (roll < 3) return 0;
        if (roll < 8 && n < persons) return n + 1 + static_cast<int>(random() % std::min(20, persons - n));
        return 1 + static_cast<int>(random() % persons);
      };
      father[n] = parent();
      mother[n] = parent();
      names += "P NUMBER" + std::to_string(n) + "|" + std::to_string(n) + "||\n";
      genealogy += genealogy_line(std::to_string(n),
                                  {"", "", "", "", father[n] ? std::to_string(father[n]) : "",
                                   mother[n] ? std::to_string(mother[n]) : ""},
                                  "");
    }
    put_dos("SAMPLE10.NAM", names);
    put_dos("SAMPLE10.GEN", genealogy);
    release_family_links();
    CheckedTree tree;
    ASSERT_EQ(tree_check_read(&tree), 0);
    std::set<unsigned> found;
    for (const TreeCheckFinding& f : tree_check_findings(tree)) {
      if (f.text.rfind("OWN ANCESTOR: ", 0) == 0) {
        EXPECT_EQ(found.count(f.number), 0u) << "twice: " << f.number;
        found.insert(f.number);
      }
    }
    release_family_links();
    std::set<unsigned> plain;
    for (int n = 1; n <= persons; ++n) {
      std::vector<char> seen(persons + 1, 0);
      std::vector<int> to_visit = {father[n], mother[n]};
      bool own = false;
      while (!to_visit.empty() && !own) {
        const int p = to_visit.back();
        to_visit.pop_back();
        if (p == 0 || seen[p]) continue;
        seen[p] = 1;
        own = p == n;
        to_visit.push_back(father[p]);
        to_visit.push_back(mother[p]);
      }
      if (own) plain.insert(static_cast<unsigned>(n));
    }
    EXPECT_EQ(found, plain) << "round " << round;
  }
}

}  // namespace
