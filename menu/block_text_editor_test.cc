// The text window and the block file behind it: a person's blocks read as
// one text, edited, refused keys, saved as one block where the first stood,
// emptied, and left without saving.
#include "menu/block_text_editor.h"

#include "menu/block_text.h"
#include "menu/family_test_support.h"

namespace {

class BlockTextTest : public FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    put_dos("SAMPLE10.BIO", kBiography);
  }
  void edit(const std::string& script) {
    keys(script);
    run_block_text_editor("BIOGRAPHY", "SAMPLE10.BIO", "BIOGRAPH.TMP", "1", "John SMITH");
    EXPECT_TRUE(keys_->all_keys_used());
  }
  static inline const std::string kBiography =
      "\n|1\nBorn on a farm.\nMoved to town.\n|\n"
      "\n|2\nMary's text.\n|\n"
      "\n|1\nDied at home.\n|\n";
};

TEST_F(BlockTextTest, ReadsAllBlocksOfThePersonAndCutsLongLines) {
  EXPECT_EQ(read_person_text("SAMPLE10.BIO", "1"),
            (std::vector<std::string>{"Born on a farm.", "Moved to town.", "Died at home."}));
  put_dos("SAMPLE10.REF", "\n|3\n" + std::string(100, 'a') + "\n|\n");
  EXPECT_EQ(read_person_text("SAMPLE10.REF", "3"),
            (std::vector<std::string>{std::string(78, 'a'), std::string(22, 'a')}));
  EXPECT_TRUE(read_person_text("SAMPLE10.XYZ", "1").empty());
}

TEST_F(BlockTextTest, EditInTheMiddleRefuseBarSaveAndReadBack) {
  // Line 2, after "Moved ": insert "back " (Ins), "|" refused with the bell,
  // a control key refused too; Enter splits line 3 after "Died"; F8 saves.
  edit("DOWN HOME RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT INS \"back |\" CTRL-S "
       "DOWN HOME RIGHT RIGHT RIGHT RIGHT ENTER F8 ESC");
  EXPECT_EQ(keys_->bells, 2);
  EXPECT_FALSE(shown("Save changes?"));
  EXPECT_EQ(read_person_text("SAMPLE10.BIO", "1"),
            (std::vector<std::string>{"Born on a farm.", "Moved back to town.", "Died", " at home."}));
  // One block where the first stood; Mary's block and the rest as they were.
  EXPECT_EQ(lines_of("SAMPLE10.BIO"),
            "\n|1\nBorn on a farm.\nMoved back to town.\nDied\n at home.\n|\n\n|2\nMary's text.\n|\n\n\n");
  EXPECT_FALSE(on_disk("BIOGRAPH.TMP"));
}

TEST_F(BlockTextTest, KeptLinesOfAGedcomImportSurviveAnEditedNote) {
  // Kept lines are never wider than the window, so editing the notes
  // around them leaves each of them whole.
  const std::string kept = "_=BIRT PLAC:Brookline, , Norfolk County, Massachusetts, United States of Ameri\n"
                           "_+ca\n_@BIRT\n_2 SOUR @S1@\n_3 PAGE " + std::string(70, 'p') + "\n";
  ASSERT_EQ(kept.find('\n'), 78u);
  put_dos("SAMPLE10.REF", "\n|1\nA note.\n" + kept + "|\n");
  keys("END \" more\" F8 ESC");
  run_block_text_editor("REFERENCES", "SAMPLE10.REF", "REFERENC.TMP", "1", "John SMITH");
  EXPECT_EQ(lines_of("SAMPLE10.REF"), "\n|1\nA note. more\n" + kept + "|\n");
}

TEST_F(BlockTextTest, LongLinesWrapAndNothingTypedIsLost) {
  // 90 characters typed at the end of the last line, words of five letters:
  // the word that passes the 78th column moves to a new line with the rest.
  std::string words;
  while (words.size() < 90) words += "word" + std::to_string(words.size() / 6 % 10) + " ";
  words.resize(90);
  const std::string first = words.substr(0, 78);  // ends with a blank
  ASSERT_EQ(first.back(), ' ');
  struct Case {
    const char* what;
    std::string keys;
    std::vector<std::string> lines;  // of person 1 afterwards
  };
  const Case cases[] = {
      {"words after a line", "CTRL-END END ENTER \"" + words + "\" F8 ESC",
       {"Born on a farm.", "Moved to town.", "Died at home.", first, words.substr(78)}},
      // A blank typed after a full line: the line's last word moves with it.
      {"a blank after a full line",
       "CTRL-END END ENTER \"" + first.substr(0, 77) + "Q abc\" F8 ESC",
       {"Born on a farm.", "Moved to town.", "Died at home.", first.substr(0, 72),
        first.substr(72, 5) + "Q abc"}},
      // A word longer than a line breaks at the 78th character; typing goes
      // on in the new line.
      {"a long word", "CTRL-END END ENTER \"" + std::string(90, 'x') + "\" F8 ESC",
       {"Born on a farm.", "Moved to town.", "Died at home.", std::string(78, 'x'),
        std::string(12, 'x')}},
      // Typed in the middle of a full line (insert mode): the line's last
      // word moves to a new line below, and the cursor stays where it typed.
      {"inserted in a full line",
       "CTRL-END END ENTER \"" + first + "\" UP HOME INS \"Was \" DOWN HOME \"Z\" F8 ESC",
       {"Born on a farm.", "Moved to town.", "Was Died at home.",
        "Z" + first.substr(0, 72), first.substr(72)}},
  };
  for (const Case& c : cases) {
    put_dos("SAMPLE10.BIO", kBiography);
    edit(c.keys);
    EXPECT_EQ(keys_->bells, 0) << c.what;
    EXPECT_EQ(read_person_text("SAMPLE10.BIO", "1"), c.lines) << c.what;
  }
}

TEST_F(BlockTextTest, BackspaceAndDelJoinLines) {
  // Backspace at the start of line 2 joins it to line 1; Del at the end of
  // the joined line joins line 3.
  edit("DOWN HOME BKSP END DEL F8 ESC");
  EXPECT_EQ(read_person_text("SAMPLE10.BIO", "1"),
            (std::vector<std::string>{"Born on a farm.Moved to town.Died at home."}));
}

TEST_F(BlockTextTest, EmptiedTextRemovesTheBlocksAndNewTextIsAppended) {
  // Three lines deleted to nothing: Del empties each, Backspace joins.
  std::string wipe = "INS";
  for (int i = 0; i < 50; ++i) wipe += " DEL";
  edit(wipe + " F8 ESC");
  EXPECT_TRUE(read_person_text("SAMPLE10.BIO", "1").empty());
  EXPECT_EQ(read_person_text("SAMPLE10.BIO", "2"), std::vector<std::string>{"Mary's text."});
  EXPECT_TRUE(shown("BIOGRAPHY EMPTIED:"));
  EXPECT_TRUE(shown("1 John SMITH"));
  EXPECT_TRUE(shown("UNDO CHANGES (MAIN MENU 7) BRINGS IT BACK"));

  keys("\"Son of John.\" F8 ESC");
  run_block_text_editor("BIOGRAPHY", "SAMPLE10.BIO", "BIOGRAPH.TMP", "3", "Peter SMITH");
  const std::string appended = "\n|3\nSon of John.\n|\n";
  const std::string text = lines_of("SAMPLE10.BIO");
  ASSERT_GE(text.size(), appended.size());
  EXPECT_EQ(text.substr(text.size() - appended.size()), appended);
}

TEST_F(BlockTextTest, EscAsksAndNoLeavesTheFileAsItWas) {
  const std::string before = get("SAMPLE10.BIO");
  edit("\"X\" ESC \"N\" ENTER");
  EXPECT_TRUE(shown("Save changes?"));
  EXPECT_EQ(get("SAMPLE10.BIO"), before);
  edit("\"X\" ESC \"Y\" ENTER");
  EXPECT_EQ(read_person_text("SAMPLE10.BIO", "1")[0], "Xorn on a farm.");
}

// Saving one person's text copies every other block byte for byte, an
// opening line with a number too long for the field and one with a control
// byte after the number included.
TEST_F(BlockTextTest, OtherBlocksKeepEveryByte) {
  const std::string others = "\n|123456\nSix digits.\n|\n\n|12\x01\nTwelve.\n|\n";
  put_dos("SAMPLE10.BIO", "\n|1\nOld.\n|\n" + others);
  edit("INS \"Hello\" F8 ESC");
  EXPECT_EQ(lines_of("SAMPLE10.BIO"), "\n|1\nHelloOld.\n|\n" + others);
}

}  // namespace
