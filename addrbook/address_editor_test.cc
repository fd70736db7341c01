// The address book editor, driven by keys: loading, saving, stepping, the
// name list and the faults that must leave the address book file whole.
#include "addrbook/address_editor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shared/names/person_form.h"
#include "addrbook/shell.h"
#include "shared/console/line_editor.h"
#include "shared/console/program.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/name_lookup.h"
#include "shared/report/output_device.h"
#include "shared/search/test_keyboard.h"

namespace {

using search_test::install_keyboard;
using search_test::ScratchDirectory;
using search_test::ScreenShot;
using search_test::TestKeyboard;

// Each name file line holds a name and a person number; persons 1 and 2 have address lines below,
// while person 3 has none and serves the tests of a first record.
const char* const kNames = "John SMITH|1||\r\nMary JONES|2||\r\nPeter BROWN|3||\r\n";
// Address line fields in order: number, label name, street, city and state, zip, home phone, work
// phone, memo; the saved lines expected by the tests keep this order.
const std::string kJohnLine =
    "1|John Smith|1 Oak St|Springfield|SP1 2AB|555-1111|555-2222|Church elder\r\n";
const std::string kMaryLine = "2|Mary Jones|2 Elm Rd|Boston|BO5|555-3333||\r\n";

// Screen rows come back padded with spaces; cutting them lets an expected row be written without
// its tail, and an all-blank row becomes "".
std::string trimmed(const std::string& row) {
  size_t end = row.find_last_not_of(' ');
  return end == std::string::npos ? "" : row.substr(0, end + 1);
}

class AddressEditorTest : public ::testing::Test {
 protected:
  // Base name T makes the editor read T.NAM and T.ADR; each test starts from the same two files,
  // no current person and a change count of zero.
  void SetUp() override {
    set_base_name("T");
    derive_data_file_names();
    std::snprintf(print_destination, sizeof print_destination, "NUL");
    reset_current_person();
    reset_data_changed_count();
    forget_last_added_person();
    connect_console_output();  // the disk guard's messages reach the screen
    ScratchDirectory::put("T.NAM", kNames);
    ScratchDirectory::put("T.ADR", kJohnLine + kMaryLine);
  }
  // These globals outlive a test, so the failure counter, the free-disk override, the name cache
  // and the configuration are put back before the next one.
  void TearDown() override {
    close_output_device();
    set_console_backend(nullptr);  // the idle backend; ours is deleted
    dos_fail_write_after(0);
    ::unsetenv("KINFOLIO_FREE_DISK");
    release_name_cache();
    reset_configuration();
  }

  // The keyboard is installed before the editor runs, and the script must end with ESC or
  // run_address_editor would keep editing; the keyboard keeps a screenshot per key read, for the
  // tests to look at.
  TestKeyboard& edit(const std::string& keys) {
    TestKeyboard& keyboard = install_keyboard(keys);
    run_address_editor();
    return keyboard;
  }

  ScratchDirectory scratch_;
};

TEST_F(AddressEditorTest, WindowShowsTheLoadedRecord) {
  TestKeyboard& keys = edit("\"1\" ENTER ESC");
  // Shot 2 is taken after "1" and ENTER, when person 1 is loaded and the cursor is back on NAME.
  const ScreenShot& shot = keys.shot(2);
  const char* const expected[] = {
      "   █▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█",
      "   █  NAME John SMITH____________________   NUMBER 1____                    █",
      "   █                                                                        █",
      "   █ LABEL John Smith____________________    PHONE 555-1111________________ █",
      "   █       1 Oak St______________________          555-2222________________ █",
      "   █       Springfield___________________                                   █",
      "   █       SP1 2AB_______________________                                   █",
      "   █                                                                        █",
      "   █  MEMO Church elder____________________________________________________ █",
      "   █▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█",
  };
  for (int row = 7; row <= 16; ++row) EXPECT_EQ(trimmed(shot.row(row)), expected[row - 7]);
  // Frame and captions, finished fields and the field under edit each have their own colour; 0x74
  // on NAME shows where the cursor stands.
  EXPECT_EQ(shot.attribute(4, 7), 0x1Fu);   // frame
  EXPECT_EQ(shot.attribute(7, 8), 0x1Fu);   // NAME
  EXPECT_EQ(shot.attribute(12, 10), 0x47u);  // a finished field
  EXPECT_EQ(shot.attribute(75, 15), 0x47u);  // the memo's last cell
  EXPECT_EQ(shot.attribute(12, 8), 0x74u);   // the field being edited
  const std::string& bar = shot.row(25);
  for (const char* label : {"NAMES", "SEARCH", "LABEL", "SAVE"}) {
    EXPECT_NE(bar.find(label), std::string::npos) << label;
  }
  EXPECT_TRUE(keys.all_keys_used());
}

// Person 3 has no line, so loading puts the cursor on the home phone (column 52, row 10) and
// copies the name into LABEL after the changed-test copy; that difference alone makes F8 append,
// counted once.
TEST_F(AddressEditorTest, PersonWithoutAddressGetsTheNameAsLabelAndF8Appends) {
  TestKeyboard& keys = edit("\"Peter BROWN\" ENTER \"555-7777\" F8 ESC");
  const ScreenShot& at_phone = keys.shot(12);  // after the name and ENTER
  EXPECT_EQ(at_phone.cursor_column, 52);
  EXPECT_EQ(at_phone.cursor_row, 10);
  EXPECT_NE(at_phone.row(10).find("LABEL Peter BROWN___"), std::string::npos);
  EXPECT_EQ(ScratchDirectory::get("T.ADR"),
            kJohnLine + kMaryLine + "3|Peter BROWN||||555-7777||\r\n");
  EXPECT_EQ(data_changed_count, 1);
  EXPECT_FALSE(ScratchDirectory::exists("ADDRBOOK.TMP"));
  EXPECT_TRUE(keys.all_keys_used());
}

// The offered person gets number 4 and is remembered as the last added one, so the editor treats
// him as new without reading T.ADR; both the name file and the address file grow by one line.
TEST_F(AddressEditorTest, PersonAddedInTheEditorStartsWithoutAddress) {
  // A name nobody has is offered as a new person; any key but ESC adds him.
  TestKeyboard& keys = edit("\"Zed NEWMAN\" ENTER \"y\" \"555-4444\" F8 ESC");
  EXPECT_EQ(ScratchDirectory::get("T.NAM"), std::string(kNames) + "Zed NEWMAN|4||\r\n");
  const ScreenShot& at_phone = keys.shot(12);  // after the offer's key
  EXPECT_EQ(at_phone.cursor_column, 52);
  EXPECT_EQ(at_phone.cursor_row, 10);
  EXPECT_NE(at_phone.row(8).find("NUMBER 4___"), std::string::npos);
  EXPECT_NE(at_phone.row(10).find("LABEL Zed NEWMAN___"), std::string::npos);
  EXPECT_EQ(ScratchDirectory::get("T.ADR"), kJohnLine + kMaryLine + "4|Zed NEWMAN||||555-4444||\r\n");
  EXPECT_EQ(data_changed_count, 2) << "one for the person, one for the address";
  EXPECT_TRUE(keys.all_keys_used());
}

TEST_F(AddressEditorTest, ChangedPhoneMovesTheLineToTheEnd) {
  // From NAME, three ENTERs pass NUMBER and LABEL to the home phone; the saved line leaves its
  // place and goes to the end.
  edit("\"1\" ENTER ENTER ENTER ENTER \"555-0000\" F8 ESC");
  EXPECT_EQ(ScratchDirectory::get("T.ADR"),
            kMaryLine + "1|John Smith|1 Oak St|Springfield|SP1 2AB|555-0000|555-2222|Church elder\r\n");
  EXPECT_EQ(data_changed_count, 1);
  EXPECT_FALSE(ScratchDirectory::exists("ADDRBOOK.TMP"));
}

// The first case saves nothing because the fields equal the loaded copy; in the second, the first
// F8 resets that copy, so the second F8 finds no difference and the count stays 1.
TEST_F(AddressEditorTest, NothingChangedWritesNothing) {
  // A second F8 after a save has nothing new to write either.
  struct Case {
    const char* keys;
    std::string file;
    int changes;
  };
  const Case cases[] = {
      {"\"1\" ENTER F8 ESC", kJohnLine + kMaryLine, 0},
      {"\"1\" ENTER ENTER ENTER ENTER \"9\" F8 F8 ESC",
       kMaryLine + "1|John Smith|1 Oak St|Springfield|SP1 2AB|9|555-2222|Church elder\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScratchDirectory::put("T.ADR", kJohnLine + kMaryLine);
    reset_data_changed_count();
    reset_current_person();
    TestKeyboard& keys = edit(c.keys);
    EXPECT_EQ(ScratchDirectory::get("T.ADR"), c.file);
    EXPECT_EQ(data_changed_count, c.changes);
    EXPECT_TRUE(keys.all_keys_used());
  }
}

TEST_F(AddressEditorTest, PgUpStopsAtPersonOneAndPgDnStepsUp) {
  // Shot 3 follows PGUP at person 1, which does not step below 1; shot 4 is person 2; the third
  // PGDN reaches 4, a number nobody has.
  TestKeyboard& keys = edit("\"1\" ENTER PGUP PGDN PGDN PGDN ESC");
  const ScreenShot& after_pgup = keys.shot(3);
  EXPECT_NE(after_pgup.row(8).find("NAME John SMITH"), std::string::npos);
  EXPECT_NE(after_pgup.row(8).find("NUMBER 1___"), std::string::npos);
  const ScreenShot& person_two = keys.shot(4);
  EXPECT_NE(person_two.row(8).find("NAME Mary JONES"), std::string::npos);
  EXPECT_NE(person_two.row(11).find("2 Elm Rd"), std::string::npos);
  // Past the highest person: a number nobody has, empty fields.
  const ScreenShot& past_the_end = keys.shot(6);
  EXPECT_NE(past_the_end.row(8).find("NAME ______________________________"), std::string::npos);
  EXPECT_NE(past_the_end.row(10).find("LABEL ______________________________"), std::string::npos);
  EXPECT_EQ(ScratchDirectory::get("T.ADR"), kJohnLine + kMaryLine);
}

// PGDN from person 3 should reach 4, yet the number field is empty; the save refuses with a bell,
// writes nothing and leaves no temporary file.
TEST_F(AddressEditorTest, RecordWithoutPersonNumberIsNeverSaved) {
  // Past the highest person the number is emptied; what is typed there
  // would belong to nobody, so F8 writes no line without a number.
  TestKeyboard& keys = edit("\"3\" ENTER PGDN \"555-0000\" F8 ESC");
  EXPECT_NE(keys.shot(3).row(8).find("NUMBER _____"), std::string::npos);
  EXPECT_EQ(ScratchDirectory::get("T.ADR"), kJohnLine + kMaryLine);
  EXPECT_FALSE(ScratchDirectory::exists("ADDRBOOK.TMP"));
  EXPECT_TRUE(keys.all_keys_used());
}

TEST_F(AddressEditorTest, LongMemoIsWrittenWholeAndReloadedAs55) {
  std::string memo(64, 'm');
  // Digits at positions 55 to 63 make the cut visible: 55 m's survive loading and the nine digits
  // are dropped.
  memo.replace(55, 9, "123456789");  // the last nine are cut on loading
  edit("\"3\" ENTER ENTER ENTER ENTER ENTER ENTER \"" + memo + "\" F8 ESC");
  EXPECT_EQ(ScratchDirectory::get("T.ADR"),
            kJohnLine + kMaryLine + "3|Peter BROWN||||||" + memo + "\r\n");

  reset_current_person();
  // The first F8 finds the reloaded 55 characters equal to the copy and writes nothing; only the
  // phone change makes the second F8 write the line with the memo as shown.
  TestKeyboard& keys = edit("\"3\" ENTER F8 ENTER ENTER ENTER \"9\" F8 ESC");
  EXPECT_NE(keys.shot(2).row(15).find(std::string(55, 'm') + std::string(9, '_')),
            std::string::npos);
  // Saved again, the memo keeps the 55 characters that were shown.
  EXPECT_EQ(ScratchDirectory::get("T.ADR"),
            kJohnLine + kMaryLine + "3|Peter BROWN||||9||" + std::string(55, 'm') + "\r\n");
}

// Both lines carry number 1; the loader stops at the first, and the save drops only the first
// match, so the second stays where it was.
TEST_F(AddressEditorTest, TwoLinesWithOneNumberShowTheFirstAndReplaceOnlyIt) {
  ScratchDirectory::put("T.ADR", "1|First|||||\r\n" + kMaryLine + "1|Second|||||\r\n");
  TestKeyboard& keys = edit("\"1\" ENTER ENTER ENTER ENTER \"555\" F8 ESC");
  EXPECT_NE(keys.shot(2).row(10).find("LABEL First___"), std::string::npos);
  // The second line is another record: it stays.
  EXPECT_EQ(ScratchDirectory::get("T.ADR"), kMaryLine + "1|Second|||||\r\n1|First||||555||\r\n");
}

// Text written under the window must be back on row 8 after ESC, and the current person returns to
// the one held on entry, empty here after the reset.
TEST_F(AddressEditorTest, EscDropsTheEditsAndGivesBackThePersonAndScreen) {
  goto_xy(1, 8);
  console_write("under the window");
  std::string row_before = screen_row_text(8);
  TestKeyboard& keys = edit("\"1\" ENTER ENTER ENTER ENTER \"555-0000\" ESC");
  EXPECT_EQ(ScratchDirectory::get("T.ADR"), kJohnLine + kMaryLine);
  EXPECT_EQ(data_changed_count, 0);
  EXPECT_STREQ(current_person_name, "");
  EXPECT_STREQ(current_person_number, "");
  EXPECT_EQ(screen_row_text(8), row_before);
  EXPECT_TRUE(keys.all_keys_used());
}

// The name list opens at person 1, DOWN moves to person 2 and F10 picks him; the editor then loads
// his record and shows its own key bar again.
TEST_F(AddressEditorTest, F2PicksAPersonFromTheNameList) {
  // The list opens at person 1; Down moves to the next row, F10 selects.
  TestKeyboard& keys = edit("\"1\" ENTER F2 DOWN F10 ESC");
  const ScreenShot& back = keys.shot(keys.shots.size() - 1);
  EXPECT_NE(back.row(8).find("NAME Mary JONES"), std::string::npos);
  EXPECT_NE(back.row(8).find("NUMBER 2___"), std::string::npos);
  EXPECT_NE(back.row(10).find("LABEL Mary Jones"), std::string::npos);
  EXPECT_NE(back.row(25).find("NAMES"), std::string::npos) << "the editor's keys again";
  EXPECT_TRUE(keys.all_keys_used());
}

// Shot 3 is the search screen; its ESC returns to the editor, whose next shot shows person 1 with
// the search gone.
TEST_F(AddressEditorTest, F3SearchesAndComesBackToTheEditor) {
  TestKeyboard& keys = edit("\"1\" ENTER F3 ESC ESC");
  EXPECT_TRUE(keys.shot(3).shows("SEARCH DATA FILES FOR MATCHING INFORMATION"));
  EXPECT_NE(keys.shot(4).row(8).find("NAME John SMITH"), std::string::npos);
  EXPECT_FALSE(keys.shot(4).shows("SEARCH DATA FILES"));
  EXPECT_TRUE(keys.all_keys_used());
}

// The label goes to a file destination; closing the device before reading it makes sure everything
// written has reached the file. F4 then saves only if something changed, and nothing did.
TEST_F(AddressEditorTest, F4PrintsTheLabelOnTheOutputDevice) {
  std::snprintf(print_destination, sizeof print_destination, "LABEL.TXT");
  std::snprintf(printer_adds_newlines, sizeof printer_adds_newlines, "Y");
  edit("\"1\" ENTER F4 ESC");
  close_output_device();
  EXPECT_EQ(ScratchDirectory::get("LABEL.TXT"), "John Smith\n1 Oak St\nSpringfield\nSP1 2AB\n\n\n");
  EXPECT_EQ(ScratchDirectory::get("T.ADR"), kJohnLine + kMaryLine) << "nothing changed";
}

// Without a file the loader finds no line, so the person counts as existing; the label taken from
// the name still differs from the copy, and the save creates the file.
TEST_F(AddressEditorTest, MissingAddressFileIsCreatedByTheFirstSave) {
  std::remove("T.ADR");
  edit("\"2\" ENTER F8 ESC");
  EXPECT_EQ(ScratchDirectory::get("T.ADR"), "2|Mary JONES||||||\r\n");
}

// For each n the file starts afresh; the ENTER after F8 answers the alert when the save fails.
TEST_F(AddressEditorTest, FailedSaveLeavesTheAddressFileAsItWas) {
  const std::string before = kJohnLine + kMaryLine;
  const std::string after =
      kMaryLine + "1|John Smith|1 Oak St|Springfield|SP1 2AB|555-0000|555-2222|Church elder\r\n";
  // The n-th I/O operation from the start of the save fails (the create of
  // ADDRBOOK.TMP, its writes, sync, the tree's history keeping the old file,
  // and the rename); whatever n, the file holds either all of the old or
  // all of the new contents.
  bool saw_failure = false;
  bool saw_success = false;
  // The loop stops at the first n large enough for the whole save to succeed; 20 only bounds the
  // search.
  for (int n = 1; n <= 20 && !saw_success; ++n) {
    SCOPED_TRACE(n);
    ScratchDirectory::put("T.ADR", before);
    reset_current_person();
    TestKeyboard& keys = install_keyboard("\"1\" ENTER ENTER ENTER ENTER \"555-0000\" F8 ENTER ESC");
    // Nothing is written before F8, so the count starts with the save.
    dos_fail_write_after(n);
    run_address_editor();
    dos_fail_write_after(0);
    std::string now = ScratchDirectory::get("T.ADR");
    EXPECT_TRUE(now == before || now == after) << now;
    EXPECT_FALSE(ScratchDirectory::exists("ADDRBOOK.TMP"));
    if (now == before) {
      saw_failure = true;
      EXPECT_TRUE(keys.shows_any("CANNOT WRITE:"));
    }
    if (now == after) saw_success = true;
  }
  EXPECT_TRUE(saw_failure);
  EXPECT_TRUE(saw_success);
}

TEST_F(AddressEditorTest, NoDiskRoomSavesNothingAndSaysWhy) {
  ::setenv("KINFOLIO_FREE_DISK", "0", 1);
  TestKeyboard& keys = edit("\"1\" ENTER ENTER ENTER ENTER \"555-0000\" F8 ENTER ESC");
  EXPECT_EQ(ScratchDirectory::get("T.ADR"), kJohnLine + kMaryLine);
  EXPECT_FALSE(ScratchDirectory::exists("ADDRBOOK.TMP"));
  // The guard's refusal, in the alert box over the editor.
  EXPECT_TRUE(keys.shows_any("ADDRESS NOT SAVED:"));
  EXPECT_TRUE(keys.shows_any("NO ROOM FOR A TEMPORARY FILE"));
  EXPECT_TRUE(keys.all_keys_used());
}

// A directory under the temporary name makes the create itself fail, which must be reported as a
// write failure, not as a lack of room.
TEST_F(AddressEditorTest, TemporaryFileThatCannotBeCreatedIsNamedNotCalledNoRoom) {
  // A directory where ADDRBOOK.TMP would go: the file cannot be created.
  std::filesystem::create_directory("ADDRBOOK.TMP");
  TestKeyboard& keys = edit("\"1\" ENTER ENTER ENTER ENTER \"555-0000\" F8 ENTER ESC");
  EXPECT_EQ(ScratchDirectory::get("T.ADR"), kJohnLine + kMaryLine);
  EXPECT_TRUE(keys.shows_any("CANNOT WRITE:"));
  EXPECT_FALSE(keys.shows_any("NO ROOM"));
  // No pause prompt may appear, so ENTER answers the alert and ESC leaves the editor with no key
  // left over.
  EXPECT_FALSE(keys.shows_any("Press <ENTER> to continue"));
  EXPECT_TRUE(keys.all_keys_used());
}

}  // namespace
