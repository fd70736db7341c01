// Folded names and given-name agreement, as tables.
#include "family/merge_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MergeNames, SplitsAndFoldsNames) {
  struct Case {
    const char* name;
    const char* surname;
    std::vector<std::string> given;
    const char* suffix;
  } cases[] = {
      {"John Henry SMITH, Jr.", "SMITH", {"JOHN", "HENRY"}, "JR"},
      {"J. Henry Smith", "SMITH", {"J", "HENRY"}, ""},
      {"Katharina M\x81LLER", "MULLER", {"KATHARINA"}, ""},        // u umlaut
      {"\x90mile D'ARCY", "DARCY", {"EMILE"}, ""},                  // E acute, apostrophe
      {"Mary VAN DYKE", "VANDYKE", {"MARY"}, ""},                   // surname of two words
      {"Mary Vandyke", "VANDYKE", {"MARY"}, ""},
      {"JOHN SMITH", "SMITH", {"JOHN"}, ""},                        // all upper case: the last word
      {"Martha (Patsy) \"Pat\" LEE", "LEE", {"MARTHA"}, ""},        // nicknames left out
      {"  SMITH  ", "SMITH", {}, ""},
      {"", "", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MergeName n = merge_name(c.name);
    EXPECT_EQ(n.surname, c.surname);
    EXPECT_EQ(n.given, c.given);
    EXPECT_EQ(n.suffix, c.suffix);
  }
}

TEST(MergeNames, PhoneticKeysOfNamesThatSoundAlike) {
  EXPECT_EQ(phonetic_key("CATHERINE"), phonetic_key("KATHARINA"));
  EXPECT_EQ(phonetic_key("JON"), phonetic_key("JOHN"));
  EXPECT_EQ(phonetic_key("ELISABETH"), phonetic_key("ELIZABETH"));
  EXPECT_EQ(phonetic_key("ANNA"), phonetic_key("HANNA"));
  EXPECT_NE(phonetic_key("MARY"), phonetic_key("MARTHA"));
  EXPECT_NE(phonetic_key("WILLIAM"), phonetic_key("WALTER"));
  EXPECT_EQ(phonetic_key("AEIOU"), "");
  EXPECT_EQ(phonetic_key("BARTHOLOMEW").size(), 4u);  // at most four digits
}

TEST(MergeNames, GivenNamesAgree) {
  using G = GivenAgreement;
  struct Case {
    std::vector<std::string> a;
    std::vector<std::string> b;
    GivenAgreement expected;
  } cases[] = {
      {{"SUSAN", "MARY"}, {"SUSAN", "MARY"}, G::kEqual},
      {{}, {}, G::kEqual},
      {{"SUSAN"}, {"SUSAN", "MARY"}, G::kLeading},         // a leading part
      {{"J", "HENRY"}, {"JOHN", "HENRY"}, G::kLeading},    // an initial
      {{"WILL"}, {"WILLIAM"}, G::kLeading},
      {{"WM"}, {"WILLIAM"}, G::kPhonetic},                 // an abbreviation
      {{"CHAS"}, {"CHARLES", "EDWARD"}, G::kPhonetic},
      {{"CATHERINE"}, {"KATHARINA"}, G::kPhonetic},
      {{"MARY"}, {"MARTHA"}, G::kNone},
      {{"JOHN", "HENRY"}, {"JOHN", "HAROLD"}, G::kNone},   // every word must agree
      {{"JOHN"}, {}, G::kNone},                             // a given name against none
      {{"HENRY"}, {"JOHN", "HENRY"}, G::kNone},            // a middle name is no leading part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " / " + testing::PrintToString(c.b));
    EXPECT_EQ(given_names_agree(c.a, c.b), c.expected);
    EXPECT_EQ(given_names_agree(c.b, c.a), c.expected);
  }
}

}  // namespace
