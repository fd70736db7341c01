// The name in GEDCOM form and the date writer, as tables.
#include "gedcom/export_lines.h"

#include <gtest/gtest.h>

#include "shared/data/configuration.h"

namespace {

struct NameCase {
  const char* name;
  const char* line;
  const char* title;
};

TEST(ExportLines, NameInGedcomForm) {
  const NameCase cases[] = {
      {"John Henry SMITH, Jr.", "1 NAME John Henry/SMITH/", "Jr."},
      {"SMITH", "1 NAME /SMITH/", ""},
      {"John SMITH", "1 NAME John/SMITH/", ""},
      {"SMITH, Jr.", "1 NAME /SMITH/", "Jr."},
      {"John SMITH,Jr.", "1 NAME John/SMITH/", "Jr."},          // no blank after the comma
      {"John SMITH, Esquire", "1 NAME John/SMITH/", "Esqu"},    // title cut to 4
      {"Mary Ann  JONES", "1 NAME Mary Ann /JONES/", ""},       // the first of two blanks stays
      {"John SMITH,", "1 NAME John/SMITH/", ""},
      {"", "1 NAME //", ""},
      // Bytes above 127 are letters: "René ANDRÉ" in the PC character set.
      {"Ren\x82 ANDR\x90", "1 NAME Ren\x82/ANDR\x90/", ""},
      {"\x90mile ZOLA, P\x8are", "1 NAME \x90mile/ZOLA/", "P\x8are"},
  };
  for (const NameCase& c : cases) {
    std::string out;
    char title[GEDCOM_TITLE_SIZE] = "x";
    write_gedcom_name(out, "1 NAME", c.name, title);
    EXPECT_EQ(out, std::string(c.line) + "\n") << c.name;
    EXPECT_STREQ(title, c.title) << c.name;
  }
  std::string alias;
  write_gedcom_name(alias, "1 ALIA", "Mr. Paul Kestrel", nullptr);
  EXPECT_EQ(alias, "1 ALIA Mr. Paul/Kestrel/\n");
}

struct DateCase {
  const char* usa;
  const char* date;
  const char* line;
};

TEST(ExportLines, DateWriter) {
  const DateCase cases[] = {
      {"Y", "3 MAR 1850", "2 DATE 3 MAR 1850"},
      {"Y", "JAN 5 1853", "2 DATE 5 JAN 1853"},
      {"Y", "c 1850", "2 DATE Abt. 1850"},
      {"Y", "c1842", "2 DATE Abt. 1842"},
      {"Y", "C 1850", "2 DATE Abt. 1850"},
      {"Y", "c3 MAR 1850", "2 DATE Abt. 1850"},  // no month after a letter that starts none
      {"Y", "  c 1850", "2 DATE Abt. 1850"},      // leading blanks go before the "c" test
      {"Y", "?? JAN 1900", "2 DATE JAN 1900"},    // no day
      {"Y", "JAN 1900", "2 DATE JAN 1900"},
      {"Y", "ABT 1850", "2 DATE 1850"},
      {"Y", "1900", "2 DATE 1900"},
      {"Y", "ABT", "2 DATE "},                     // no digit: nothing after DATE
      {"Y", "", "2 DATE "},
      {"Y", "12/25/1900", "2 DATE 25 DEC 1900"},
      {"N", "25/12/1900", "2 DATE 25 DEC 1900"},
      {"Y", "12 JAN", "2 DATE 12 JAN "},
  };
  for (const DateCase& c : cases) {
    std::snprintf(usa_date_format, sizeof usa_date_format, "%s", c.usa);
    std::string out;
    write_gedcom_date(out, 2, c.date);
    EXPECT_EQ(out, std::string(c.line) + "\n") << c.date;
  }
  reset_configuration();
  std::string header;
  write_gedcom_date(header, 1, "12-16-2026");
  EXPECT_EQ(header, "1 DATE 16 DEC 2026\n");
}

}  // namespace
