// The label file ADDRBOOK.TMP, in a scratch directory.
#include "addrbook/labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "addrbook/label_test_support.h"

namespace {

// Every SetUp writes a fresh name list (.NAM) and address file (.ADR) for SAMPLE10, so a test that
// deletes or overwrites one of them leaves the next test unaffected.
class LabelFileTest : public PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    // Fields are name, number, birth date and flag; persons 1, 3 and 7 carry flag x, and Mary's
    // flag is empty.
    put("SAMPLE10.NAM",
        "John SMITH|1|1 JAN 1900|x\r\n"
        "Mary (Polly) JONES|2||\r\n"
        "Ann LEE|3||x\r\n"
        "Seven SEVEN|7||x\r\n");
    // Mary's record has no memo field, and Seven's number is written 07. Ann's memo is sixty
    // characters long, and the label file keeps fifty-five of them, so her line in kFullEverybody
    // ends at "kee".
    put("SAMPLE10.ADR",
        "1|John Smith|12 Oak St|Springfield|SP1 2AB|555-1234||Church elder\r\n"
        "2|Mary (Polly) Jones|3 Elm Rd|Boston|02101||\r\n"
        "07|Seven Padded|7 Ave|Seventown|77777|||\r\n"
        "3|Ann Lee, Jr.|1 Long Lane|Leeds|LS1|1|2|"
        "A memo of sixty characters, five more than the book keeps!!!\r\n"
        "9|Missing Person|9 Gone Rd|Nowhere|00000|||left out of subgroups\r\n");
  }
};

// The label file of the fixture tree in its four forms.
const std::string kFullEverybody =
    "SMITH, John|1|John Smith|12 Oak St|Springfield|SP1 2AB|555-1234||Church elder\r\n"
    "JONES, Mary Polly|2|Mary (Polly) Jones|3 Elm Rd|Boston|02101|||\r\n"
    "PADDED, Seven|07|Seven Padded|7 Ave|Seventown|77777|||\r\n"
    "LEE, Ann, Jr.|3|Ann Lee, Jr.|1 Long Lane|Leeds|LS1|1|2|"
    "A memo of sixty characters, five more than the book kee\r\n"
    "PERSON, Missing|9|Missing Person|9 Gone Rd|Nowhere|00000|||left out of subgroups\r\n";
// The zip is put straight in front of the key with no separator, so SP1 2AB and SMITH, John make
// SP1 2ABSMITH, John.
const std::string kZipEverybody =
    "SP1 2ABSMITH, John|1|John Smith|12 Oak St|Springfield|SP1 2AB\r\n"
    "02101JONES, Mary Polly|2|Mary (Polly) Jones|3 Elm Rd|Boston|02101\r\n"
    "77777PADDED, Seven|07|Seven Padded|7 Ave|Seventown|77777\r\n"
    "LS1LEE, Ann, Jr.|3|Ann Lee, Jr.|1 Long Lane|Leeds|LS1\r\n"
    "00000PERSON, Missing|9|Missing Person|9 Gone Rd|Nowhere|00000\r\n";
// Subgroup x: person 9 is not in the name list and "07" is not person 7.
const std::string kFullSubgroupX =
    "SMITH, John|1|John Smith|12 Oak St|Springfield|SP1 2AB|555-1234||Church elder\r\n"
    "LEE, Ann, Jr.|3|Ann Lee, Jr.|1 Long Lane|Leeds|LS1|1|2|"
    "A memo of sixty characters, five more than the book kee\r\n";
const std::string kZipSubgroupX =
    "SP1 2ABSMITH, John|1|John Smith|12 Oak St|Springfield|SP1 2AB\r\n"
    "LS1LEE, Ann, Jr.|3|Ann Lee, Jr.|1 Long Lane|Leeds|LS1\r\n";

// Lines keep the address file's order, so write_label_file sorts nothing. Keys come from the
// address file's label name, which is why person 7 becomes PADDED, Seven though the name list has
// SEVEN.
TEST_F(LabelFileTest, BothFormsWithAndWithoutSubgroup) {
  struct Case {
    const char* subgroup;
    bool by_zip_code;
    const std::string& expected;
  } cases[] = {
      {"", false, kFullEverybody},
      {"", true, kZipEverybody},
      {"x", false, kFullSubgroupX},
      {"x", true, kZipSubgroupX},
  };
  for (const Case& c : cases) {
    // write_label_file reads the subgroup from this global, so each case sets it first; an empty
    // string selects every record.
    std::strcpy(subgroup_selection, c.subgroup);
    ASSERT_EQ(write_label_file(c.by_zip_code), 0);
    EXPECT_EQ(get("ADDRBOOK.TMP"), c.expected) << c.subgroup << " " << c.by_zip_code;
    // A successful write may leave no ADDRBOOK.NEW next to the finished file.
    EXPECT_FALSE(on_disk("ADDRBOOK.NEW"));
  }
}

// The questions of items 3 and 4 and the label file they leave.
TEST_F(LabelFileTest, Questions) {
  // ENTER alone at the first question takes all labels without asking for a subgroup, and the
  // address-book form never asks about zip codes.
  struct Case {
    const char* what;
    bool address_book;
    const char* script;
    const std::string* expected;  // nullptr: no label file
  } cases[] = {
      {"all labels, not by zip code", false, "ENTER ENTER", &kFullEverybody},
      {"by zip code", false, "ENTER \"y\" ENTER", &kZipEverybody},
      {"an emptied zip answer means by zip code", false, "ENTER DEL ENTER", &kZipEverybody},
      {"subgroup x, typed in lower case", false, "\"n\" ENTER \"x\" ENTER ENTER",
       &kFullSubgroupX},
      {"subgroup x by zip code", false, "\"N\" ENTER ENTER \"Y\" ENTER", &kZipSubgroupX},
      {"an emptied subgroup is everybody", false, "\"N\" ENTER DEL ENTER ENTER",
       &kFullEverybody},
      {"ESC at the first question", false, "ESC", nullptr},
      {"ESC at the subgroup", false, "\"N\" ENTER ESC", nullptr},
      {"ESC at zip code", false, "ENTER ESC", nullptr},
      {"the whole book", true, "ENTER", &kFullEverybody},
      {"the book for subgroup x", true, "\"N\" ENTER ENTER", &kFullSubgroupX},
      {"ESC at the book's subgroup", true, "\"N\" ENTER ESC", nullptr},
  };
  for (const Case& c : cases) {
    // Removed before each case so that an ESC case cannot pass with a file left by the case before
    // it.
    std::filesystem::remove("ADDRBOOK.TMP");
    clear_screen();
    keys(c.script);
    ask_label_questions(c.address_book);
    // No key may be left unread; a question asked or skipped out of turn would leave part of the
    // script behind.
    EXPECT_EQ(script_left(), "") << c.what;
    if (c.expected == nullptr) {
      EXPECT_FALSE(on_disk("ADDRBOOK.TMP")) << c.what;
    } else {
      EXPECT_EQ(get("ADDRBOOK.TMP"), *c.expected) << c.what;
    }
  }
  // The screen of the last full run of item 3's questions.
  clear_screen();
  keys("\"N\" ENTER \"x\" ENTER ENTER");
  ask_label_questions(false);
  const std::vector<std::string> screen = SnapshotBackend::screen_text();
  EXPECT_EQ(screen[0], "Do you wish to print all labels? N");
  // The subgroup answer stays in lower case, while the yes-no answers are typed in upper case.
  EXPECT_EQ(screen[4], "Print only labels for subgroup: x");
  EXPECT_EQ(screen[6], "Do you want labels printed by zip code? N");
  EXPECT_EQ(screen[10], "Creating temporary files...");
}

// The flags hold lower-case x, so X matches no record; the empty label file that results still
// returns 0.
TEST_F(LabelFileTest, SubgroupFlagIsCaseSensitive) {
  std::strcpy(subgroup_selection, "X");
  ASSERT_EQ(write_label_file(false), 0);
  EXPECT_EQ(get("ADDRBOOK.TMP"), "");
}

// An older label file survives a new one that cannot be finished: a failed
// write, or a disk too full for the guard to allow the new file.
TEST_F(LabelFileTest, OlderFileKeptWhenTheNewOneCannotBeFinished) {
  const std::string older = "OLD|1|Old Label|||\r\n";
  // Pass 0 makes a write fail partway through, and pass 1 gives the disk-space guard too little
  // room to open the new file at all.
  for (int disk_full = 0; disk_full <= 1; ++disk_full) {
    put("ADDRBOOK.TMP", older);
    if (disk_full) {
      set_disk_space_for_test(1024, 4096);
    } else {
      dos_fail_write_after(1);
    }
    EXPECT_EQ(write_label_file(false), -1) << disk_full;
    // Both hooks are reset before the checks, so get() and the next pass work on an ordinary disk.
    dos_fail_write_after(0);
    clear_disk_space_for_test();
    EXPECT_EQ(get("ADDRBOOK.TMP"), older) << disk_full;
    EXPECT_FALSE(on_disk("ADDRBOOK.NEW")) << disk_full;
  }
}

// The zip form gives up too, before ADDRBOOK.TMP is touched.
TEST_F(LabelFileTest, MissingAddressFileWritesNothing) {
  std::filesystem::remove("SAMPLE10.ADR");
  put("ADDRBOOK.TMP", "OLD\r\n");
  EXPECT_EQ(write_label_file(true), -1);
  EXPECT_EQ(get("ADDRBOOK.TMP"), "OLD\r\n");
  EXPECT_FALSE(on_disk("ADDRBOOK.NEW"));
}

// The nickname loses its parentheses, the suffix moves after the given names, and the byte \x81
// comes through as it was.
TEST_F(LabelFileTest, KeyWriterWritesTheKeyBytes) {
  DosFile* file = dos_open("KEY.TXT", "wb");
  ASSERT_NE(file, nullptr);
  write_surname_first_key(file, "Mary (Polly) M\x81ller, Sr.");
  ASSERT_EQ(dos_close(file), 0);
  EXPECT_EQ(get("KEY.TXT"), "M\x81LLER, Mary Polly, Sr.");
}

// The second phase: two test labels (Y, then Y to "another", then N), then
// every line of the sorted file as a six-line label, CR LF for a printer
// that needs them, and no page breaks.
TEST_F(LabelFileTest, LabelsOnPaperWithTestLabels) {
  put("ADDRBOOK.TMP", fixture("labels.tmp"));
  print_to_file("LABELS.OUT", "0", "N");
  // Five keys: each quoted letter counts as one key, like ENTER, and the double spaces only
  // separate keys.
  keys("\"Y\" ENTER  \"Y\" ENTER  ENTER");
  print_multiple_labels();
  EXPECT_EQ(printout("LABELS.OUT"), fixture("labels_expected.txt"));
  EXPECT_EQ(keys_taken(), 5u);
  // The progress line of the last label, overwritten in place.
  EXPECT_GE(find_row(SnapshotBackend::screen_text(),
                     "        5"),
            0);
}

// Full records (nine fields) print the same four label lines.
TEST_F(LabelFileTest, LabelsFromFullRecords) {
  ASSERT_EQ(write_label_file(false), 0);
  // The label file comes from write_label_file, so five unsorted nine-field lines reach the second
  // phase.
  print_to_file("LABELS.OUT", "2", "Y");
  keys("ENTER");
  print_multiple_labels();
  std::string out = printout("LABELS.OUT");
  // This printout starts with five escape bytes before the first label, and its lines end in a
  // bare line feed.
  ASSERT_EQ(out.substr(0, 5), "\x1b(10U");
  const std::string first = "John Smith\n12 Oak St\nSpringfield\nSP1 2AB\n\n\n";
  EXPECT_EQ(out.substr(5, first.size()), first);
  // Five records of six lines each make thirty line feeds, so no label was skipped or doubled.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5 * 6);
  EXPECT_EQ(out.find('\f'), std::string::npos);
}

TEST_F(LabelFileTest, ThreeLabelsAScreen) {
  // Four labels are one more than fit on a screen, so the pause comes once, after the third label.
  put("ADDRBOOK.TMP", "A, a|1|Label One|S1|C1|Z1\r\nB, b|2|Label Two|S2|C2|Z2\r\n"
                      "C, c|3|Label Three|S3|C3|Z3\r\nD, d|4|Label Four|S4|C4|Z4\r\n");
  print_to_screen();
  keys("ENTER ENTER");  // no test label; the pause after three labels
  print_multiple_labels();
  ASSERT_EQ(keys_taken(), 2u);
  // The second key is read at that pause, and screens()[1] is checked as the screen at that
  // moment.
  const std::vector<std::string>& first = screens()[1];
  int top = find_row(first, "Label One");
  ASSERT_GE(top, 0);
  const std::vector<std::string> labels = {"Label One", "S1", "C1", "Z1", "", "",
                                           "Label Two", "S2", "C2", "Z2", "", "",
                                           "Label Three", "S3", "C3", "Z3", "", ""};
  // Each label takes six rows in a row: its four lines, then two empty ones.
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(first[top + i], labels[i]) << i;
  EXPECT_GE(find_row(first, "        Press <ENTER> to continue _"), 0);
  EXPECT_EQ(find_row(first, "Label Four"), -1);
  // The fourth label on a cleared screen, with no pause after it.
  const std::vector<std::string> last = SnapshotBackend::screen_text();
  EXPECT_EQ(last[0], "Label Four");
  EXPECT_EQ(find_row(last, "Label One"), -1);
}

// When ESC answers the first question, not even a test label is written.
TEST_F(LabelFileTest, EscapeAtTheTestLabelQuestionPrintsNothing) {
  put("ADDRBOOK.TMP", fixture("labels.tmp"));
  print_to_file("LABELS.OUT", "0", "Y");
  keys("ESC");
  print_multiple_labels();
  EXPECT_EQ(printout("LABELS.OUT"), "");
}

// ESC while printing asks "QUIT PRINTING?": N goes on, Y stops at once.
TEST_F(LabelFileTest, QuitPrintingAsked) {
  // ENTER declines the test label, and ESC comes while printing; N lets all three labels through,
  // and Y stops before even the first reaches the file.
  struct Case {
    const char* script;
    size_t labels;
  } cases[] = {
      {"ENTER ~ESC ENTER", 3},
      {"ENTER ~ESC \"Y\" ENTER", 0},
  };
  for (const Case& c : cases) {
    put("ADDRBOOK.TMP", fixture("labels.tmp"));
    // Cleared for each case so that one case's Y cannot stop the next case.
    clear_quit_printing();
    print_to_file("LABELS.OUT", "0", "Y");
    keys(c.script);
    print_multiple_labels();
    std::string out = printout("LABELS.OUT");
    EXPECT_EQ(static_cast<size_t>(std::count(out.begin(), out.end(), '\n')), c.labels * 6)
        << c.script;
  }
}

// Without ADDRBOOK.TMP the error is shown and one ENTER is awaited; no test-label question is
// asked.
TEST_F(LabelFileTest, SecondPhaseWithoutFile) {
  print_to_file("LABELS.OUT", "0", "Y");
  keys("ENTER");  // the pause
  print_multiple_labels();
  ASSERT_EQ(keys_taken(), 1u);
  EXPECT_GE(find_row(screens()[0], "Cannot open 'ADDRBOOK.TMP'"), 0);
}

// Single labels: the person prompt's ways of choosing a person, each run to
// the end of the prompt loop, with what reached the printout.
TEST_F(LabelFileTest, IndividualLabels) {
  // The expected labels take their four lines from the address file, not from the name list.
  const std::string smith = "John Smith\n12 Oak St\nSpringfield\nSP1 2AB\n\n\n";
  const std::string jones = "Mary (Polly) Jones\n3 Elm Rd\nBoston\n02101\n\n\n";
  // A number typed at the name costs one extra pass: the prompt returns with the name filled in,
  // and two more ENTERs go through name and number before the label prints. The prompt comes back
  // after every label, so most scripts end in ESC.
  struct Case {
    const char* what;
    const char* script;
    std::string printed;
  } cases[] = {
      {"a number fills in the name", "\"1\" ENTER ENTER ENTER ESC", smith},
      {"the person is kept for the next label", "\"1\" ENTER ENTER ENTER ENTER ENTER ESC",
       smith + smith},
      {"the name and ENTER", "\"John SMITH\" ENTER ENTER ESC", smith},
      {"PgDn steps to the next number", "\"1\" ENTER ENTER ENTER PGDN ENTER ENTER ESC",
       smith + jones},
      {"PgUp stops at 1", "\"1\" ENTER PGUP ENTER ENTER ESC", smith},
      {"words after ?", "\"?mary jo\" ENTER ENTER ENTER ESC", jones},
      {"another name empties the number",
       "\"1\" ENTER ENTER ENTER \"Mary (Polly) JONES\" ENTER ENTER", smith},
      {"numbers compare as text: 07 is not 7", "\"7\" ENTER ENTER ENTER ESC", ""},
      {"a name nobody has", "\"Nobody\" ENTER ENTER", ""},
      {"an empty name leaves", "ENTER", ""},
      {"ESC at the number leaves", "\"John SMITH\" ENTER ESC", ""},
  };
  for (const Case& c : cases) {
    print_to_file("ONE.OUT", "0", "Y");
    keys(c.script);
    print_individual_labels();
    EXPECT_EQ(printout("ONE.OUT"), c.printed) << c.what;
    // A key left over would mean the prompt loop ended earlier than the case expects.
    EXPECT_EQ(script_left(), "") << c.what;
  }
}

TEST_F(LabelFileTest, PersonPromptScreen) {
  print_to_file("ONE.OUT", "0", "Y");
  keys("\"1\" ENTER ENTER ENTER ESC");
  print_individual_labels();
  ASSERT_EQ(keys_taken(), 5u);
  // The pass after the number: the name filled in, the name edited again.
  const std::vector<std::string>& second = screens()[2];
  EXPECT_EQ(second[2], "Print address label for:");
  // The fields are thirty and five characters wide, one less than the 31- and 6-byte buffers: John
  // SMITH's ten characters leave twenty underscores, and 1 leaves four.
  EXPECT_EQ(second[5], "        NAME: John SMITH____________________        NUMBER: 1____");
  // After the label the prompt comes back with the same person.
  const std::vector<std::string>& again = screens()[4];
  // Taken at the ESC after the label; the prompt still holds John SMITH and 1.
  EXPECT_EQ(again[5], "        NAME: John SMITH____________________        NUMBER: 1____");
}

// Six keys, one more than the printer run, because the label on the screen waits for an ENTER.
TEST_F(LabelFileTest, IndividualLabelOnTheScreenPauses) {
  print_to_screen();
  keys("\"1\" ENTER ENTER ENTER ENTER ESC");
  print_individual_labels();
  ASSERT_EQ(keys_taken(), 6u);
  const std::vector<std::string>& paused = screens()[4];
  int top = find_row(paused, "John Smith");
  ASSERT_GE(top, 0);
  EXPECT_EQ(paused[top + 3], "SP1 2AB");
  // The pause line sits one row under the label's six rows.
  EXPECT_EQ(paused[top + 7], "        Press <ENTER> to continue _");
}

// Without the address file nothing prints: the prompt's three ENTERs lead to the CANNOT OPEN alert
// at the fifth key and to the pause at the sixth.
TEST_F(LabelFileTest, IndividualLabelsWithoutAddressFile) {
  std::filesystem::remove("SAMPLE10.ADR");
  print_to_file("ONE.OUT", "0", "Y");
  keys("\"1\" ENTER ENTER ENTER ENTER ENTER");  // prompt, alert, pause
  print_individual_labels();
  ASSERT_EQ(keys_taken(), 6u);
  bool alert_shown = false;
  for (const std::string& row : screens()[4]) {
    if (row.find("CANNOT OPEN:") != std::string::npos) alert_shown = true;
  }
  EXPECT_TRUE(alert_shown);
  EXPECT_GE(find_row(screens()[5], "        Press <ENTER> to continue _"), 0);
  EXPECT_EQ(printout("ONE.OUT"), "");
}

}  // namespace
