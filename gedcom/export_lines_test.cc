// The name in GEDCOM form and the date lines, as tables.
#include "gedcom/export_lines.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
  const char* name;
  const char* value;
  const char* suffix;
};

TEST(ExportLines, NameInGedcomForm) {
  const NameCase cases[] = {
      {"John Henry SMITH, Jr.", "John Henry /SMITH/, Jr.", "Jr."},
      {"SMITH", "/SMITH/", ""},
      {"John SMITH", "John /SMITH/", ""},
      {"SMITH, Jr.", "/SMITH/, Jr.", "Jr."},
      {"John SMITH,Jr.", "John /SMITH/,Jr.", "Jr."},  // no blank after the comma
      {"John SMITH, Esquire", "John /SMITH/, Esquire", "Esquire"},
      {"Mary Ann  JONES", "Mary Ann /JONES/", ""},
      {"John SMITH,", "John /SMITH/,", ""},  // a name that ends with its comma keeps it
      {"", "//", ""},
      // Bytes above 127 are letters: "René ANDRÉ" in the PC character set.
      {"Ren\x82 ANDR\x90", "Ren\x82 /ANDR\x90/", ""},
      {"\x90mile ZOLA, P\x8are", "\x90mile /ZOLA/, P\x8are", "P\x8are"},
  };
  for (const NameCase& c : cases) {
    const GedcomName form = gedcom_name(c.name);
    EXPECT_EQ(form.value, c.value) << c.name;
    EXPECT_EQ(form.suffix, c.suffix) << c.name;
  }
  GedcomNode person;
  add_name(person, "Ren\x82 ANDR\x90, Jr.");
  ASSERT_EQ(person.children.size(), 1u);
  EXPECT_EQ(person.children[0].value, "Ren\xC3\xA9 /ANDR\xC3\x89/, Jr.");
  ASSERT_EQ(person.children[0].children.size(), 1u);
  EXPECT_EQ(person.children[0].children[0].tag, "NSFX");
}

TEST(ExportLines, PersonalNamesWithTheStandardsSlashes) {
  EXPECT_EQ(standard_personal_name("John /SMITH/"), "John /SMITH/");
  EXPECT_EQ(standard_personal_name("John SMITH"), "John SMITH");
  EXPECT_EQ(standard_personal_name("Gerald R/Jr/Ford/"), "Gerald R Jr/Ford/");
  EXPECT_EQ(standard_personal_name("John (Earl/Jarl) /HARALDSSON/"), "John (Earl Jarl) /HARALDSSON/");
  EXPECT_EQ(standard_personal_name("John /Smith"), "John /Smith/");
}

struct DateCase {
  bool day_first;
  const char* field;
  const char* value;   // the DATE line's value ("" for no DATE line)
  const char* phrase;  // the _PHRASE under it ("" for none)
};

// The value in the standard's grammar; the typed text along when our import
// would not make the same field of the value.
TEST(ExportLines, DateLines) {
  const DateCase cases[] = {
      {false, "3 MAR 1850", "3 MAR 1850", ""},
      {false, "ABT 1850", "ABT 1850", ""},
      {false, "1900", "1900", ""},
      {false, "JAN 1900", "JAN 1900", ""},
      {false, "JAN 5 1853", "5 JAN 1853", "JAN 5 1853"},
      {false, "c1842", "ABT 1842", "c1842"},
      {false, "c 1850", "ABT 1850", "c 1850"},
      {false, "?? JAN 1900", "JAN 1900", "?? JAN 1900"},
      {false, "12/25/1900", "25 DEC 1900", "12/25/1900"},
      {true, "25/12/1900", "25 DEC 1900", "25/12/1900"},
      {false, "1741/42", "1741/42", ""},
      {false, "12 JAN", "(12 JAN)", "12 JAN"},
      {false, "1908 ?", "(1908 ?)", "1908 ?"},
      {false, "ABT", "(ABT)", "ABT"},
      {false, "", "", ""},
  };
  for (const DateCase& c : cases) {
    GedcomNode event;
    add_date(event, c.field, c.day_first);
    if (c.value[0] == '\0') {
      EXPECT_TRUE(event.children.empty()) << c.field;
      continue;
    }
    ASSERT_EQ(event.children.size(), 1u) << c.field;
    const GedcomNode& date = event.children[0];
    EXPECT_EQ(date.tag, "DATE");
    EXPECT_EQ(date.value, c.value) << c.field;
    const GedcomNode* phrase = date.first("_PHRASE");
    EXPECT_EQ(phrase == nullptr ? "" : phrase->value, c.phrase) << c.field;
  }
}

TEST(ExportLines, AnOriginalDateIsWrittenWhileItGivesTheField) {
  // The import made "1860" of "BET 1850 AND 1860": the range goes out again.
  const std::string range = "BET 1850 AND 1860";
  GedcomNode kept;
  add_date(kept, "1860", false, &range);
  EXPECT_EQ(kept.children[0].value, range);
  EXPECT_EQ(kept.children[0].first("_PHRASE"), nullptr);
  // The user has since typed another date: the field wins.
  GedcomNode changed;
  add_date(changed, "1855", false, &range);
  EXPECT_EQ(changed.children[0].value, "1855");
}

}  // namespace
