// GEDCOM dates into the data files' short form.
#include "gedcom/import_dates.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "gedcom/import_reader.h"

namespace {

TEST(GedcomDates, Conversions) {
  const struct { const char* gedcom; const char* stored; } cases[] = {
      {"12 DEC 1850", "12 DEC 1850"},
      {"12 DECEMBER 1850", "12 DEC 1850"},
      {"ABT DEC 1850", "ABT 1850"},
      {"ABT 1850", "ABT 1850"},
      {"ABOUT 1850", "ABOUT 1850"},  // fits, so it stays
      {"BET 1850 AND 1860", "1860"},
      {"BEF 5 JAN 1900", "1900"},
      {"ABOUT 3 MARCH 1900", "1900"},  // the date reader takes no day or month after a word
      {"18501231", "31 DEC 1850"},
      {"18500000A", "ABT 1850"},
      {"18500300F", "1850"},  // "AFT MAR 1850" is too long: read again
      {"185006", "JUN 1850"},
      {"1850", "1850"},
      {"D18500000/18600000", "1860"},
      {"D1850123100000", "185012310"},
      {"DABCDE18500000A", "ABT 1850"},
      {"D1234000000000B", "BEF 1234"},
      {"DEC 1850", "DEC 1850"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::snprintf(gedcom_line.value, GEDCOM_VALUE_SIZE, "%s", c.gedcom);
    convert_gedcom_date();
    char stored[12];
    squeeze_copy(stored, gedcom_line.value, sizeof stored);
    EXPECT_STREQ(stored, c.stored) << c.gedcom;
  }
}

}  // namespace
