// Dates in the standard's grammar: what the grammar takes, how typed dates
// are read into it, and that reading a result again changes nothing.
#include "gedcom/gedcom_dates.h"

#include <gtest/gtest.h>

namespace {

// Each good string must pass as written and each bad one must fail. "03 MAR 1850" passes because a
// day may have two digits with a leading zero. "1741/2" fails because the dual year needs exactly
// two digits after the slash. "5 AUG 1100 B.C." fails because B.C. only follows a bare year. "2
// TVT 5758" fails because, without the Hebrew escape, months are checked against the Gregorian
// list.
TEST(GedcomDates, Grammar) {
  for (const char* good :
       {"1900", "JAN 1900", "12 JAN 1900", "ABT 1850", "CAL 1850", "EST 1850", "BEF 5 MAR 1850", "AFT JUN 1850",
        "BET 1850 AND 1860", "BET MAY 1979 AND AUG 1979", "FROM 1850", "TO 1860", "FROM 1850 TO 1860",
        "1741/42", "12 JAN 1741/42", "44 B.C.", "@#DJULIAN@ 1700", "@#DJULIAN@ 44 B.C.", "@#DHEBREW@ 2 TVT 5758",
        "@#DFRENCH R@ 11 NIVO 6", "ABT @#DJULIAN@ 1700", "INT 1850 (about then)", "(1908 ?)", "(a@@b)",
        "03 MAR 1850"}) {
    EXPECT_TRUE(is_gedcom_date_value(good)) << good;
  }
  for (const char* bad :
       {"", "Abt. 1850", "abt 1850", "12 Jan 1900", "12 JAN", "JAN", "c1842", "1900-12-25", "6/15/1951",
        "32 JAN 1900", "12  JAN 1900", " 1900", "1900 ", "5 AUG 1100 B.C.", "2 TVT 5758", "1741/2",
        "BET 1850", "FROM 1850 TO", "INT 1850", "(a@b)", "(unclosed", "12345", "ABT", "@#DMARTIAN@ 1900"}) {
    EXPECT_FALSE(is_gedcom_date_value(bad)) << bad;
  }
}

// One typed text, the day_first flag it is read with, and the exact value gedcom_date_value must
// return for it.
struct Reading {
  const char* typed;
  bool day_first;
  const char* value;
};

TEST(GedcomDates, TypedDatesInTheGrammar) {
  const Reading cases[] = {
      {"3 MAR 1850", false, "3 MAR 1850"},
      {"3 mar 1850", false, "3 MAR 1850"},
      {"12 December 1850", false, "12 DEC 1850"},
      {"JAN 5 1853", false, "5 JAN 1853"},
      {"JAN 5, 1853", false, "5 JAN 1853"},
      {"5th of January 1850", false, "5 JAN 1850"},
      {"12JAN1900", false, "12 JAN 1900"},
      {"c1842", false, "ABT 1842"},
      {"c. 1842", false, "ABT 1842"},
      {"C 1850", false, "ABT 1850"},
      {"circa 1850", false, "ABT 1850"},
      {"Abt. 1850", false, "ABT 1850"},
      {"ABT    1624", false, "ABT 1624"},
      {"about JAN 1850", false, "ABT JAN 1850"},
      {"before 5 mar 1850", false, "BEF 5 MAR 1850"},
      {"aft 1850", false, "AFT 1850"},
      {"<1850", false, "BEF 1850"},
      {"est. 1850", false, "EST 1850"},
      {"calc 1850", false, "CAL 1850"},
      {"between 1850 and 1860", false, "BET 1850 AND 1860"},
      {"1850-1860", false, "BET 1850 AND 1860"},
      {"1850 to 1860", false, "FROM 1850 TO 1860"},
      {"from 1850 to 1860", false, "FROM 1850 TO 1860"},
      {"12/25/1900", false, "25 DEC 1900"},
      {"25/12/1900", true, "25 DEC 1900"},
      {"25.12.1900", true, "25 DEC 1900"},
      {"1900-12-25", false, "25 DEC 1900"},
      {"5/1900", false, "MAY 1900"},
      {"?? JAN 1900", false, "JAN 1900"},
      {"?/?/1900", false, "1900"},
      {"1741/42", false, "1741/42"},
      {"12 JAN 1741/2", false, "12 JAN 1741/42"},
      {"44 BC", false, "44 B.C."},
      {"44 B.C.", false, "44 B.C."},
      // What cannot be read for certain goes out whole as a phrase.
      {"1908 ?", false, "(1908 ?)"},
      {"19??", false, "(19?" "?)"},
      {"JAN 19??", false, "(JAN 19?" "?)"},
      {"12 JAN", false, "(12 JAN)"},
      {"JAN 12", false, "JAN 12"},  // January of the year 12, as the grammar reads it
      {"13/13/1900", false, "(13/13/1900)"},
      {"5 AUG 1100 B.C.", false, "(5 AUG 1100 B.C.)"},
      {"Easter 1850", false, "(Easter 1850)"},
      {"ABT", false, "(ABT)"},
      {"a@b", false, "(a@@b)"},
      {"   ", false, ""},
  };
  for (const Reading& c : cases) {
    EXPECT_EQ(gedcom_date_value(c.typed, c.day_first), c.value) << c.typed;
  }
}

// Every result is in the grammar and is its own result again, so a date
// read from our own export comes back unchanged.
TEST(GedcomDates, ResultsAreInTheGrammarAndStayAsTheyAre) {
  // Words of every kind the reader treats specially: qualifiers in both cases, joints, signs, "?",
  // phrase brackets, "@", a dual year, the day 32 that no month allows, and a stray word.
  const char* parts[] = {"c", "ABT", "bef", "12", "JAN", "jan", "1850", "/", "-", "?", "B.C.", "and", "to",
                         "(", ")", "@", "1741/42", "32", "between", "x"};
  const int n = sizeof parts / sizeof parts[0];
  int checked = 0;
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      // Only every third part is tried in the last place, 7 of the 20, which gives 20 × 20 × 7 =
      // 2800 texts and, with both day_first values, 5600 checks.
      for (int c = 0; c < n; c += 3) {
        const std::string typed = std::string(parts[a]) + " " + parts[b] + " " + parts[c];
        for (bool day_first : {false, true}) {
          const std::string value = gedcom_date_value(typed, day_first);
          ASSERT_TRUE(is_gedcom_date_value(value)) << typed << " -> " << value;
          // Feeding a result back in must return it unchanged. ASSERT stops at the first failure
          // so that one bad reading does not flood the output.
          ASSERT_EQ(gedcom_date_value(value, day_first), value) << typed;
          ++checked;
        }
      }
    }
  }
  // Here checked is 5600. The bound only shows that the loops ran and did not stop early.
  EXPECT_GT(checked, 2000);
}

}  // namespace
