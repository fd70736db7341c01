// The question form: passes that show and passes that edit, moving between
// answers, the closing question, and person questions looked up by name,
// number, words and PgUp / PgDn.
#include "shared/console/prompt_form.h"

#include <cstdio>
#include <string>

#include "shared/console/line_editor.h"
#include "shared/console/screen_test_support.h"
#include "shared/data/name_lookup.h"

namespace {

using namespace knf_test;

class PromptFormTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    put("TEST.NAM",
        "John SMITH|12|1900|\r\n"
        "Mary JONES|41|1910|x\r\n"
        "Anne BROWN|42||\r\n");
    set_base_name("TEST");
    derive_data_file_names();
    release_name_cache();
    clear_prompts();
  }
  void TearDown() override {
    release_name_cache();
    ScreenTest::TearDown();
  }

  void slot(int number, const char* label, char* answer, int size, const char* second_label = "",
            char* second_answer = nullptr, int second_size = 0) {
    slots_[number - 1] = {label, answer, size, second_label, second_answer, second_size};
  }
  // Every slot unused.
  void clear_prompts() { slots_.assign(PROMPT_SLOT_COUNT, PromptSlot{"", nullptr, 0, "", nullptr, 0}); }
  int run_form(const char* title) { return run_prompt_form(title, slots_); }

  std::vector<PromptSlot> slots_;

  // The text of `row` in the screen seen at the n-th key.
  std::string row_at_key(size_t n, int row) {
    std::string text = picture(backend().shots.at(n), 1, row, SCREEN_COLUMNS, row);
    text.pop_back();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
};

TEST_F(PromptFormTest, FirstPassOnlyShowsThenEveryAnswerIsEdited) {
  char first[11] = "";
  char second[11] = "";
  slot(1, "FIRST:", first, 11);
  slot(2, "SECOND:", second, 11);
  keys("\"A\" ENTER \"B\" ENTER ENTER");
  EXPECT_EQ(run_form("COMBINE TWO FILES"), 0);
  EXPECT_STREQ(first, "A");
  EXPECT_STREQ(second, "B");
  EXPECT_EQ(backend().keys_left(), 0u);
  // At the first key the whole form has been shown, the question answered Y.
  EXPECT_EQ(row_at_key(0, 2), "COMBINE TWO FILES");
  EXPECT_EQ(row_at_key(0, 4), "FIRST: __________");
  EXPECT_EQ(row_at_key(0, 6), "SECOND: __________");
  EXPECT_EQ(row_at_key(0, 8), "Is the Information correct? Y");
  EXPECT_EQ(screen_cells[3][0].attr, ATTR_PLAIN_COLOUR);  // labels in the plain colour
}

TEST_F(PromptFormTest, TheClosingQuestion) {
  struct Case {
    const char* keys;
    int result;
    const char* answer;
  } cases[] = {
      {"ENTER", 0, "X"},                               // a default in slot 1: asked at once
      {"\"n\" ENTER \"Z\" ENTER ENTER", 0, "Z"},       // N edits the answers again
      {"\"y\" ENTER", 0, "X"},                         // typed in lower case, read as Y
      {"F10", KEY_CODE_F10, "X"},                      // a function key with the answer Y
      {"ESC", KEY_CODE_ESC, "X"},
      {"PGDN", KEY_CODE_PGDN, "X"},
      {"END RIGHT DOWN ENTER", 0, "X"},                // these ask again
      {"HOME \"Q\" ENTER ENTER", 0, "Q"},              // a new pass that edits
      {"UP UP HOME \"W\" ENTER ENTER", 0, "W"},        // slot 1 has nothing before it
  };
  for (const Case& c : cases) {
    char answer[6] = "X";
    clear_prompts();
    slot(1, "NAME:", answer, 6);
    keys(c.keys);
    EXPECT_EQ(run_form(""), c.result) << c.keys;
    EXPECT_STREQ(answer, c.answer) << c.keys;
    EXPECT_FALSE(upper_case_input) << c.keys;
    EXPECT_EQ(backend().keys_left(), 0u) << c.keys;
  }
}

TEST_F(PromptFormTest, UpAndLeftAtTheQuestionGoBackToTheLastSlot) {
  struct Case {
    const char* keys;
    const char* first;
    const char* second;
  } cases[] = {
      {"UP \"q\" ENTER ENTER ENTER", "q", "c"},  // Up lands on the first answer
      {"LEFT \"r\" ENTER ENTER", "b", "r"},      // Left on the second
  };
  for (const Case& c : cases) {
    char one[6] = "a";
    char two[6] = "b";
    char three[6] = "c";
    clear_prompts();
    slot(1, "ONE:", one, 6);
    slot(2, "TWO:", two, 6, "ALSO:", three, 6);
    keys(c.keys);
    EXPECT_EQ(run_form(""), 0) << c.keys;
    EXPECT_STREQ(one, "a") << c.keys;
    EXPECT_STREQ(two, c.first) << c.keys;
    EXPECT_STREQ(three, c.second) << c.keys;
    EXPECT_EQ(backend().keys_left(), 0u) << c.keys;
  }
}

TEST_F(PromptFormTest, ArrowsInsideTheFormMoveBetweenAnswers) {
  char one[6] = "";
  char two[6] = "";
  char three[6] = "";
  slot(1, "ONE:", one, 6);
  slot(2, "TWO:", two, 6, "ALSO:", three, 6);
  // From slot 2's second answer Up goes to slot 1, Down from there to slot
  // 2, Right on to its second answer, Left back to its first, and Down from
  // the last second answer to the question.
  keys("\"a\" ENTER \"b\" ENTER \"c\" UP \"d\" DOWN \"e\" RIGHT LEFT \"f\" ENTER DOWN ENTER");
  EXPECT_EQ(run_form(""), 0);
  EXPECT_STREQ(one, "d");
  EXPECT_STREQ(two, "f");
  EXPECT_STREQ(three, "c");
  EXPECT_EQ(backend().keys_left(), 0u);
}

TEST_F(PromptFormTest, EndInSlotTwoOfFiveGoesStraightToTheQuestion) {
  char answers[5][4] = {"", "", "", "", ""};
  const char* labels[5] = {"A:", "B:", "C:", "D:", "E:"};
  for (int i = 0; i < 5; ++i) slot(i + 1, labels[i], answers[i], 4);
  keys("\"x\" ENTER END ENTER");
  EXPECT_EQ(run_form(""), 0);
  EXPECT_STREQ(answers[0], "x");
  for (int i = 1; i < 5; ++i) EXPECT_STREQ(answers[i], "") << i;
  EXPECT_EQ(backend().keys_left(), 0u);
  EXPECT_EQ(row_at_key(3, 11), "Is the Information correct? Y");
  EXPECT_EQ(row_at_key(3, 9), "E: ___");
}

TEST_F(PromptFormTest, PersonQuestionFindsThePersonAndReturnsToTheName) {
  struct Case {
    const char* keys;
    const char* name;
    const char* number;
  } cases[] = {
      {"\"12\" ENTER ENTER ENTER ENTER", "John SMITH", "12"},
      {"\"?jo smi\" ENTER ENTER ENTER ENTER", "John SMITH", "12"},
      {"\"Mary JONES\" ENTER ENTER ENTER ENTER", "Mary JONES", "41"},
      {"\"Nobody\" ENTER ENTER ENTER", "Nobody", ""},  // not found: stays as typed
      {"\"99\" ENTER ENTER ENTER ENTER", "", ""},      // an unknown number
  };
  for (const Case& c : cases) {
    char tree[9] = "";
    char name[31] = "";
    char number[6] = "";
    clear_prompts();
    slot(1, "TREE:", tree, 9);
    slot(2, "PERSON:", name, 31, "NUMBER:", number, 6);
    keys(std::string("\"T\" ENTER ") + c.keys);
    EXPECT_EQ(run_form(""), 0) << c.keys;
    EXPECT_STREQ(tree, "T") << c.keys;
    EXPECT_STREQ(name, c.name) << c.keys;
    EXPECT_STREQ(number, c.number) << c.keys;
    EXPECT_EQ(backend().keys_left(), 0u) << c.keys;
  }
}

TEST_F(PromptFormTest, FoundPersonIsShownBeforeTheUserGoesOn) {
  char name[31] = "";
  char number[6] = "";
  slot(1, "PERSON:", name, 31, "NUMBER:", number, 6);
  keys("\"12\" ENTER ENTER ENTER ENTER");
  EXPECT_EQ(run_form(""), 0);
  // The key after "12" ENTER is read in the name field, which shows the name.
  EXPECT_EQ(row_at_key(3, 1), "PERSON: John SMITH____________________  NUMBER: 12___");
}

TEST_F(PromptFormTest, PgUpAndPgDnInTheNameStepThroughPersonNumbers) {
  struct Case {
    const char* number;
    const char* key;
    const char* name_after;
    const char* number_after;
  } cases[] = {
      {"41", "PGDN", "Anne BROWN", "42"},
      {"42", "PGUP", "Mary JONES", "41"},
      {"12", "PGDN", "", ""},  // person 13 does not exist
  };
  for (const Case& c : cases) {
    char name[31] = "SOMEONE";
    char number[6];
    snprintf(number, sizeof number, "%s", c.number);
    clear_prompts();
    slot(1, "PERSON:", name, 31, "NUMBER:", number, 6);
    // The default is asked about at once; Up goes back to the name.
    keys(std::string("UP ") + c.key + " ENTER ENTER ENTER");
    EXPECT_EQ(run_form(""), 0) << c.key << c.number;
    EXPECT_STREQ(name, c.name_after) << c.key << c.number;
    EXPECT_STREQ(number, c.number_after) << c.key << c.number;
    EXPECT_EQ(backend().keys_left(), 0u);
  }
}

TEST_F(PromptFormTest, PgDnWithNoNumberEndsTheForm) {
  char name[31] = "";
  char number[6] = "";
  slot(1, "PERSON:", name, 31, "NUMBER:", number, 6);
  keys("PGDN");
  EXPECT_EQ(run_form(""), KEY_CODE_PGDN);
}

TEST_F(PromptFormTest, EscKeepsWhatWasTyped) {
  char first[11] = "";
  char second[11] = "";
  slot(1, "FIRST:", first, 11);
  slot(2, "SECOND:", second, 11);
  keys("\"ab\" ENTER \"cd\" ESC");
  EXPECT_EQ(run_form(""), KEY_CODE_ESC);
  EXPECT_STREQ(first, "ab");
  EXPECT_STREQ(second, "cd");
}

}  // namespace
