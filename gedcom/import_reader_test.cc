// The GEDCOM line reader, squeezed copies, name clean-up and the table of
// known lines.
#include "gedcom/import_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The fields are copied out of gedcom_line because each read overwrites that one global line.
struct ReadLine {
  int level;
  std::string xref, tag, value;
};

// Every line the reader hands over for `text`, read with the text's index
// or without it.
std::vector<ReadLine> read_all(const std::string& text, bool indexed = false) {
  // The previous tag is emptied first, so a CONT at the start of one case cannot take a tag left
  // over from an earlier case.
  reset_gedcom_line();
  // With `indexed`, the same text goes through index_gedcom_text; the Lines test expects both ways
  // to give identical lines.
  if (indexed) index_gedcom_text(text);
  GedcomSource source{&text, 0};
  std::vector<ReadLine> lines;
  // -1 comes only at the end of the text; a last line without its line end never arrives here.
  while (read_gedcom_line(&source) != -1) {
    lines.push_back({gedcom_line.level, gedcom_line.xref, gedcom_line.tag, gedcom_line.value});
  }
  // The index is dropped so that the next unindexed call really reads without it.
  forget_gedcom_index();
  return lines;
}

std::string show(const std::vector<ReadLine>& lines) {
  std::string out;
  // Each line becomes level[xref]tag=value; for example, "0 @I1@ INDI" shows as "0[I1]INDI=;".
  for (const ReadLine& l : lines) out += std::to_string(l.level) + "[" + l.xref + "]" + l.tag + "=" + l.value + ";";
  return out;
}

// `what` names the case in failure messages; `lines` is the expected show() output.
struct ReaderCase {
  const char* what;
  std::string text;
  std::string lines;
};

TEST(GedcomReader, Lines) {
  // 593 characters plus the 7 of "1 NOTE " make a line of 600, which the value field cuts to 255.
  const std::string long_value(600 - 7, 'x');
  const ReaderCase cases[] = {
      {"LF", "0 @I1@ INDI\n1 NAME John /SMITH/\n", "0[I1]INDI=;1[]NAME=John /SMITH/;"},
      {"CR", "0 @I1@ INDI\r1 NAME John /SMITH/\r", "0[I1]INDI=;1[]NAME=John /SMITH/;"},
      {"CR LF and blank lines", "0 @I1@ INDI\r\n\r\n\n1 NAME John /SMITH/\r\n",
       "0[I1]INDI=;1[]NAME=John /SMITH/;"},
      {"a last line without its line end is not read", "0 HEAD\n0 TRLR", "0[]HEAD=;"},
      {"CONT takes the tag it continues", "1 NAME John /SMITH/\n2 CONT Jr.\n",
       "1[]NAME=John /SMITH/;2[]NAME=Jr.;"},
      {"so does a tag beginning with +", "1 ADDR 12 Oak St\n2 +X Springfield\n",
       "1[]ADDR=12 Oak St;2[]ADDR=Springfield;"},
      {"CONC does not", "1 NOTE a\n2 CONC b\n", "1[]NOTE=a;2[]CONC=b;"},
      {"a CONT after a CONC continues the line before the CONC",
       "1 NOTE BIO:a\n2 CONC b\n2 CONT c\n", "1[]BIO=a;2[]CONC=b;2[]BIO=c;"},
      {"BIO notes, their leading blanks kept", "1 NOTE BIO:  Born in a log cabin  \n2 CONT   more\n",
       "1[]BIO=  Born in a log cabin;2[]BIO=  more;"},
      {"other values lose leading blanks", "1 PLAC    Boston  \n1 NOTE   text\n",
       "1[]PLAC=Boston;1[]NOTE=  text;"},
      {"identifier of 20 characters keeps 15", "0 @ABCDEFGHIJKLMNOPQRST@ INDI\n",
       "0[ABCDEFGHIJKLMNO]INDI=;"},
      {"tag of 8 characters keeps 6", "1 _TIMEZONE UTC\n", "1[]_TIMEZ=UTC;"},
      {"bars and control characters dropped", "1 NOTE a|b\tc\x01" "d\n", "1[]NOTE=abcd;"},
      {"a line without a number is level 0", "HEAD\nx NOTE y\n", "0[]=;0[]NOTE=y;"},
      {"no value", "1 BAPM\n", "1[]BAPM=;"},
      // A long line is one line; its fields take what fits (the whole line stays in gedcom_text).
      {"a line of any length is one line", "1 NOTE " + std::string(504, 'a') + "1 FOO bar\n",
       "1[]NOTE=" + std::string(255, 'a') + ";"},
      {"... also one of 600 characters", "1 NOTE " + long_value + "\n", "1[]NOTE=" + long_value.substr(0, 255) + ";"},
      {"letters kept aside come in their plain form", "1 PLAC \\{391}\\{3B8}\\{3AE}\\{3BD}\\{3B1}\n",
       "1[]PLAC=Athina;"},
  };
  // Each case is checked twice against the same expectation, once with the index and once without.
  for (const ReaderCase& c : cases) {
    EXPECT_EQ(show(read_all(c.text)), c.lines) << c.what;
    EXPECT_EQ(show(read_all(c.text, true)), c.lines) << c.what << " (indexed)";
  }
}

// A maker reads a record again from its start: the index finds the line
// at the position the source was set back to.
TEST(GedcomReader, AnIndexedTextReadAgainFromARecordsStart) {
  // CR LF line ends, with a blank line between the two records.
  const std::string text = "0 @I1@ INDI\r\n1 NAME A /B/\r\n\r\n0 @I2@ INDI\r\n1 SEX F\r\n";
  reset_gedcom_line();
  index_gedcom_text(text);
  GedcomSource source{&text, 0};
  std::vector<std::string> tags;
  // Three reads give I1 INDI, NAME and I2 INDI; the blank line is skipped, not returned.
  for (int i = 0; i < 3; ++i) {
    read_gedcom_line(&source);
    tags.push_back(gedcom_line.xref + std::string(":") + gedcom_line.tag);
  }
  // The 4 characters before "0 @I2@" are the NAME line's CR LF and the blank line's CR LF. Setting
  // the position back to them must still yield the I2 INDI line from the index.
  source.position = text.find("0 @I2@") - 4;  // the line end and blank line before it
  read_gedcom_line(&source);
  tags.push_back(gedcom_line.xref + std::string(":") + gedcom_line.tag);
  // Going back to the start is behind the source's remembered index line, yet the first line must
  // come again.
  source.position = 0;
  read_gedcom_line(&source);
  tags.push_back(gedcom_line.xref + std::string(":") + gedcom_line.tag);
  read_gedcom_line(&source);
  tags.push_back(gedcom_line.xref + std::string(":") + gedcom_line.tag);
  forget_gedcom_index();
  EXPECT_EQ(tags, (std::vector<std::string>{"I1:INDI", ":NAME", "I2:INDI", "I2:INDI", "I1:INDI", ":NAME"}));
}

TEST(GedcomReader, TheWholeLineAsTheFileHasIt) {
  // The identifier has 18 characters and the tag 9, more than gedcom_line holds. gedcom_text keeps
  // both whole, and its value keeps the second blank after the tag and the blanks at the end.
  std::string text = "0 @ADOPTIVE_PARENTS_1@ _TIMEZONE  UTC+1 \\{391}  \n2 CONT\n";
  reset_gedcom_line();
  GedcomSource source{&text, 0};
  ASSERT_EQ(read_gedcom_line(&source), '\n');
  EXPECT_EQ(gedcom_text.xref, "ADOPTIVE_PARENTS_1");
  EXPECT_EQ(gedcom_text.tag, "_TIMEZONE");
  EXPECT_EQ(gedcom_text.value, " UTC+1 \\{391}  ");
  EXPECT_STREQ(gedcom_line.value, "UTC+1 A");
  ASSERT_EQ(read_gedcom_line(&source), '\n');
  // gedcom_text keeps CONT as written, while gedcom_line's tag would be the continued _TIMEZ.
  EXPECT_EQ(gedcom_text.tag, "CONT");  // the field takes the tag it continues
  EXPECT_EQ(gedcom_text.value, "");
}

TEST(GedcomReader, ResultIsTheCharacterThatEndedTheLine) {
  // The first line ends in CR LF and returns '\r'; the second ends in a lone CR. "0 TRLR" has no
  // line end, so -1 comes, and it comes again on a further read.
  std::string text = "0 HEAD\r\n1 X\r0 TRLR";
  reset_gedcom_line();
  GedcomSource source{&text, 0};
  EXPECT_EQ(read_gedcom_line(&source), '\r');
  EXPECT_EQ(read_gedcom_line(&source), '\r');
  EXPECT_EQ(read_gedcom_line(&source), -1);
  EXPECT_EQ(read_gedcom_line(&source), -1);
}

TEST(GedcomReader, SqueezeCopy) {
  // A size of 25 allows 24 characters. "Chartres, Eure-et-Loir, " would end in a blank at the
  // 24th, so 23 are kept. Tabs are copied as they are.
  const struct { const char* source; int size; const char* copy; int count; } cases[] = {
      {"  a   b  c ", 31, "a b c", 5},
      {"Springfield, Illinois, United States", 25, "Springfield, Illinois, U", 24},
      {"Chartres, Eure-et-Loir, France", 25, "Chartres, Eure-et-Loir,", 23},  // no blank at the cut
      {"", 12, "", 0},
      {"   ", 12, "", 0},
      {"ab\t\tc", 12, "ab\t\tc", 5},  // only the blank counts as blank
  };
  for (const auto& c : cases) {
    // 64 bytes leave room for every case's size of at most 31.
    char out[64];
    EXPECT_EQ(squeeze_copy(out, c.source, c.size), c.count) << c.source;
    EXPECT_STREQ(out, c.copy) << c.source;
  }
}

TEST(GedcomReader, CleanName) {
  const struct { const char* name; const char* clean; } cases[] = {
      {"John /SMITH/", "John SMITH"},
      {"John /SMITH/, Jr.", "John SMITH, Jr."},
      {"  Mary   Ann  /JONES/  ", "Mary Ann JONES"},
      {"/SMITH/", "SMITH"},
      {"Gerald R/Jr/Ford/", "Gerald R Jr Ford"},
      {"", ""},
      // Longer than 31: the last word (and a suffix's word) kept behind "... ".
      {"Alexander Maximilian Ferdinand /von SMITH/", "Alexander Maximilian... SMITH"},
      {"Alexander Maximilian Ferdinand /SMITH/, Jr.", "Alexander Maximi... SMITH, Jr."},
      {"Abcdefghijklmnopqrstuvwxyzabcdefghij", "... klmnopqrstuvwxyzabcdefghij"},
  };
  for (const auto& c : cases) {
    char name[GEDCOM_VALUE_SIZE];
    // clean_name works in place, so the name is first copied into a buffer as large as a line
    // value.
    std::snprintf(name, sizeof name, "%s", c.name);
    clean_name(name);
    // Squeezing into 31 bytes keeps at most 30 characters and merges the blank runs that
    // clean_name leaves. For example, "  Mary   Ann  /JONES/  " ends as "Mary Ann JONES".
    char squeezed[31];
    squeeze_copy(squeezed, name, sizeof squeezed);  // as the makers store it
    EXPECT_STREQ(squeezed, c.clean) << c.name;
    // The limit of 31 is checked on clean_name's own result, before any squeeze.
    EXPECT_LE(std::strlen(name), 31u) << c.name;
  }
}

// No line is read: each case sets the level-0 and level-1 context tags and the current line's
// level and tag directly, then asks is_known_line.
TEST(GedcomReader, KnownLines) {
  const struct { const char* record; const char* above; int level; const char* tag; bool known; } cases[] = {
      {"HEAD", "", 0, "INDI", true},
      {"INDI", "", 1, "NAME", true},     {"INDI", "", 1, "SEX", true},
      {"INDI", "", 1, "BIO", true},      {"INDI", "", 1, "NOTE", false},
      {"INDI", "", 1, "OCCU", false},    {"INDI", "", 1, "BAPM", false},
      {"INDI", "BIRT", 2, "DATE", true}, {"INDI", "BIRT", 2, "SOUR", false},
      {"INDI", "OCCU", 2, "DATE", false}, {"INDI", "MARR", 2, "SPOU", true},
      {"INDI", "ADDR", 2, "ADDR", true}, {"INDI", "NAME", 2, "NAME", false},
      {"INDI", "SIBL", 2, "OLD", true},  {"INDI", "X", 2, "RFN", true},
      {"INDI", "BIRT", 3, "DATE", false}, {"FAM", "", 1, "NAME", false},
  };
  for (const auto& c : cases) {
    RecordContext context;
    // Clearing first leaves the level-2 context empty and removes what the previous case set.
    clear_record_context(&context);
    std::snprintf(context.tags[0], GEDCOM_TAG_SIZE, "%s", c.record);
    std::snprintf(context.tags[1], GEDCOM_TAG_SIZE, "%s", c.above);
    gedcom_line.level = static_cast<short>(c.level);
    std::snprintf(gedcom_line.tag, GEDCOM_TAG_SIZE, "%s", c.tag);
    EXPECT_EQ(is_known_line(&context), c.known) << c.record << " " << c.above << " " << c.level << " " << c.tag;
  }
}

}  // namespace
