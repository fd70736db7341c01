// The line editor: results, texts, bells and the field on the screen, for
// both modes and every kind of key.
#include "shared/console/line_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shared/console/backend.h"
#include "shared/console/code_page_437.h"
#include "shared/console/program.h"
#include "shared/console/screen.h"
#include "shared/data/configuration.h"

namespace {

// Coordinates are 1-based, as goto_xy takes them; the helpers below subtract one from each to
// index screen_cells.
constexpr int kColumn = 5;  // every field of these tests starts at column 5, row 3
constexpr int kRow = 3;

// Plays a list of PC key pairs and notes the field and cursor at each wait.
class RecordingBackend : public ConsoleBackend {
 public:
  // Feeds the editor a fixed list of key pairs so a test can see the screen mid-edit;
  // set_console_backend takes it over and deletes it when another backend replaces it.
  explicit RecordingBackend(std::vector<BiosKey> keys) : keys_(std::move(keys)) {}
  // One snapshot per wait: the field's row as text, that row's attributes as two hex digits per
  // cell, and the cursor's column and shape.
  struct Seen {
    std::string row;
    std::string attributes;
    int column;
    CursorShape shape;
  };
  void present() override {}
  bool key_waiting() override { return false; }
  BiosKey wait_key() override {
    // Taken before the key is handed over, so seen[i] shows the screen as it stood before key i,
    // and seen[0] is the field as first drawn.
    seen.push_back({screen_row_text(kRow), screen_row_attributes(kRow), cursor_column, cursor_shape});
    // With the list used up, the test fails and a key with character 27 ends the edit, rather than
    // the editor waiting for keys that never come.
    if (next_ >= keys_.size()) {
      ADD_FAILURE() << "out of keys";
      return {27, 1};
    }
    return keys_[next_++];
  }
  void bell() override {}
  void sleep_seconds(int) override {}
  void suspend() override {}
  void resume() override {}
  void finish() override {}
  std::vector<Seen> seen;

 private:
  std::vector<BiosKey> keys_;
  size_t next_ = 0;
};

class LineEditorTest : public ::testing::Test {
 protected:
  // The shared test environment resets the screen, the editor's mode and
  // upper-casing, and the configuration (monochrome "N") around each test.
};

// The field as the screen shows it: `cells` characters from column 5.
std::string field_cells(int cells) {
  // Turns each stored code-page-437 byte into its glyph as UTF-8, so expected fields can be
  // written with ╠ or é.
  std::string out;
  for (int i = 0; i < cells; ++i) append_utf8(out, cp437_glyph(screen_cells[kRow - 1][kColumn - 1 + i].ch));
  return out;
}
std::string field_attributes(int cells) {
  // Two hex digits per cell, so the field at column 5 starts at offset 2 × 4 = 8; for 10 cells the
  // substring is 20 characters.
  return screen_row_attributes(kRow).substr(2 * (kColumn - 1), 2 * cells);
}
// repeat_hex("47", 3) gives "474747", the attributes of three cells.
std::string repeat_hex(const char* hex, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += hex;
  return out;
}

TEST_F(LineEditorTest, KeysInBothModes) {
  // One edit per row: `start` is copied into the buffer, `size` is the buffer's bytes, `keys` is a
  // key script (quoted text is typed, words name keys), and `bells` is the number of bells rung.
  struct Case {
    const char* name;
    const char* start;
    int size;
    bool insert;
    bool upper;
    const char* keys;
    int result;
    const char* text;
    int bells;
    const char* shown;  // the finished field on the screen
  };
  const Case cases[] = {
      {"typing replaces the old value", "SMITH", 31, false, false, "\"J\" ENTER", 0, "J", 0,
       "J_____________________________"},
      {"ENTER at once keeps it", "SMITH", 31, false, false, "ENTER", 0, "SMITH", 0,
       "SMITH_________________________"},
      {"backspace to the first cell restores", "SMITH", 11, false, false, "\"J\" BKSP ENTER", 0,
       "SMITH", 1, "SMITH_____"},
      {"insert in the middle", "SMITH", 31, true, false, "END LEFT LEFT \"X\" ENTER", 0, "SMIXTH", 0,
       "SMIXTH________________________"},
      {"insert into a full field drops the last", "ABCDE", 6, true, false, "\"Z\" ENTER", 0, "ZABCD",
       0, "ZABCD"},
      {"typing past the last cell replaces it", "AB", 3, false, false, "\"ABC\" ENTER", 0, "AC", 1,
       "AC"},
      {"size 1 has no cell", "", 1, false, false, "\"A\" ENTER", 0, "", 1, ""},
      {"Right leaves in overwrite mode", "SMITH", 11, false, false, "RIGHT", 28, "SMITH", 0,
       "SMITH_____"},
      {"Tab is Right", "SMITH", 11, false, false, "TAB", 28, "SMITH", 0, "SMITH_____"},
      {"Tab moves right in insert mode", "SMITH", 11, true, false, "TAB \"X\" ENTER", 0, "SXMITH", 0,
       "SXMITH____"},
      {"Left leaves in overwrite mode", "SMITH", 11, false, false, "LEFT", 29, "SMITH", 0,
       "SMITH_____"},
      {"an unknown extended key is Left", "SMITH", 11, false, false, "SHIFT-TAB", 29, "SMITH", 0,
       "SMITH_____"},
      {"an unknown extended key moves left in insert mode", "AB", 11, true, false,
       "END SHIFT-TAB \"X\" ENTER", 0, "AXB", 0, "AXB_______"},
      {"cut at the cursor after typing", "SMITH", 11, false, false, "\"JO\" LEFT", 29, "JO", 0,
       "JO________"},
      {"upper-case input", "", 2, false, true, "\"y\" ENTER", 0, "Y", 0, "Y"},
      {"the field separator cannot be typed", "", 11, false, false, "\"A|B\" ENTER", 0, "AB", 0,
       "AB________"},
      {"only blanks give an empty text", "   ", 11, false, false, "ENTER", 0, "", 0, "   _______"},
      {"a lone blank gives an empty text", "", 11, false, false, "\" \" ENTER", 0, "", 0,
       "__________"},
      {"backspace in the first cell rings", "AB", 11, false, false, "BKSP ENTER", 0, "AB", 1,
       "AB________"},
      {"backspace then ENTER cuts in overwrite mode", "", 11, false, false, "\"AB\" BKSP ENTER", 0,
       "A", 0, "A_________"},
      {"backspace in insert mode keeps the text", "SMITH", 11, true, false, "END BKSP ENTER", 0,
       "SMITH", 0, "SMITH_____"},
      {"Del removes at the cursor", "SMITH", 11, true, false, "RIGHT DEL ENTER", 0, "SITH", 0,
       "SITH______"},
      {"Ins in insert mode: overwrite from the first cell", "SMITH", 11, true, false,
       "END INS \"J\" ENTER", 0, "J", 0, "J_________"},
      {"Ins in overwrite mode: insert", "SMITH", 11, false, false, "INS \"A\" ENTER", 0, "ASMITH", 0,
       "ASMITH____"},
      {"Home in overwrite mode ends", "SMITH", 11, false, false, "HOME", 200, "SMITH", 0,
       "SMITH_____"},
      {"Home in insert mode at the first cell ends", "SMITH", 11, true, false, "HOME", 200, "SMITH", 0,
       "SMITH_____"},
      {"Home in insert mode moves first", "SMITH", 11, true, false, "END HOME \"X\" ENTER", 0,
       "XSMITH", 0, "XSMITH____"},
      {"End in insert mode at the end ends", "SMITH", 11, true, false, "END END", 201, "SMITH", 0,
       "SMITH_____"},
      {"End in insert mode on an empty field ends", "", 11, true, false, "END", 201, "", 0,
       "__________"},
      {"End in overwrite mode ends", "SMITH", 11, false, false, "END", 201, "SMITH", 0, "SMITH_____"},
      {"Right in insert mode stops at the end of the text", "AB", 11, true, false,
       "RIGHT RIGHT RIGHT \"X\" ENTER", 0, "ABX", 0, "ABX_______"},
      {"Up in insert mode ends", "AB", 11, true, false, "UP", 30, "AB", 0, "AB________"},
      {"Down ends", "AB", 11, false, false, "DOWN", 31, "AB", 0, "AB________"},
      {"ESC ends", "AB", 11, false, false, "\"X\" ESC", 27, "X", 0, "X_________"},
      {"PgUp ends", "AB", 11, true, false, "PGUP", 202, "AB", 0, "AB________"},
      {"PgDn ends", "AB", 11, false, false, "PGDN", 203, "AB", 0, "AB________"},
      {"F1 ends", "AB", 11, false, false, "F1", 210, "AB", 0, "AB________"},
      {"F10 ends", "AB", 11, true, false, "F10", 219, "AB", 0, "AB________"},
      {"Ctrl+A ends", "AB", 11, false, false, "CTRL-A", 1, "AB", 0, "AB________"},
      {"line feed is ENTER", "AB", 11, false, false, "CTRL-J", 0, "AB", 0, "AB________"},
      {"Ctrl+Home is typed", "", 11, false, false, "CTRL-HOME ENTER", 0, "\xCC", 0, "╠_________"},
      {"code page 437 letters are typed", "", 11, false, false, "\"é\" ENTER", 0, "\x82", 0,
       "é_________"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_screen();
    // Size commands set the mode and return before the text is touched, so no buffer is needed
    // here.
    edit_field(nullptr, c.insert ? -1 : 0);
    set_upper_case_input(c.upper);
    ASSERT_EQ(use_key_script(c.keys), 0);
    char text[90];
    std::strcpy(text, c.start);
    goto_xy(kColumn, kRow);
    EXPECT_EQ(edit_field(text, c.size), c.result);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(bell_count, c.bells);
    // A buffer of `size` bytes keeps one for the terminator: size 11 gives 10 cells, and size 1
    // gives none, which is why that case shows an empty field.
    int cells = c.size - 1;
    // One cell past the field is compared too and must stay blank: for size 11, 11 characters are
    // checked, the 10 shown plus a space.
    EXPECT_EQ(field_cells(cells + 1), std::string(c.shown) + " ");
    // The finished field is drawn in attribute 47, not the 74 it has while editing (see
    // ScreenWhileEditing).
    EXPECT_EQ(field_attributes(cells), repeat_hex("47", cells));
    // The cursor is left after the field.
    EXPECT_EQ(where_x(), kColumn + cells);
    EXPECT_EQ(cursor_shape, CURSOR_HIDDEN);
  }
}

// The first call's INS switches to insert mode, still on when the second call reads X from the
// same script; size commands then switch modes without drawing or touching the text.
TEST_F(LineEditorTest, ModeSurvivesCallsAndSizeCommands) {
  char text[11] = "AB";
  use_key_script("INS ENTER \"X\" ENTER");
  goto_xy(kColumn, kRow);
  edit_field(text, 11);
  EXPECT_TRUE(insert_mode());
  goto_xy(kColumn, kRow);
  edit_field(text, 11);  // still insert mode: X goes in front
  EXPECT_STREQ(text, "XAB");

  reset_screen();
  EXPECT_EQ(edit_field(text, 0), 0);
  EXPECT_FALSE(insert_mode());
  EXPECT_EQ(edit_field(text, -1), 0);
  EXPECT_TRUE(insert_mode());
  EXPECT_STREQ(text, "XAB");
  EXPECT_EQ(screen_row_text(1), std::string(80, ' '));  // size commands draw nothing
}

TEST_F(LineEditorTest, ScreenWhileEditing) {
  char text[11] = "SMITH";
  // The four pairs are J, backspace, Ins and a key that ends the edit, with one snapshot taken
  // before each.
  auto* backend = new RecordingBackend({{'J', 0}, {8, 14}, {0, 82}, {13, 28}});
  set_console_backend(backend);
  goto_xy(kColumn, kRow);
  edit_field(text, 11);
  ASSERT_EQ(backend->seen.size(), 4u);
  // Before the first key: the field in the editing colours, block cursor.
  EXPECT_EQ(backend->seen[0].row.substr(4, 11), "SMITH_____ ");
  // Offset 8 is column 5; while editing, each of the 10 cells has 74, and the cell after the field
  // keeps 07.
  EXPECT_EQ(backend->seen[0].attributes.substr(8, 22), repeat_hex("74", 10) + "07");
  EXPECT_EQ(backend->seen[0].column, kColumn);
  EXPECT_EQ(backend->seen[0].shape, CURSOR_BLOCK);
  // J replaced the whole old value on the screen.
  EXPECT_EQ(backend->seen[1].row.substr(4, 10), "J_________");
  EXPECT_EQ(backend->seen[1].column, kColumn + 1);
  // Backspace to the first cell shows the old value again.
  EXPECT_EQ(backend->seen[2].row.substr(4, 10), "SMITH_____");
  EXPECT_EQ(backend->seen[2].column, kColumn);
  // Ins: the cursor shows insert mode.
  EXPECT_EQ(backend->seen[3].shape, CURSOR_HALF);
  // Installs an empty script backend, which makes set_console_backend delete this RecordingBackend
  // instead of leaving it active for later tests.
  use_key_script("");
}

TEST_F(LineEditorTest, MonochromeFieldAttributes) {
  // With monochrome set to Y, the field uses 70 both while editing and when finished, in place of
  // 74 and 47.
  std::strcpy(monochrome, "Y");
  char text[6] = "AB";
  auto* backend = new RecordingBackend({{13, 28}});
  set_console_backend(backend);
  goto_xy(kColumn, kRow);
  edit_field(text, 6);
  EXPECT_EQ(backend->seen[0].attributes.substr(8, 10), repeat_hex("70", 5));
  EXPECT_EQ(field_attributes(5), repeat_hex("70", 5));
  use_key_script("");
}

// A field started at column 75 has only 6 cells left on its row, so the other 4 continue at column
// 1 of the next row.
TEST_F(LineEditorTest, FieldRunsOnToTheNextRowPastColumn80) {
  char text[12] = "ABCDEFGH";
  // END in overwrite mode ends the edit at once (result 201 in the table), with the text
  // unchanged.
  use_key_script("END");
  goto_xy(75, kRow);
  edit_field(text, 11);
  EXPECT_EQ(screen_row_text(kRow).substr(74), "ABCDEF");
  EXPECT_EQ(screen_row_text(kRow + 1).substr(0, 5), "GH__ ");
  // 10 cells from column 75 means 6 on row 3 and 4 on row 4, so the cursor ends at column 5 of row
  // 4.
  EXPECT_EQ(where_x(), 5);
  EXPECT_EQ(where_y(), kRow + 1);
}

TEST_F(LineEditorTest, ShowFieldAndFormFields) {
  goto_xy(kColumn, kRow);
  show_field("ABC", 6);
  EXPECT_EQ(field_cells(6), "ABC__ ");
  EXPECT_EQ(field_attributes(5), repeat_hex("47", 5));
  EXPECT_EQ(where_x(), kColumn + 5);

  goto_xy(kColumn, kRow);
  show_field("TOO LONG", 4);  // the text is written whole, no underscores
  EXPECT_EQ(field_cells(8), "TOO LONG");

  reset_screen();
  char first[] = "X";
  char second[] = "";
  char* values[] = {first, second};
  // Each row holds column, row and size, and column 0 ends the table; the first field has 2 cells
  // at columns 2 and 3, the second 3 cells at columns 10 to 12, and the values are taken in table
  // order.
  const FormFieldPosition table[] = {{2, 2, 3}, {10, 4, 4}, {0, 0, 0}};
  show_form_fields(table, values);
  EXPECT_EQ(screen_row_text(2).substr(0, 4), " X_ ");
  EXPECT_EQ(screen_row_text(4).substr(8, 5), " ___ ");

  use_key_script("\"Q\" ENTER");
  char answer[4] = "";
  // edit_form_field moves to column 20, row 6 itself and edits a 3-cell field there; 0 means ENTER
  // ended it.
  EXPECT_EQ(edit_form_field(20, 6, 4, answer), 0);
  EXPECT_STREQ(answer, "Q");
  EXPECT_EQ(screen_row_text(6).substr(19, 3), "Q__");
}

}  // namespace
