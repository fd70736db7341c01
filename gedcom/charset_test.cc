// Character sets of GEDCOM files: detection by byte-order mark and "1 CHAR"
// line, and the code page 437 letters each decoder produces.
#include "gedcom/charset.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/console/code_page_437.h"

namespace {

std::string decoded(const std::string& raw) {
  size_t start = 0;
  GedcomCharset charset = detect_gedcom_charset(raw, &start);
  std::string out;
  decode_gedcom_text(raw, start, charset, &out);
  return out;
}

std::string header(const char* charset) { return std::string("0 HEAD\n1 CHAR ") + charset + "\n0 TRLR\n"; }

struct DetectCase {
  std::string raw;
  GedcomCharset charset;
  size_t start;
};

TEST(GedcomCharset, DetectedByMarkOrHeader) {
  const DetectCase cases[] = {
      {"\xEF\xBB\xBF" "0 HEAD\n1 CHAR ANSEL\n", GedcomCharset::kUtf8, 3},  // the mark wins
      {std::string("\xFF\xFE" "0\0", 4), GedcomCharset::kUtf16Little, 2},
      {std::string("\xFE\xFF\0" "0", 4), GedcomCharset::kUtf16Big, 2},
      {std::string("0\0 \0", 4), GedcomCharset::kUtf16Little, 0},
      {header("UTF-8"), GedcomCharset::kUtf8, 0},
      {header("UNICODE"), GedcomCharset::kUtf8, 0},  // 8-bit text that says UNICODE
      {header("ANSEL"), GedcomCharset::kAnsel, 0},
      {header("ASCII"), GedcomCharset::kAscii, 0},
      {header("ANSI"), GedcomCharset::kWindows, 0},
      {header("windows-1252"), GedcomCharset::kWindows, 0},
      {header("IBMPC"), GedcomCharset::kBytes, 0},
      {"0 HEAD\r1 SOUR X\r1 CHAR ANSEL\r0 TRLR\r", GedcomCharset::kAnsel, 0},  // CR line ends
      {"0 HEAD\n1 SOUR X\n0 @I1@ INDI\n1 CHAR UTF-8\n", GedcomCharset::kBytes, 0},  // not in the header
      {"0 HEAD\n2 CHAR UTF-8\n", GedcomCharset::kBytes, 0},
      {"0 HEAD\n1 CHARSET UTF-8\n", GedcomCharset::kBytes, 0},
      {"", GedcomCharset::kBytes, 0},
  };
  for (const DetectCase& c : cases) {
    size_t start = 99;
    EXPECT_EQ(detect_gedcom_charset(c.raw, &start), c.charset) << c.raw;
    EXPECT_EQ(start, c.start) << c.raw;
  }
}

struct DecodeCase {
  const char* what;
  std::string raw;  // after a header naming the set
  std::string cp437;
};

TEST(GedcomCharset, LettersBecomeCodePageBytesOrPlainLetters) {
  const DecodeCase cases[] = {
      {"UTF-8 letters of the code page", "Ren\xC3\xA9 G\xC3\xB6" "del \xC3\x9F", "Ren\x82 G\x94" "del \xE1"},
      {"UTF-8 letters it lacks", "\xC5\x81" "od\xC5\xBA \xC5\x91" "r \xC5\x92" "uvre \xC3\x98",
       "Lodz or OEuvre O"},
      {"decomposed UTF-8", "e\xCC\x81 n\xCC\x83 o\xCC\x8B", "\x82 \xA4 o"},
      {"quotes, dashes, spaces", "\xE2\x80\x9C" "A\xE2\x80\x9D \xE2\x80\x93 \xC2\xA0" "x\xE2\x80\xA6",
       "\"A\" -  x..."},
      {"no plain form", "\xD8\xB9 \xE4\xB8\xAD", "? ?"},
      {"Cyrillic in Latin letters", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2 \xD0\xA8\xD1\x87", "Ivanov Shch"},
      {"Greek the code page lacks in Latin letters", "\xCE\x9B\xCE\xAC\xCE\xBC\xCF\x81\xCE\xBF\xCF\x82", "L\xE0\xE6" "ros"},  // α and μ it has
      {"Greek the code page has", "\xCE\xB1\xCE\xA3", "\xE0\xE4"},
      {"invalid UTF-8 read as Windows", "Ren\xE9", "Ren\x82"},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(decoded("0 HEAD\n1 CHAR UTF-8\n" + c.raw), "0 HEAD\n1 CHAR UTF-8\n" + c.cp437) << c.what;
  }
}

TEST(GedcomCharset, AnselAccentsComeBeforeTheirLetter) {
  const std::string head = "0 HEAD\n1 CHAR ANSEL\n";
  const DecodeCase cases[] = {
      {"acute, grave, diaeresis, cedilla", "\xE2" "e\xE1" "a\xE8" "u\xF0" "c", "\x82\x85\x81\x87"},
      {"accent the code page lacks", "\xE9" "c\xEE" "o", "co"},
      {"spacing letters", "\xA1\xB1\xA5\xB5\xA6\xCF\xC7\xB9", "Ll\x92\x91OE\xE1\xE1\x9C"},
      {"an accent never crosses a line end", "\xE2\nE", "\nE"},
      {"two accents on one letter", "\xE8\xE2" "a", "\x84"},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(decoded(head + c.raw), head + c.cp437) << c.what;
}

TEST(GedcomCharset, OtherSets) {
  // UTF-16 in both byte orders, with a surrogate pair that has no plain form.
  EXPECT_EQ(decoded(std::string("\xFF\xFE" "A\0\xE9\0\x3D\xD8\x00\xDE", 10)), "A\x82?");
  EXPECT_EQ(decoded(std::string("\xFE\xFF\0A\0\xE9", 6)), "A\x82");
  EXPECT_EQ(decoded(header("ANSI") + "\xE9\x80\x8C\x93"), header("ANSI") + "\x82" "EUROE\"");
  // Without a declaration, or with the PC's own set, the bytes stay as they are.
  const std::string bytes = "0 HEAD\n1 NAME \x82\xE9\xC5\x81\n";
  EXPECT_EQ(decoded(bytes), bytes);
  EXPECT_EQ(decoded(header("IBMPC") + "\x82\xE9"), header("IBMPC") + "\x82\xE9");
  EXPECT_EQ(decoded(header("ASCII") + "\x82"), header("ASCII") + "\x82");
}

TEST(GedcomCharset, EveryCodePageLetterComesBackFromUnicode) {
  // What the export writes in Unicode, the import reads back to the same byte.
  for (int byte = 127; byte < 255; ++byte) {
    std::string out;
    append_cp437(cp437_glyph(static_cast<unsigned char>(byte)), &out);
    EXPECT_EQ(out, std::string(1, static_cast<char>(byte))) << byte;
  }
}

}  // namespace
