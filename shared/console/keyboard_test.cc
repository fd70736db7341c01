// Keys: the scan-code table, the key script and poll_key's view of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/console/code_page_437.h"
#include "shared/console/program.h"
#include "shared/console/screen.h"

namespace {

std::vector<int> read_keys(int count) {
  std::vector<int> keys;
  for (int i = 0; i < count; ++i) keys.push_back(read_key());
  return keys;
}

TEST(KeyboardTest, KeyNamesGiveTheirKeyCodes) {
  struct Case {
    const char* script;
    int code;
  };
  const Case cases[] = {
      {"ENTER", 13},     {"ESC", 27},        {"TAB", 9},          {"BKSP", 8},
      {"RIGHT", 28},     {"LEFT", 29},       {"UP", 30},          {"DOWN", 31},
      {"HOME", 200},     {"END", 201},       {"PGUP", 202},       {"PGDN", 203},
      {"CTRL-HOME", 204}, {"CTRL-END", 205}, {"INS", 206},        {"DEL", 207},
      {"CTRL-RIGHT", 208}, {"CTRL-LEFT", 209}, {"F1", 210},       {"F5", 214},
      {"F10", 219},      {"CTRL-A", 1},      {"CTRL-S", 19},      {"CTRL-Z", 26},
      {"SHIFT-TAB", 255}, {"ALT-X", 255},    {"F11", 255},        {"enter", 13},
      {"SPACE", 32},     {"F12", 255},
      // Ctrl+] and Ctrl+^ are characters 29 and 30: the codes of Left and Up.
      {"\"\x1d\"", 29},  {"\"\x1e\"", 30},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(use_key_script(c.script), 0);
    EXPECT_EQ(read_key(), c.code) << c.script;
  }
}

TEST(KeyboardTest, QuotedTextTypesItsCharacters) {
  use_key_script("\"a \\\"b\\\\\" \"C:\\FAMILY\" \"\" \"ü€é\"");
  EXPECT_EQ(read_keys(4), (std::vector<int>{'a', ' ', '"', 'b'}));
  EXPECT_EQ(read_key(), '\\');
  EXPECT_EQ(read_keys(9), (std::vector<int>{'C', ':', '\\', 'F', 'A', 'M', 'I', 'L', 'Y'}));
  // UTF-8 becomes code page 437; the euro sign has no byte and is skipped.
  EXPECT_EQ(read_keys(2), (std::vector<int>{0x81, 0x82}));
}

TEST(KeyboardTest, UnknownKeyNameIsSkipped) {
  use_key_script("NOSUCHKEY F2");
  EXPECT_EQ(read_key(), 211);
}

TEST(KeyboardTest, PollSeesOnlyMarkedKeys) {
  use_key_script("ENTER ~ESC ~\"xy\" ~CTRL-S \"z\"");
  EXPECT_EQ(poll_key(), 0);  // ENTER is not typed while the program works
  EXPECT_EQ(poll_key(), 0);
  EXPECT_EQ(read_key(), 13);
  EXPECT_EQ(poll_key(), 27);
  EXPECT_EQ(poll_key(), 'x');
  EXPECT_EQ(read_key(), 'y');  // read_key takes a marked key as well
  EXPECT_EQ(poll_key(), 19);
  EXPECT_EQ(poll_key(), 0);
  EXPECT_EQ(read_key(), 'z');
  EXPECT_EQ(poll_key(), 0);  // used up: no key waiting, no exit
}

TEST(KeyboardDeathTest, ExhaustedScriptEndsWith254) {
  EXPECT_EXIT(
      {
        use_key_script("ENTER");
        read_key();
        read_key();
      },
      ::testing::ExitedWithCode(EXIT_SCRIPT_EXHAUSTED), "");
  EXPECT_EXIT(
      {
        use_key_script("\"unterminated");
        for (int i = 0; i < 12; ++i) read_key();
        read_key();
      },
      ::testing::ExitedWithCode(EXIT_SCRIPT_EXHAUSTED), "");
}

TEST(CodePageTest, GlyphsRoundTrip) {
  for (int byte = 128; byte < 256; ++byte) {
    EXPECT_EQ(cp437_from_unicode(cp437_glyph(static_cast<unsigned char>(byte))), byte) << byte;
  }
  std::string text;
  for (unsigned char b : {0xC9, 0xCD, 0xBB, 0xDB, 0x01, 0x02, 0xB3}) append_utf8(text, cp437_glyph(b));
  EXPECT_EQ(text, "╔═╗█☺☻│");
  EXPECT_EQ(cp437_glyph(0), U' ');
  EXPECT_EQ(cp437_from_unicode(U'€'), -1);
}

}  // namespace
