// The name list window, driven by keys: paging, finding, adding, saving,
// deleting by emptying a name, and the questions it asks.
#include "shared/names/name_list_window.h"

#include <cstdlib>
#include <cstring>

#include "shared/names/name_list_test_support.h"
#include "shared/console/code_page_437.h"
#include "shared/console/program.h"
#include "shared/data/console_output.h"
#include "shared/data/configuration.h"

namespace {

class NameListWindowTest : public TreeTest {
 protected:
  // Persons 1..count; 3 and 15 are SMITHs, the others are called Person n.
  static std::string persons(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
      std::string name = n == 3 ? "Ann SMITH" : n == 15 ? "Bob Smithers" : "Person " + std::to_string(n);
      text += name + "|" + std::to_string(n) + "|" + std::to_string(1800 + n) + "|\n";
    }
    return text;
  }
  // The number shown on list row `index` (0..9) of a screen, "" when empty.
  static std::string number_on(const std::vector<std::string>& screen, int index) {
    std::string row = screen[6 + index];
    if (row.size() < 17) return "";
    std::string cells = row.substr(12, 5);
    size_t start = cells.find_first_not_of(' ');
    return start == std::string::npos ? "" : cells.substr(start);
  }
  // The window's cells of a screen as UTF-8 text, one line per row.
  static std::string window_picture(const std::vector<std::string>& screen) {
    std::string out;
    for (int row = 5; row <= 18; ++row) {
      std::string cells = screen[row - 1];
      cells.resize(80, ' ');
      for (int column = 11; column <= 70; ++column) {
        append_utf8(out, cp437_glyph(static_cast<unsigned char>(cells[column - 1])));
      }
      out += "\n";
    }
    return out;
  }
  const std::vector<std::string>& last_screen() const { return screens().back(); }
};

TEST_F(NameListWindowTest, ThreePersonsAndSevenEmptyRows) {
  put_dos("SAMPLE10.NAM", "John SMITH|1|1 JAN 1900|x\nMary JONES|2|\nAnn SMITH|3||\n");
  // END moves to the last row, DOWN there scrolls: the same three come back.
  keys("END DOWN ESC");
  EXPECT_EQ(name_list_window(""), 0u);
  const char* expected =
      "█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█\n"
      "█                   NAME                   BORN     GROUP  █\n"
      "█     1 John SMITH____________________  1 JAN 1900_   x    █\n"
      "█     2 Mary JONES____________________  ___________   _    █\n"
      "█     3 Ann SMITH_____________________  ___________   _    █\n"
      "█       ______________________________  ___________   _    █\n"
      "█       ______________________________  ___________   _    █\n"
      "█       ______________________________  ___________   _    █\n"
      "█       ______________________________  ___________   _    █\n"
      "█       ______________________________  ___________   _    █\n"
      "█       ______________________________  ___________   _    █\n"
      "█       ______________________________  ___________   _    █\n"
      "█                                                          █\n"
      "█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█\n";
  ASSERT_EQ(screens().size(), 3u);
  EXPECT_EQ(window_picture(screens()[0]), expected);
  EXPECT_EQ(window_picture(screens()[2]), expected);
  EXPECT_EQ(screens()[0][24].substr(0, 24), " HELP   \xB3       \xB3" "FIND   ");
}

TEST_F(NameListWindowTest, ScrollsByRecordsInMemoryAndInTheFile) {
  struct Case {
    const char* keys;
    const char* first;  // number on the first row at the last key
  } cases[] = {
      {"PGDN", "11"},
      {"PGDN PGDN", "21"},
      {"PGDN PGDN PGUP", "6"},   // back 20 from the end of a short page
      {"PGDN PGUP", "1"},
      {"UP", "1"},
      {"PGDN UP", "10"},
      {"PGDN END DOWN", "12"},
      {"END END", "16"},
      {"END END HOME HOME", "1"},
      {"PGDN PGDN PGDN", ""},    // past the end: empty rows
      {"PGDN PGDN PGDN END DOWN", "17"},
  };
  put_dos("SAMPLE10.NAM", persons(25));
  for (bool in_memory : {true, false}) {
    if (in_memory) ::unsetenv("KINFOLIO_FREE_MEMORY");
    else ::setenv("KINFOLIO_FREE_MEMORY", "1000", 1);
    for (const Case& c : cases) {
      keys(std::string(c.keys) + " ESC");
      name_list_window("");
      EXPECT_EQ(number_on(last_screen(), 0), c.first) << c.keys << (in_memory ? "" : " (file)");
    }
  }
}

TEST_F(NameListWindowTest, OpensAtTheGivenPerson) {
  put_dos("SAMPLE10.NAM", persons(25));
  keys("ESC");
  name_list_window("12");
  EXPECT_EQ(number_on(last_screen(), 0), "12");
  EXPECT_EQ(number_on(last_screen(), 9), "21");
}

TEST_F(NameListWindowTest, FindAndFindAgain) {
  put_dos("SAMPLE10.NAM", persons(25));
  keys("F3 \"smi\" ENTER F3 ENTER ESC");
  name_list_window("");
  // A key is awaited for F3, s, m, i, ENTER, F3, ENTER and ESC.
  ASSERT_EQ(screens().size(), 8u);
  EXPECT_TRUE(shown("FIND A NAME"));
  EXPECT_TRUE(shown("Enter a name, partial name, or number"));
  EXPECT_EQ(number_on(screens()[5], 0), "3");   // first SMI, typed in lower case
  EXPECT_EQ(number_on(screens()[7], 0), "15");  // the same text again: the next one
}

TEST_F(NameListWindowTest, FindByNumberThenTheNextFindStartsEmpty) {
  put_dos("SAMPLE10.NAM", persons(25));
  keys("F3 \"15\" ENTER F3 ESC ESC");
  name_list_window("");
  EXPECT_EQ(number_on(screens()[4], 0), "15");
  // The second prompt's answer field is empty (was "15").
  const std::vector<std::string>& prompt = screens()[5];
  bool empty_answer = false;
  for (const std::string& row : prompt) {
    if (row.find("______________________________") != std::string::npos &&
        row.find("15") == std::string::npos) {
      empty_answer = true;
    }
  }
  EXPECT_TRUE(empty_answer);
}

TEST_F(NameListWindowTest, NoMatchesLeavesTheRowsEmptyUntilPaged) {
  put_dos("SAMPLE10.NAM", persons(25));
  keys("F3 \"zzz\" ENTER ENTER PGDN ESC");
  name_list_window("");
  EXPECT_TRUE(shown("No matches for:"));
  EXPECT_TRUE(shown("ZZZ"));
  EXPECT_TRUE(shown("Type <ENTER> to continue"));
  EXPECT_EQ(number_on(screens()[screens().size() - 2], 0), "");
  EXPECT_EQ(number_on(last_screen(), 0), "1");
}

TEST_F(NameListWindowTest, NamesTypedAfterAddBecomeNewPersons) {
  put_dos("SAMPLE10.NAM", persons(3));
  set_name_list_order("S");
  keys("F9 \"Eve\" SPACE \"ADAMS\" ENTER \"1 MAY 1950\" ENTER \"q\" ENTER "
       "\"Tom\" SPACE \"BAKER\" F8 ESC");
  name_list_window("");
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), persons(3) + "Eve ADAMS|4|1 MAY 1950|q\nTom BAKER|5||\n");
  EXPECT_EQ(number_on(last_screen(), 0), "4");
  EXPECT_EQ(number_on(last_screen(), 1), "5");
  EXPECT_STREQ(name_list_order, "");  // no longer sorted
  EXPECT_EQ(last_added_number, 5u);
}

TEST_F(NameListWindowTest, EditedRowsAreSavedInPlace) {
  put_dos("SAMPLE10.NAM", persons(3));
  keys("DOWN \"Mary\" SPACE \"JONES\" ENTER \"2 JUN 1802\" ENTER \"z\" F8 ESC");
  name_list_window("");
  EXPECT_EQ(lines_of("SAMPLE10.NAM"),
            "Person 1|1|1801|\nMary JONES|2|2 JUN 1802|z\nAnn SMITH|3|1803|\n");
  EXPECT_FALSE(on_disk("NAME.TMP"));
  EXPECT_EQ(data_changed_count, 1);
  // The page is shown again from the first row that has a number.
  EXPECT_EQ(number_on(last_screen(), 0), "1");
}

TEST_F(NameListWindowTest, EscDropsEditsWithoutAQuestion) {
  put_dos("SAMPLE10.NAM", persons(3));
  keys("\"Changed\" ENTER ESC");
  name_list_window("");
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), persons(3));
  EXPECT_FALSE(shown("Save changes?"));
}

TEST_F(NameListWindowTest, OtherKeysAskToSave) {
  struct Case {
    const char* answer;
    bool saved;
  } cases[] = {{"\"n\" ENTER", false}, {"ENTER", true}};
  for (const Case& c : cases) {
    put_dos("SAMPLE10.NAM", persons(3));
    keys(std::string("\"Changed\" PGDN ") + c.answer + " ESC");
    name_list_window("");
    EXPECT_TRUE(shown("Save changes?"));
    EXPECT_EQ(lines_of("SAMPLE10.NAM").substr(0, 10), c.saved ? "Changed|1|" : "Person 1|1") << c.answer;
  }
}

TEST_F(NameListWindowTest, EmptiedNameDeletesThePersonEverywhere) {
  put_dos("SAMPLE10.NAM", persons(3));
  put_dos("SAMPLE10.GEN", "1|||||||2|||||||||||||||||M\n2|||||||1||||||||||||||||||F\n3|||||1|2||||||||||||||||||\n");
  put_dos("SAMPLE10.ADR", "2|Label|||||\n3|Other|||||\n");
  set_current_person("Person 2", "2");
  keys("DOWN SPACE ENTER F8 ESC");
  name_list_window("");
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), "Person 1|1|1801|\nAnn SMITH|3|1803|\n");
  EXPECT_EQ(lines_of("SAMPLE10.GEN"),
            "1||||||||||||||||||||||||M\n3|||||1|||||||||||||||||||\n");
  EXPECT_EQ(lines_of("SAMPLE10.ADR"), "3|Other|||||\n");
  EXPECT_STREQ(current_person_number, "");
  EXPECT_STREQ(current_person_name, "");
  // Said for a moment, with where it can be had back; no key asked for.
  EXPECT_TRUE(shown("PERSON DELETED:"));
  EXPECT_TRUE(shown("2 Person 2"));
  EXPECT_TRUE(shown("UNDO CHANGES (MAIN MENU 7) BRINGS IT BACK"));
}

TEST_F(NameListWindowTest, PersonThatCannotBeDeletedKeepsTheLine) {
  put_dos("SAMPLE10.NAM", persons(3));
  std::string genealogy = "2|||||||1||||||||||||||||||F\n";
  for (int n = 100; n < 300; ++n) genealogy += std::to_string(n) + "|||||2|||||||||||||||||||\n";
  put_dos("SAMPLE10.GEN", genealogy);
  // Room for a copy of the name list, none for one of the genealogy file.
  set_disk_space_for_test(3000, 512);
  connect_console_output();
  keys("DOWN SPACE ENTER F8 ENTER ESC");
  name_list_window("");
  set_console_writer(nullptr);
  clear_disk_space_for_test();
  // Nothing is deleted anywhere, and the alert names the file without room.
  EXPECT_TRUE(shown("CHANGES NOT SAVED:"));
  EXPECT_TRUE(shown("SAMPLE10.GEN"));
  EXPECT_TRUE(shown("NO ROOM FOR A TEMPORARY FILE"));
  EXPECT_FALSE(shown("NOT ENOUGH DISK SPACE"));
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), persons(3));
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), genealogy);
  EXPECT_EQ(number_on(last_screen(), 1), "2");
}

TEST_F(NameListWindowTest, NoRoomToSaveLeavesTheListAndSaysSo) {
  put_dos("SAMPLE10.NAM", persons(3));
  set_disk_space_for_test(10, 512);
  connect_console_output();  // the guard's lines go onto the screen
  keys("\"Changed\" F8 ENTER ESC");
  name_list_window("");
  set_console_writer(nullptr);
  clear_disk_space_for_test();
  EXPECT_TRUE(shown("CHANGES NOT SAVED:"));
  EXPECT_FALSE(shown("NOT ENOUGH DISK SPACE"));  // the guard's lines are taken away
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), persons(3));
  EXPECT_FALSE(on_disk("NAME.TMP"));
}

TEST_F(NameListWindowTest, SelectReturnsTheNumberOnTheCursorsRow) {
  put_dos("SAMPLE10.NAM", persons(3));
  struct Case {
    const char* keys;
    unsigned selected;
  } cases[] = {{"F10", 1}, {"DOWN DOWN F10", 3}, {"DOWN DOWN DOWN F10", 0}, {"ESC", 0}};
  for (const Case& c : cases) {
    keys(c.keys);
    EXPECT_EQ(name_list_window(""), c.selected) << c.keys;
  }
}

TEST_F(NameListWindowTest, SortKeyOtherThanF2ToF4SortsNothing) {
  put_dos("SAMPLE10.NAM", persons(3));
  keys("F4 ESC ESC");
  name_list_window("");
  EXPECT_TRUE(shown("PRESS FUNCTION KEY TO SORT NAME LIST BY"));
  EXPECT_TRUE(shown("SURNAM"));
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), persons(3));
  EXPECT_STREQ(name_list_order, "");
}

TEST_F(NameListWindowTest, SaveChangesOnlyTheRecordsOnThePageByTheirPlace) {
  // Two persons share number 1; only the one whose row was edited changes.
  struct Case {
    const char* before;
    const char* keys;
    const char* after;
  } cases[] = {
      {"Ann SMITH|1||\nOther PERSON|1||\n", "ENTER ENTER \"x\" F8 ESC",
       "Ann SMITH|1||x\nOther PERSON|1||\n"},
      {"Ann SMITH|1||\nOther PERSON|1||\n", "DOWN ENTER ENTER \"x\" F8 ESC",
       "Ann SMITH|1||\nOther PERSON|1||x\n"},
      // An emptied name takes only its own line.
      {"Ann SMITH|1||\nOther PERSON|1||\nBob|2||\n", "DOWN SPACE ENTER F8 ESC",
       "Ann SMITH|1||\nBob|2||\n"},
      // A record without a number can be corrected in its place too.
      {"Ann||1900|\nBob|2||\n", "\"Eve\" F8 ESC", "Eve||1900|\nBob|2||\n"},
      // An empty line is an empty line: it stays, and the record after it
      // is its own.
      {"Ann SMITH|1|1900|\n\nBob SMITH|2|3 MAR 1901|\n", "DOWN ENTER ENTER \"x\" F8 ESC",
       "Ann SMITH|1|1900|\n\nBob SMITH|2|3 MAR 1901|x\n"},
  };
  for (const Case& c : cases) {
    put_dos("SAMPLE10.NAM", c.before);
    keys(c.keys);
    name_list_window("");
    EXPECT_EQ(lines_of("SAMPLE10.NAM"), c.after) << c.keys;
  }
}

TEST_F(NameListWindowTest, RecordWithoutANumberIsNoChange) {
  const char* list = "Ann||1900|\nBob|2||\n";
  put_dos("SAMPLE10.NAM", list);
  keys("PGDN PGUP F3 ESC F8 PGDN ESC");
  name_list_window("");
  EXPECT_FALSE(shown("Save changes?"));
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), list);
  EXPECT_EQ(data_changed_count, 0);
}

TEST_F(NameListWindowTest, FlagsKeyKeepsTheCurrentPerson) {
  put_dos("SAMPLE10.NAM", persons(3));
  set_current_person("Ann SMITH", "3");
  keys("F5 ESC ESC");
  name_list_window("");
  EXPECT_TRUE(shown("CLEAR/SET SUBGROUP FLAGS"));
  EXPECT_STREQ(current_person_name, "Ann SMITH");
  EXPECT_STREQ(current_person_number, "3");
}

TEST_F(NameListWindowTest, MissingNameListShowsEmptyRowsAndStillAdds) {
  keys("\"Eve\" SPACE \"ADAMS\" F8 ESC");
  name_list_window("");
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), "Eve ADAMS|1||\n");
}

}  // namespace
