// The data search: which fields are searched, how hits are shown, paging.
#include "shared/search/data_search.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/name_lookup.h"
#include "shared/report/output_device.h"
#include "shared/search/test_keyboard.h"

namespace {

using search_test::install_keyboard;
using search_test::ScratchDirectory;
using search_test::ScreenShot;
using search_test::TestKeyboard;

// The raw attributes the search writes for plain text and for the matched characters; the checks
// compare screen cells with these values directly.
constexpr unsigned kResults = 0x70;
constexpr unsigned kHitColour = 0x74;

// Drops trailing spaces so rows compare as text; a row of only spaces gives "".
std::string trimmed(const std::string& row) {
  size_t end = row.find_last_not_of(' ');
  return end == std::string::npos ? "" : row.substr(0, end + 1);
}

class DataSearchTest : public ::testing::Test {
 protected:
  // Everything else is put back around each test by the shared test
  // environment (tests/test_environment.cc).
  void SetUp() override {
    // With the base name "T" the data files the tests write are T.NAM, T.GEN, T.BIO, T.REF, T.ADR
    // and T.DAT.
    set_base_name("T");
    derive_data_file_names();
  }

  // Runs one search with the given keys for its page prompts.
  TestKeyboard& search(const std::string& text, const std::string& keys) {
    // The keyboard answers each key read in turn and keeps a screen shot per read, so with no
    // other input the number of shots is the number of page prompts.
    TestKeyboard& keyboard = install_keyboard(keys);
    // As the dialog leaves it: cleared to black on light grey.
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
      for (int column = 1; column <= SCREEN_COLUMNS; ++column) put_cell(column, row, ' ', kResults);
    }
    goto_xy(1, 1);
    search_all_files(text.c_str());
    return keyboard;
  }

  ScratchDirectory scratch_;
};

// One small tree in which every searched field holds a word of its own.
void write_small_tree() {
  // Name list fields are name, number, birth date and flag; only the name is searched, so "JUL"
  // and "q" must give no hit.
  ScratchDirectory::put("T.NAM", "John SMITH|1|7 JUL 1901|\r\nAnn LEE|2||q\r\n");
  // One genealogy record for person 1: dates and places of birth and death, the numbers 3 and 4
  // that are never searched, one marriage (Wedtown, 5 MAY 1925), then the five items Farmer,
  // Fever, Hidden, Baptist and an empty one.
  ScratchDirectory::put(
      "T.GEN",
      "1|1 JAN 1900|Bathplace|2 FEB 1950|Deathtown|3|4|2|Wedtown|5 MAY 1925||||||||||"
      "Farmer|Fever|Hidden|Baptist||M\r\n");
  // A block opens with "|" and the person's number and closes with a lone "|"; each line between
  // is one searched field.
  ScratchDirectory::put("T.BIO", "\r\n|1\r\nBiotext of John\r\n|\r\n");
  ScratchDirectory::put("T.REF", "\r\n|2\r\nRefnote on Ann\r\n|\r\n");
  // Address fields in order: number, label name, street, city, zip, home phone, work phone, memo.
  ScratchDirectory::put(
      "T.ADR",
      "1|Labelname|Streetline Street|Cityline|Zipline|Homephone|Workphone|Memotext\r\n");
  // The first five lines are the item headings; the third and fifth are empty, so "Hidden" and the
  // fifth item are skipped.
  ScratchDirectory::put("T.DAT", "OCCUPATION\r\nCAUSE OF DEATH\r\n\r\nCHURCH\r\n\r\nS\r\nY\r\n");
}

TEST_F(DataSearchTest, EveryKindOfFieldIsFoundWithItsLabelAndTheMatchInRed) {
  struct Case {
    const char* text;
    const char* person_line;  // row 1 ("" for a name list hit)
    const char* field_line;   // row 2
    int hit_column;           // first red cell
  };
  // Fields start at column 9 after the eight-space indent, so the red column is 9 plus the match
  // position: "TOWN" is at position 5 of "Deathtown", giving 14. A name list hit has no label
  // line, so its field appears on row 2 after an empty row 1, and "SMITH" at position 5 of "John
  // SMITH" is red from column 14.
  const Case cases[] = {
      {"SMITH", "", "        John SMITH (#1)", 14},
      {"1 JAN", "     John SMITH (#1) - DATE OF BIRTH:", "        1 JAN 1900", 9},
      {"BATH", "     John SMITH (#1) - PLACE OF BIRTH:", "        Bathplace", 9},
      {"FEB", "     John SMITH (#1) - DATE OF DEATH:", "        2 FEB 1950", 11},
      {"TOWN", "     John SMITH (#1) - PLACE OF DEATH:", "        Deathtown", 14},
      {"WED", "     John SMITH (#1) - PLACE OF MARRIAGE:", "        Wedtown", 9},
      {"MAY", "     John SMITH (#1) - DATE OF MARRIAGE:", "        5 MAY 1925", 11},
      {"FARM", "     John SMITH (#1) - OCCUPATION:", "        Farmer", 9},
      {"EVER", "     John SMITH (#1) - CAUSE OF DEATH:", "        Fever", 10},
      {"TIST", "     John SMITH (#1) - CHURCH:", "        Baptist", 12},
      {"TEXT OF", "     John SMITH (#1) - Biography:", "        Biotext of John", 12},
      {"NOTE", "     Ann LEE (#2) - Reference:", "        Refnote on Ann", 12},
      {"LABELN", "     John SMITH (#1) - LABEL NAME:", "        Labelname", 9},
      {"STREET", "     John SMITH (#1) - STREET:", "        Streetline Street", 9},
      {"CITYL", "     John SMITH (#1) - CITY:", "        Cityline", 9},
      {"ZIP", "     John SMITH (#1) - ZIP:", "        Zipline", 9},
      {"HOMEP", "     John SMITH (#1) - HOME PHONE:", "        Homephone", 9},
      {"WORKP", "     John SMITH (#1) - WORK PHONE:", "        Workphone", 9},
      {"MEMOT", "     John SMITH (#1) - MEMO:", "        Memotext", 9},
  };
  write_small_tree();
  load_configuration();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    reset_screen();
    TestKeyboard& keys = search(c.text, "ENTER");
    // A hit fills fewer than 20 lines, so the only prompt is the final one that search_all_files
    // shows when the last page holds anything.
    ASSERT_EQ(keys.shots.size(), 1u) << "one hit, one page prompt";
    const ScreenShot& shot = keys.shot();
    EXPECT_EQ(trimmed(shot.row(1)), c.person_line);
    EXPECT_EQ(trimmed(shot.row(2)), c.field_line);
    int length = static_cast<int>(std::string(c.text).size());
    EXPECT_EQ(shot.attribute(c.hit_column - 1, 2), kResults);
    for (int column = c.hit_column; column < c.hit_column + length; ++column) {
      EXPECT_EQ(shot.attribute(column, 2), kHitColour) << "column " << column;
    }
    // Only the first occurrence is red ("Street" comes twice in its field).
    for (int column = c.hit_column + length; column <= 80; ++column) {
      EXPECT_EQ(shot.attribute(column, 2), kResults) << "column " << column;
    }
    EXPECT_TRUE(shot.shows("Type <ENTER> to continue..."));
    EXPECT_TRUE(keys.all_keys_used());
  }
}

TEST_F(DataSearchTest, FieldsThatAreNotSearchedGiveNoHitAndNoPrompt) {
  // The item under an empty heading, the name list's birth date and flag,
  // and the parents' numbers are never searched; a text longer than every
  // field cannot match.
  write_small_tree();
  load_configuration();
  // The last text is longer than every field, so find_text_ignoring_case rejects it before
  // scanning.
  for (const char* text : {"HIDDEN", "JUL", "Q", "4", "LONGER THAN EVERY FIELD OF THIS TREE"}) {
    SCOPED_TRACE(text);
    TestKeyboard& keys = search(text, "");
    EXPECT_TRUE(keys.shots.empty());
    // With no hit there is no prompt, and the quit flag cleared at the start of the search stays
    // clear.
    EXPECT_EQ(quit_printing, 0);
  }
}

TEST_F(DataSearchTest, MonochromeShowsTheMatchInTheNormalColour) {
  write_small_tree();
  load_configuration();
  std::snprintf(monochrome, sizeof monochrome, "Y");
  TestKeyboard& keys = search("BATH", "ENTER");
  ASSERT_EQ(keys.shots.size(), 1u);
  // Column 8 is the indent before "Bathplace", so it shows the plain attribute that the match must
  // also use.
  unsigned plain = keys.shot().attribute(8, 2);
  for (int column = 9; column <= 12; ++column) EXPECT_EQ(keys.shot().attribute(column, 2), plain);
}

TEST_F(DataSearchTest, LongFieldsAreSearchedOnlyInTheirKeptCharacters) {
  // ZQ ends exactly at the last kept character, XW lies just beyond it.
  auto text_ending_at = [](size_t kept) { return std::string(kept - 2, 'a') + "ZQXW"; };
  struct Case {
    const char* what;
    std::string file;
    std::string contents;
    const char* label;
  };
  const Case cases[] = {
      {"biography line, 80", "T.BIO", "\r\n|1\r\n" + text_ending_at(80) + "\r\n|\r\n",
       " - Biography:"},
      {"reference line, 80", "T.REF", "\r\n|1\r\n" + text_ending_at(80) + "\r\n|\r\n",
       " - Reference:"},
      {"memo, 70", "T.ADR", "1||||||Work|" + text_ending_at(70) + "\r\n", " - MEMO:"},
      {"street, 30", "T.ADR", "1||" + text_ending_at(30) + "|||||\r\n", " - STREET:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files of the previous case are removed so that each case searches only its own file besides
    // the name list.
    for (const char* name : {"T.BIO", "T.REF", "T.ADR"}) std::remove(name);
    ScratchDirectory::put("T.NAM", "John SMITH|1||\r\n");
    ScratchDirectory::put(c.file, c.contents);
    load_configuration();

    TestKeyboard& inside = search("ZQ", "ENTER");
    ASSERT_EQ(inside.shots.size(), 1u);
    EXPECT_EQ(trimmed(inside.shot().row(1)), std::string("     John SMITH (#1)") + c.label);

    // No hit is expected, so no keys are given for a prompt.
    TestKeyboard& beyond = search("XW", "");
    EXPECT_TRUE(beyond.shots.empty());
  }
}

TEST_F(DataSearchTest, NumberMissingFromTheNameListShowsEmptyAndLaterFieldsStillCount) {
  ScratchDirectory::put("T.NAM", "John SMITH|1||\r\n");
  // Person 9 is not in the name list; the label and the street both hold "Orphan".
  ScratchDirectory::put("T.ADR", "9|Orphan label|Orphan street||||\r\n");
  load_configuration();
  TestKeyboard& keys = search("ORPHAN", "ENTER");
  ASSERT_EQ(keys.shots.size(), 1u);
  const ScreenShot& shot = keys.shot();
  // The lookup empties both the name and the shown number, leaving five spaces, the empty name,
  // then " (#)"; the second hit on rows 4 and 5 shows the record's number was not emptied.
  EXPECT_EQ(trimmed(shot.row(1)), "      (#) - LABEL NAME:");
  EXPECT_EQ(trimmed(shot.row(2)), "        Orphan label");
  EXPECT_EQ(trimmed(shot.row(4)), "      (#) - STREET:");
  EXPECT_EQ(trimmed(shot.row(5)), "        Orphan street");
}

TEST_F(DataSearchTest, PagesHoldTwentyLinesAndAFullLastPageIsNotPromptedTwice) {
  // A name list hit takes two lines, any other hit three.
  struct Case {
    int name_hits;
    int address_hits;
    size_t prompts;
  };
  // A name list hit counts two lines and any other hit three: 4·2+4·3 = 20 prompts at once and
  // resets the count, so no final prompt follows; 5·2+3·3 = 19, and the fourth address brings 22
  // before the prompt.
  const Case cases[] = {
      {4, 4, 1},   // exactly 20 lines: the page prompt, no final prompt
      {3, 4, 1},   // 18 lines: only the final prompt
      {10, 1, 2},  // 20 lines, then 3 more on a second page
      {5, 4, 1},   // 22 lines: the prompt comes after the hit that passes 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name_hits << " names, " << c.address_hits << " addresses");
    std::string names;
    std::string addresses;
    for (int n = 1; n <= c.name_hits; ++n) {
      names += "Zq Person" + std::to_string(n) + "|" + std::to_string(n) + "||\r\n";
    }
    for (int n = 1; n <= c.address_hits; ++n) {
      addresses += std::to_string(n) + "|zq label|||||\r\n";
    }
    ScratchDirectory::put("T.NAM", names + "Other ONE|50||\r\n");
    ScratchDirectory::put("T.ADR", addresses);
    release_name_cache();
    load_configuration();
    reset_screen();
    TestKeyboard& keys = search("ZQ", c.prompts == 1 ? "ENTER" : "ENTER ENTER");
    EXPECT_EQ(keys.shots.size(), c.prompts);
    EXPECT_TRUE(keys.all_keys_used());
    // The last prompt of each case resets the count.
    EXPECT_EQ(lines_on_page, 0);
  }
}

TEST_F(DataSearchTest, EscAtAPagePromptEndsTheSearch) {
  std::string names;
  // Ten two-line name hits make exactly 20 lines, so the first prompt comes before the address
  // file is read; ESC there skips the address hit and the final prompt.
  for (int n = 1; n <= 10; ++n) names += "Zq Person|" + std::to_string(n) + "||\r\n";
  ScratchDirectory::put("T.NAM", names);
  ScratchDirectory::put("T.ADR", "1|zq label|||||\r\n");
  load_configuration();
  TestKeyboard& keys = search("ZQ", "ESC");
  EXPECT_EQ(keys.shots.size(), 1u) << "no final prompt after ESC";
  EXPECT_NE(quit_printing, 0);
  EXPECT_TRUE(keys.all_keys_used());
}

TEST_F(DataSearchTest, TextMatchingIgnoresCaseAndFindsTheFirstOccurrence) {
  struct Case {
    const char* text;
    const char* field;
    int position;
  };
  // "AB" in "xxabAB" gives 2, the first occurrence regardless of case; "1 JAN" in "01 jan 1900"
  // gives 1.
  const Case cases[] = {
      {"SMITH", "John smith", 5},   {"SMITH", "Goldsmiths", 4}, {"SMITH", "SmItH", 0},
      {"AB", "xxabAB", 2},          {"SMITH", "Smit", -1},      {"", "anything", -1},
      {"A", "", -1},                {"1 JAN", "01 jan 1900", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_text_ignoring_case(c.text, c.field), c.position) << c.text << " in " << c.field;
  }
}

TEST_F(DataSearchTest, DialogAsksAgainAfterEachSearchAndRestoresTheScreen) {
  write_small_tree();
  load_configuration();
  ScratchDirectory::put("SEARCH.HLP", "How to search\r\nType a part of a name.\r\n");
  goto_xy(3, 3);
  console_write("the screen before");
  std::string before = screen_row_text(3);

  // F1 shows the help, ESC leaves it; "bath" is typed in upper case and
  // searched; ENTER at the last page; an empty answer leaves the dialog.
  TestKeyboard& keys = install_keyboard("F1 ESC \"bath\" ENTER ENTER ENTER");
  search_data_files();

  EXPECT_TRUE(keys.all_keys_used());
  const ScreenShot& first = keys.shot(0);
  EXPECT_TRUE(first.shows("SEARCH DATA FILES FOR MATCHING INFORMATION"));
  EXPECT_TRUE(first.shows("Search for:"));
  EXPECT_NE(first.row(25).find("HELP"), std::string::npos);
  EXPECT_TRUE(keys.shot(1).shows("How to search"));
  EXPECT_TRUE(keys.shot(6).shows("BATH"));  // typed text, upper-cased
  EXPECT_TRUE(keys.shot(7).shows("- PLACE OF BIRTH:"));
  EXPECT_TRUE(keys.shot(8).shows("Search for:"));
  EXPECT_FALSE(keys.shot(8).shows("- PLACE OF BIRTH:")) << "the screen is restored between searches";
  EXPECT_EQ(screen_row_text(3), before);
  // The dialog turns upper-case input on and puts back the caller's setting when it returns.
  EXPECT_FALSE(upper_case_input);
}

TEST_F(DataSearchTest, TreeWithoutFilesGivesNoHitsAndTheDialogAsksAgain) {
  // With no data files every file open fails, so there is no hit and no page prompt; the third key
  // read is already the next "Search for:" prompt.
  TestKeyboard& keys = install_keyboard("\"x\" ENTER ESC");
  search_data_files();
  EXPECT_TRUE(keys.all_keys_used());
  EXPECT_TRUE(keys.shot(2).shows("Search for:"));
}

}  // namespace
