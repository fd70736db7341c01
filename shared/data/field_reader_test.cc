// The field reader: terminators, dropped bytes, cut fields and the end of
// the file.
#include "shared/data/field_reader.h"

#include <string>
#include <vector>

#include "shared/data/test_scratch.h"

namespace {

using FieldReaderTest = ScratchTest;

// One expected read: the size handed to read_field, the text it should leave and the terminator it
// should return. A size keeps at most size - 1 characters, so 31 keeps 30 of the forty N's.
struct Field {
  int size;
  std::string text;
  int terminator;
};

// Each case reads its fields in turn from one open file, so every expectation also checks where
// the previous read stopped.
TEST_F(FieldReaderTest, ReadsFieldsInTurn) {
  struct Case {
    const char* what;
    std::string disk;
    std::vector<Field> fields;
  } cases[] = {
      {"a name list line",
       "John SMITH|12||x\r\n",
       {{31, "John SMITH", '|'}, {6, "12", '|'}, {12, "", '|'}, {2, "x", '\n'}}},
      {"a long name is cut and the next read starts at the number",
       std::string(40, 'N') + "|7|\r\n",
       {{31, std::string(30, 'N'), '|'}, {6, "7", '|'}, {12, "", '\n'}}},
      {"tab, other control bytes and byte 255 are dropped",
       "a\tb\x01\xFF" "c\xFE|\r\n",
       {{31, "abc\xFE", '|'}, {2, "", '\n'}}},
      {"a bare line feed ends a field too", "x\ny\n", {{6, "x", '\n'}, {6, "y", '\n'}}},
      {"no final line end: the last text comes with the end",
       "Mary|7|1 MAY 1900",
       {{31, "Mary", '|'}, {6, "7", '|'}, {12, "1 MAY 1900", DOS_EOF}, {2, "", DOS_EOF}}},
      {"the closing Ctrl-Z ends the file", "a|b\x1A", {{6, "a", '|'}, {6, "b", DOS_EOF}}},
      {"a Ctrl-Z with text after it does not", "a|b\x1A|c\r\n",
       {{6, "a", '|'}, {6, "b", '|'}, {6, "c", '\n'}}},
      {"a lone CR ends a line", "a|b\rc\r", {{6, "a", '|'}, {6, "b", '\n'}, {6, "c", '\n'}}},
      {"a field of only dropped bytes is empty", "\x01\x02|\r\n", {{6, "", '|'}, {6, "", '\n'}}},
      {"size 1 keeps nothing but consumes the field", "abc|d", {{1, "", '|'}, {2, "d", DOS_EOF}}},
      {"an empty file", "", {{31, "", DOS_EOF}}},
  };
  for (const Case& c : cases) {
    put("F.TXT", c.disk);
    DosFile* f = dos_open("F.TXT", "r");
    ASSERT_NE(f, nullptr);
    for (const Field& expected : c.fields) {
      char buffer[100];
      // With the buffer prefilled with '#', a match needs both the kept characters and the closing
      // zero from this read; text from an earlier read cannot pass.
      std::fill(std::begin(buffer), std::end(buffer), '#');
      int t = read_field(buffer, expected.size, f);
      EXPECT_EQ(t, expected.terminator) << c.what;
      EXPECT_EQ(std::string(buffer), expected.text) << c.what;
    }
    dos_close(f);
  }
}

// The first skip_line consumes "rest|of|line" and its line end, so the next read starts at "next".
// The unterminated "tail" gives DOS_EOF, and so does a further call at the end.
TEST_F(FieldReaderTest, SkipLineStopsAfterTheLineFeed) {
  put("S.TXT", "rest|of|line\r\nnext|\r\ntail");
  DosFile* f = dos_open("S.TXT", "r");
  char buffer[10];
  EXPECT_EQ(skip_line(f), '\n');
  EXPECT_EQ(read_field(buffer, sizeof buffer, f), '|');
  EXPECT_STREQ(buffer, "next");
  EXPECT_EQ(skip_line(f), '\n');
  EXPECT_EQ(skip_line(f), DOS_EOF);
  EXPECT_EQ(skip_line(f), DOS_EOF);
  dos_close(f);
}

}  // namespace
