// Surname-first keys and the parts of a name they are made of.
#include "shared/data/surname_key.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
  const char* name;
  const char* key;
};

TEST(SurnameFirstKey, Table) {
  const KeyCase cases[] = {
      {"John Smith", "SMITH, John"},
      {"John Smith, Jr.", "SMITH, John, Jr."},
      {"Mary (Polly) Jones", "JONES, Mary Polly"},
      {"Smith", "SMITH, "},
      {"John Henry SMITH, Jr.", "SMITH, John Henry, Jr."},
      {"John (Smith)", "SMITH, John"},
      {"Anna-Lena von Berg", "BERG, Anna-Lena von"},
      // Blanks at the end do not make an empty surname.
      {"John Smith   ", "SMITH, John"},
      {"Smith ", "SMITH, "},
      {"", ", "},
      {"   ", ", "},
      // A leading blank is no split: the whole word is the surname.
      {" Smith", "SMITH, "},
      // A one-word name with a suffix: the suffix is kept after the key.
      {"Smith, Jr.", "SMITH, , Jr."},
      {"Smith,Jr", "SMITH, ,Jr"},
      // Only a-z are upper-cased; bytes above 127 belong to the word.
      {"Jos\x82 M\x81ller", "M\x81LLER, Jos\x82"},
      {"J\xA4rgen \x99sterberg", "\x99STERBERG, J\xA4rgen"},
      // A tab splits like a blank.
      {"John\tSmith", "SMITH, John"},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(surname_first_key(c.name), c.key) << "name: \"" << c.name << "\"";
  }
}

TEST(SplitPersonName, PartsAsWritten) {
  struct Case {
    const char* name;
    const char* given;
    const char* surname;
    const char* rest;
  };
  const Case cases[] = {
      {"John Henry SMITH, Jr.", "John Henry", "SMITH", ", Jr."},
      {"Mary (Polly) Jones", "Mary (Polly)", "Jones", ""},
      {"Smith", "", "Smith", ""},
      {"Smith, Jr.", "", "Smith", ", Jr."},
      {"John Smith   ", "John", "Smith", ""},
      {"   ", "", "", ""},
  };
  for (const Case& c : cases) {
    const NameParts parts = split_person_name(c.name);
    EXPECT_EQ(parts.given, c.given) << c.name;
    EXPECT_EQ(parts.surname, c.surname) << c.name;
    EXPECT_EQ(parts.rest, c.rest) << c.name;
  }
}

}  // namespace
