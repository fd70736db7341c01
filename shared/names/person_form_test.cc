// The form editor and the name-and-number pair rules.
#include "shared/names/person_form.h"

#include <cstring>

#include "shared/names/name_list_test_support.h"
#include "shared/data/configuration.h"

namespace {

class PersonFormTest : public TreeTest {
 protected:
  // Line `n` (1-based) of a text file, without its line end.
  static std::string line_of(const std::string& file, int n) {
    std::string text = lines_of(file);
    size_t start = 0;
    for (int i = 1; i < n && start != std::string::npos; ++i) {
      start = text.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return "(missing)";
    return text.substr(start, text.find('\n', start) - start);
  }
};

constexpr const char* kThree = "John SMITH|1|1 JAN 1900|\nMary JONES|2||x\nAnn SMITH|3||\n";

TEST_F(PersonFormTest, NextNumberIsGreatestSigned16BitNumberPlusOne) {
  struct Case {
    const char* file;  // nullptr: no name list file
    unsigned next;
  } cases[] = {
      {nullptr, 1},
      {"", 1},
      {"A|1||\nB|2||\nC|40000||\n", 3},      // 40,000 counts as negative
      {"A|7||\nB|3|\n", 8},                   // a record without a flag field
      {"A|32767||\n", 32768},
      {"A|32767||\nB|32768||\nC|40000||\n", 40001},  // 32,768 is taken: never twice
      {"A|32767||\nB|32768||\nC|65535||\n", 0},      // no number left
      {"A|65535||\nB|99999||\n", 1},          // both above 32,767
      {"A|12||\nB|abc||\nC|||\n", 13},
  };
  for (const Case& c : cases) {
    dos_remove("SAMPLE10.NAM");
    if (c.file != nullptr) put_dos("SAMPLE10.NAM", c.file);
    EXPECT_EQ(next_person_number(), c.next) << (c.file ? c.file : "(missing)");
  }
}

TEST_F(PersonFormTest, AddPersonAppendsAndEmptiesASortedOrder) {
  struct Case {
    const char* order_before;
    const char* order_after;
  } cases[] = {{"S", ""}, {"B", ""}, {"N", "N"}, {"", ""}};
  for (const Case& c : cases) {
    put_dos("SAMPLE10.NAM", kThree);
    set_name_list_order(c.order_before);
    reset_data_changed_count();
    char number[NUMBER_SIZE] = "";
    EXPECT_EQ(add_person("Eve ADAMS", number, "2 FEB 1950", "y"), 1);
    EXPECT_STREQ(number, "4");
    EXPECT_EQ(last_added_number, 4u);
    EXPECT_EQ(data_changed_count, 1);
    EXPECT_STREQ(name_list_order, c.order_after);
    EXPECT_EQ(lines_of("SAMPLE10.NAM"), std::string(kThree) + "Eve ADAMS|4|2 FEB 1950|y\n");
    // The tree settings file is saved: its sixth line is the order.
    EXPECT_EQ(line_of("SAMPLE10.DAT", 6), c.order_after);
    // The cache was released: a lookup sees the new person.
    char name[NAME_SIZE] = "";
    char found[NUMBER_SIZE] = "4";
    lookup_person(name, found);
    EXPECT_STREQ(name, "Eve ADAMS");
  }
}

TEST_F(PersonFormTest, AddPersonWithEmptyNameDoesNothing) {
  put_dos("SAMPLE10.NAM", kThree);
  char number[NUMBER_SIZE] = "";
  EXPECT_EQ(add_person("", number, "", ""), 1);
  EXPECT_STREQ(number, "");
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), kThree);
  EXPECT_EQ(data_changed_count, 0);
}

TEST_F(PersonFormTest, AddPersonThatCannotAppendLeavesNoNumber) {
  set_base_name("NO_SUCH_DIR/SAMPLE10");
  derive_data_file_names();
  char number[NUMBER_SIZE] = "";
  EXPECT_EQ(add_person("Eve ADAMS", number, "", ""), 0);
  EXPECT_STREQ(number, "");
  EXPECT_EQ(last_added_number, 0u);
}

TEST_F(PersonFormTest, ResolvePersonFillsInTheMissingHalf) {
  put_dos("SAMPLE10.NAM", kThree);
  struct Case {
    const char* name;
    const char* number;
    const char* name_after;
    const char* number_after;
  } cases[] = {
      {"Mary JONES", "", "Mary JONES", "2"},
      {"", "3", "Ann SMITH", "3"},
      {"?ann smi", "", "Ann SMITH", "3"},
      {"?smi ann", "", "", ""},            // words out of order match nobody
      {"2", "", "Mary JONES", "2"},        // a number typed into the name
      {"Mary JONES", "1", "Mary JONES", "2"},  // a stale number is replaced
      {"Nobody HERE", "", "Nobody HERE", ""},
  };
  for (const Case& c : cases) {
    char name[NAME_SIZE];
    char number[NUMBER_SIZE];
    std::strcpy(name, c.name);
    std::strcpy(number, c.number);
    resolve_person(name, number);
    EXPECT_STREQ(name, c.name_after) << c.name << " / " << c.number;
    EXPECT_STREQ(number, c.number_after) << c.name << " / " << c.number;
  }
}

TEST_F(PersonFormTest, MismatchShowsDataErrorForThreeSecondsAndCorrectsTheNumber) {
  put_dos("SAMPLE10.NAM", kThree);
  knf_test::ScreenKeys& backend = keys("");
  char name[NAME_SIZE] = "Mary JONES";
  char number[NUMBER_SIZE] = "3";
  EXPECT_TRUE(check_person(name, number));
  EXPECT_STREQ(number, "2");
  EXPECT_EQ(backend.slept, 3);
  EXPECT_EQ(backend.bells, 1);
  EXPECT_TRUE(shown("DATA ERROR!"));
  EXPECT_TRUE(shown("Mis-matched name and number"));
  EXPECT_TRUE(shown("(#3)"));

  knf_test::ScreenKeys& quiet = keys("");
  EXPECT_FALSE(check_person(name, number));  // now they belong together
  char empty[NUMBER_SIZE] = "";
  EXPECT_FALSE(check_person(name, empty));  // only checked when both are given
  EXPECT_EQ(quiet.slept, 0);
}

// A form of two rows: NAME and NUMBER on the top row, two plain fields below.
const FormField kPairForm[] = {
    {10, 3, 31, 0, 2}, {50, 3, 6, 0, 2}, {10, 5, 11, 2, 0}, {50, 5, 11, 2, 0}, {0, 0, 0, 0, 0}};

class PairFormTest : public PersonFormTest {
 protected:
  char name[NAME_SIZE] = "";
  char number[NUMBER_SIZE] = "";
  char first[11] = "";
  char second[11] = "";
  char* buffers[4] = {name, number, first, second};
};

TEST_F(PairFormTest, BoundaryModesHandKeysBackOrKeepThem) {
  struct Case {
    int mode;
    int start;
    const char* keys;
    int key;
    int cursor;
  } cases[] = {
      {1, 0, "UP", KEY_CODE_UP, 0},
      {1, 0, "HOME", KEY_CODE_HOME, 0},
      {1, 2, "DOWN", KEY_CODE_DOWN, 2},
      {1, 3, "END", KEY_CODE_END, 3},
      {1, 3, "ENTER", KEY_CODE_ENTER_DONE, 3},
      {1, 0, "DOWN DOWN", KEY_CODE_DOWN, 2},
      {1, 2, "UP UP", KEY_CODE_UP, 0},
      {1, 1, "ENTER RIGHT END", KEY_CODE_END, 3},
      {0, 0, "UP HOME END DOWN ENTER PGDN", KEY_CODE_PGDN, 3},
      {0, 3, "UP LEFT LEFT LEFT F7", KEY_CODE_F7, 0},
      {0, 2, "HOME F1", KEY_CODE_F1, 0},
      {1, 1, "PGUP", KEY_CODE_PGUP, 1},
      {1, 2, "ESC", KEY_CODE_ESC, 2},
      {0, 9, "ESC", KEY_CODE_ESC, 0},    // a start index the form does not have
      {0, 27, "RIGHT ESC", KEY_CODE_ESC, 1},
      {0, -1, "ESC", KEY_CODE_ESC, 0},
  };
  for (const Case& c : cases) {
    keys(std::string(c.keys));
    EXPECT_EQ(edit_form(kPairForm, buffers, c.start, c.mode), c.key) << c.keys;
    EXPECT_EQ(form_cursor_index(), c.cursor) << c.keys;
    EXPECT_EQ(keys_->keys_left(), 0u) << c.keys;
  }
}

TEST_F(PairFormTest, TypedNameIsLookedUp) {
  put_dos("SAMPLE10.NAM", kThree);
  keys("\"?mary\" ENTER PGDN");
  EXPECT_EQ(edit_form(kPairForm, buffers, 0, 0), KEY_CODE_PGDN);
  EXPECT_STREQ(name, "Mary JONES");
  EXPECT_STREQ(number, "2");
  EXPECT_EQ(form_cursor_index(), 1);
}

TEST_F(PairFormTest, NewNameAcceptedBecomesANewPerson) {
  put_dos("SAMPLE10.NAM", kThree);
  knf_test::ScreenKeys& backend = keys("\"Eve\" SPACE \"ADAMS\" ENTER ENTER PGDN");
  EXPECT_EQ(edit_form(kPairForm, buffers, 0, 0), KEY_CODE_PGDN);
  EXPECT_STREQ(name, "Eve ADAMS");
  EXPECT_STREQ(number, "4");
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), std::string(kThree) + "Eve ADAMS|4||\n");
  EXPECT_EQ(backend.bells, 1);
  // The offer: the name and the next number blink on the form's row.
  const std::vector<std::string>& offer = screens()[screens().size() - 2];
  EXPECT_NE(offer[2].find("Eve ADAMS"), std::string::npos);
  EXPECT_EQ(offer[2].substr(49), "4");  // "%-5u", trailing blanks trimmed
  // ENTER after the name was acted on from the NUMBER field: cursor on field 2.
  EXPECT_EQ(form_cursor_index(), 2);
}

TEST_F(PairFormTest, NewNameAcceptedWithAKeyTheCallerHandles) {
  // The key that ended the name goes back to the caller after the offer;
  // the field last edited is still the NAME field.
  struct Case {
    int mode;
    const char* keys;
    int key;
  } cases[] = {
      {1, "\"Eve\" F1 ENTER", KEY_CODE_F1},
      {0, "\"Eve\" PGDN ENTER", KEY_CODE_PGDN},
      {1, "\"Eve\" UP ENTER", KEY_CODE_UP},
  };
  for (const Case& c : cases) {
    put_dos("SAMPLE10.NAM", kThree);
    name[0] = number[0] = '\0';
    keys(c.keys);
    EXPECT_EQ(edit_form(kPairForm, buffers, 0, c.mode), c.key) << c.keys;
    EXPECT_STREQ(number, "4") << c.keys;
    EXPECT_EQ(form_cursor_index(), 0) << c.keys;
  }
}

TEST_F(PairFormTest, NewNameRefusedWithEscEmptiesBoth) {
  put_dos("SAMPLE10.NAM", kThree);
  keys("\"Eve\" ENTER ESC ESC");
  EXPECT_EQ(edit_form(kPairForm, buffers, 0, 1), KEY_CODE_ESC);
  EXPECT_STREQ(name, "");
  EXPECT_STREQ(number, "");
  EXPECT_EQ(form_cursor_index(), 0);
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), kThree);
}

TEST_F(PairFormTest, MismatchedNumberIsCorrectedAndTheFieldEditedAgain) {
  put_dos("SAMPLE10.NAM", kThree);
  std::strcpy(name, "Mary JONES");
  std::strcpy(number, "2");
  knf_test::ScreenKeys& backend = keys("\"3\" DOWN PGDN");
  EXPECT_EQ(edit_form(kPairForm, buffers, 1, 0), KEY_CODE_PGDN);
  EXPECT_STREQ(number, "2");
  EXPECT_EQ(backend.slept, 3);
  // DOWN was ignored: PGDN ended the second edit of the NUMBER field.
  EXPECT_EQ(form_cursor_index(), 1);
}

TEST_F(PairFormTest, ChangedCurrentPersonHandsTheKeyBackAtOnce) {
  put_dos("SAMPLE10.NAM", kThree);
  char* current[4] = {current_person_name_field(), current_person_number_field(), first, second};
  keys("\"3\" ENTER");
  EXPECT_EQ(edit_form(kPairForm, current, 1, 0), KEY_CODE_ENTER_DONE);
  EXPECT_STREQ(current_person_number, "3");
  EXPECT_EQ(form_cursor_index(), 1);
}

}  // namespace
