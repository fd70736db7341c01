// The four letter-case rules and the suffix step.
#include "utilities/name_rules.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

struct RuleCase {
  int rule;
  const char* selected;
  const char* name;
  const char* after;
};

TEST(NameRules, EveryRuleOnItsExamples) {
  const RuleCase cases[] = {
      {1, "", "o'brien", "O'Brien"},
      {1, "", "MARY-ANN", "Mary-Ann"},
      {1, "", "john henry SMITH, jr.", "John Henry Smith, Jr."},
      {1, "", "1234 #", "1234 #"},
      {2, "", "john smith, 2nd", "JOHN SMITH, 2ND"},
      {2, "", "mary (jones)", "MARY (JONES)"},
      {3, "", "john henry smith", "John Henry SMITH"},
      {3, "", "JOHN SMITH, JR.", "John SMITH, Jr."},
      {3, "", "john smith, sr.", "John SMITH, Sr."},
      {3, "", "john smith, iii", "John SMITH, III"},
      {3, "", "john smith, 2nd", "John SMITH, 2nd"},
      {3, "", "mary (jones)", "Mary (JONES)"},
      {3, "", "smith", "SMITH"},
      {3, "", "mary o'brien", "Mary O'BRIEN"},
      // Rule 4: only names whose surname begins with the typed text.
      {4, "SMI", "John Smith", "John SMITH"},
      {4, "SMI", "john smithson", "john SMITHSON"},
      {4, "smith", "smith", "SMITH"},
      {4, "SMITH", "John Smi", "John Smi"},
      {4, "SMI", "John Jones", "John Jones"},
      {4, "SMI", "john jones, iii", "john jones, III"},  // the suffix step still runs
      // The suffix step: ", Jr." and ", Sr." only as the whole rest.
      {1, "", "tom lee, jr", "Tom Lee, JR"},
      {1, "", "tom lee, jr. md", "Tom Lee, JR. MD"},
      {1, "", "tom lee, 3rd, esq", "Tom Lee, 3rd, ESQ"},
      // The rules stop at a character above 127; ALL UPPER CASE does not.
      {1, "", "ann \x82lan dupont", "Ann \x82lan dupont"},
      {2, "", "ann \x82lan dupont", "ANN \x82LAN DUPONT"},
  };
  for (const RuleCase& c : cases) {
    char name[31];
    std::snprintf(name, sizeof name, "%s", c.name);
    convert_name_case(name, c.rule, c.selected);
    EXPECT_STREQ(name, c.after) << "rule " << c.rule << ": " << c.name;
  }
}

}  // namespace
