// Character sets of GEDCOM files: detection by byte-order mark and "1 CHAR"
// line, the tree text each decoder produces and its plain form.
#include "gedcom/charset.h"

#include <gtest/gtest.h>

#include <string>

#include "gedcom/kept_text.h"
#include "shared/console/code_page_437.h"

namespace {

// Runs detection and decoding together, as an import does, so a case's header or byte-order mark
// picks the decoder and the bytes of the mark are skipped through `start`.
std::string decoded(const std::string& raw) {
  size_t start = 0;
  GedcomCharset charset = detect_gedcom_charset(raw, &start);
  std::string out;
  decode_gedcom_text(raw, start, charset, &out);
  return out;
}

// The test text goes after "0 TRLR", so these cases check only that the whole file is decoded in
// the declared set, not where a line stands.
std::string header(const char* charset) { return std::string("0 HEAD\n1 CHAR ") + charset + "\n0 TRLR\n"; }

// One detection case: the file's raw bytes, the set expected, and the offset where text begins (2
// or 3 past a byte-order mark, else 0).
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
    // Starts at a value no case expects, so a detector that left `start` untouched would fail even
    // the cases that expect 0.
    size_t start = 99;
    EXPECT_EQ(detect_gedcom_charset(c.raw, &start), c.charset) << c.raw;
    EXPECT_EQ(start, c.start) << c.raw;
  }
}

struct DecodeCase {
  const char* what;
  std::string raw;    // after a header naming the set
  std::string tree;   // the tree text it decodes to
  std::string plain;  // and the plain form of that
};

// The head is ASCII and passes through decoding unchanged, so the expected tree text and plain
// form are the head followed by the case's own text.
void expect_decoded(const std::string& head, const DecodeCase& c) {
  std::string tree = decoded(head + c.raw);
  EXPECT_EQ(tree, head + c.tree) << c.what;
  EXPECT_EQ(plain_text(tree), head + c.plain) << c.what;
}

TEST(GedcomCharset, LettersBecomeCodePageBytesOrAreKeptAsTheyAre) {
  const DecodeCase cases[] = {
      {"UTF-8 letters of the code page", "Ren\xC3\xA9 G\xC3\xB6" "del \xC3\x9F", "Ren\x82 G\x94" "del \xE1",
       "Ren\x82 G\x94" "del \xE1"},
      {"UTF-8 letters it lacks", "\xC5\x81" "od\xC5\xBA \xC5\x91" "r \xC5\x92" "uvre \xC3\x98",
       "\\{141}od\\{17A} \\{151}r \\{152}uvre \\{D8}", "Lodz or OEuvre O"},
      {"decomposed UTF-8", "e\xCC\x81 n\xCC\x83 o\xCC\x8B", "\x82 \xA4 o\\{30B}", "\x82 \xA4 o"},
      {"quotes, dashes, spaces", "\xE2\x80\x9C" "A\xE2\x80\x9D \xE2\x80\x93 \xC2\xA0" "x\xE2\x80\xA6",
       "\\{201C}A\\{201D} \\{2013} \\{A0}x\\{2026}", "\"A\" -  x..."},
      {"no Latin reading", "\xE4\xB8\xAD\xE6\x96\x87", "\\{4E2D}\\{6587}", "??"},
      {"Cyrillic in Latin letters", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2 \xD0\xA8\xD1\x87",
       "\\{418}\\{432}\\{430}\\{43D}\\{43E}\\{432} \\{428}\\{447}", "Ivanov Shch"},
      {"Greek in Latin letters, also the letters the code page has", "\xCE\x9B\xCE\xAC\xCE\xBC\xCF\x81\xCE\xBF\xCF\x82",
       "\\{39B}\\{3AC}\\{3BC}\\{3C1}\\{3BF}\\{3C2}", "Lamros"},
      {"invalid UTF-8 read as Windows", "Ren\xE9", "Ren\x82", "Ren\x82"},
      {"bars kept aside, a control character a blank", "a|b\tc", "a\\{7C}b c", "ab c"},
      {"a backslash before a brace", "C:\\{x}", "C:\\{5C}{x}", "C:\\{x}"},
  };
  // Each case follows a UTF-8 header, so invalid UTF-8, such as a lone 0xE9, shows the fallback to
  // Windows-1252.
  for (const DecodeCase& c : cases) expect_decoded("0 HEAD\n1 CHAR UTF-8\n", c);
}

// Decodes without a header; the second check requires tree_text_to_utf8 to rebuild the exact UTF-8
// input, so the "\{hex}" escapes lose nothing.
TEST(GedcomCharset, WordsOfOtherScriptsInLatinLetters) {
  const struct { const char* utf8; const char* plain; } cases[] = {
      {"\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7 \xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF\x82",
       "Eleni Papadopoulos"},
      {"\xCE\x95\xCE\x9B\xCE\x95\xCE\x9D\xCE\x97 \xCE\x98\xCE\xB5\xCF\x8C\xCE\xB4\xCF\x89\xCF\x81\xCE\xBF\xCF\x82",
       "ELENI Theodoros"},
      {"\xCE\x98\xCE\x95\xCE\x9F\xCE\xA3", "THEOS"},  // a digraph in a word of capitals
      {"\xCE\x95\xCF\x85\xCE\xAC\xCE\xB3\xCE\xB3\xCE\xB5\xCE\xBB\xCE\xBF\xCF\x82", "Evangelos"},
      {"\xD0\x96\xD1\x83\xD0\xBA\xD0\xBE\xD0\xB2 \xD0\x96\xD0\xA3\xD0\x9A\xD0\x9E\xD0\x92", "Zhukov ZHUKOV"},
      {"Qa\xC9\xA3" "an", "Qagan"},
      {"\xE3\x82\xBF\xE3\x83\x8A\xE3\x82\xAB \xE3\x81\x8D\xE3\x82\x87\xE3\x81\x86\xE3\x81\xA8", "Tanaka Kyouto"},
      {"\xE3\x81\xA1\xE3\x82\x83\xE3\x81\xA3\xE3\x81\xA8", "Chatto"},
      {"\xEA\xB9\x80 \xED\x95\x9C\xEA\xB8\x80", "Gim Hangeul"},
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "Shlvm"},
      {"\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF /\xD8\xA3\xD8\xAD\xD9\x85\xD8\xAF/", "Mhmd /Ahmd/"},
      {"\xE7\x94\xB0\xE4\xB8\xAD /\xE5\xA4\xAA\xE9\x83\x8E/", "?" "? /?" "?/"},
  };
  for (const auto& c : cases) {
    std::string tree;
    decode_gedcom_text(c.utf8, 0, GedcomCharset::kUtf8, &tree);
    EXPECT_EQ(plain_text(tree), c.plain) << c.utf8;
    EXPECT_EQ(tree_text_to_utf8(tree), c.utf8);
  }
}

// In ANSEL a combining accent byte comes before its letter; the decoder pairs them and the cases
// expect the letter's code page 437 byte, or the escape when the code page lacks it.
TEST(GedcomCharset, AnselAccentsComeBeforeTheirLetter) {
  const std::string head = "0 HEAD\n1 CHAR ANSEL\n";
  const DecodeCase cases[] = {
      {"acute, grave, diaeresis, cedilla", "\xE2" "e\xE1" "a\xE8" "u\xF0" "c", "\x82\x85\x81\x87", "\x82\x85\x81\x87"},
      {"accent the code page lacks", "\xE9" "c\xEE" "o", "c\\{30C}o\\{30B}", "co"},
      {"spacing letters", "\xA1\xB1\xA5\xB5\xA6\xCF\xC7\xB9", "\\{141}\\{142}\x92\x91\\{152}\xE1\xE1\x9C",
       "Ll\x92\x91OE\xE1\xE1\x9C"},
      {"an accent never crosses a line end", "\xE2\nE", "\nE", "\nE"},
      {"two accents on one letter", "\xE8\xE2" "a", "\x84\\{301}", "\x84"},
  };
  // The head is ASCII, which ANSEL shares, so only the case's text is converted.
  for (const DecodeCase& c : cases) expect_decoded(head, c);
}

// The length 10 keeps the zero bytes; the little-endian units D83D and DE00 form one surrogate
// pair, U+1F600, which has no code page byte and stays "\{1F600}".
TEST(GedcomCharset, OtherSets) {
  // UTF-16 in both byte orders, with a surrogate pair that has no plain form.
  EXPECT_EQ(decoded(std::string("\xFF\xFE" "A\0\xE9\0\x3D\xD8\x00\xDE", 10)), "A\x82\\{1F600}");
  // High byte first: 00 41 is "A" and 00 E9 is é, which becomes code page byte 0x82.
  EXPECT_EQ(decoded(std::string("\xFE\xFF\0A\0\xE9", 6)), "A\x82");
  // The Windows bytes of the quote, ligature and euro sign have no code page byte, so only the
  // plain form is compared, where they become ASCII letters.
  EXPECT_EQ(plain_text(decoded(header("ANSI") + "\xE9\x80\x8C\x93")), header("ANSI") + "\x82" "EUROE\"");
  // Without a declaration, or with the PC's own set, the bytes stay as they are.
  const std::string bytes = "0 HEAD\n1 NAME \x82\xE9\xC5\x81\n";
  // There is no "1 CHAR" line, so the UTF-8 pair C5 81 stays two separate bytes.
  EXPECT_EQ(decoded(bytes), bytes);
  EXPECT_EQ(decoded(header("IBMPC") + "\x82\xE9"), header("IBMPC") + "\x82\xE9");
  // Under ASCII a byte above 127 is kept as it is, not escaped.
  EXPECT_EQ(decoded(header("ASCII") + "\x82"), header("ASCII") + "\x82");
  // ... but for the bytes no field may hold.
  EXPECT_EQ(decoded(header("IBMPC") + "a|b\tc\xFF"), header("IBMPC") + "a\\{7C}b c\\{A0}");
}

// Runs through bytes 127 to 254; 255 is left out, and the IBMPC case above shows it becoming
// "\{A0}".
TEST(GedcomCharset, EveryCodePageLetterComesBackFromUnicode) {
  // What the export writes in Unicode, the import reads back to the same
  // byte; Greek letters are kept as letters of their own script.
  for (int byte = 127; byte < 255; ++byte) {
    // The glyph the export would write in Unicode for this byte; append_tree_text must turn it
    // back into the same byte.
    char32_t letter = cp437_glyph(static_cast<unsigned char>(byte));
    std::string out;
    append_tree_text(letter, &out);
    // This is the Greek and Coptic block, U+0370 to U+03FF; its letters stay code points in the
    // tree even where code page 437 has a byte for them.
    if ((letter >= 0x370 && letter <= 0x3FF)) {
      EXPECT_EQ(tree_text_code_points(out), std::u32string(1, letter)) << byte;
    } else {
      EXPECT_EQ(out, std::string(1, static_cast<char>(byte))) << byte;
    }
  }
}

}  // namespace
