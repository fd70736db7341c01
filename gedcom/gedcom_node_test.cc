// The one writer of GEDCOM lines: levels, CONT and CONC, widths in bytes,
// "@" in texts, tags of no standard, pointers to records not in the file,
// lines that say nothing; and the tag table it relies on.
#include "gedcom/gedcom_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "gedcom/gedcom_tags.h"
#include "gedcom/grammar_check.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> written(const GedcomNode& node, const GedcomXrefs& present = {}) {
  std::string out;
  write_gedcom_node(out, node, 0, present);
  return lines_of(out);
}

TEST(GedcomNode, LevelsValuesAndPointers) {
  GedcomNode person{"I1", "INDI", {}, {}};
  GedcomNode& birth = person.add("BIRT");
  birth.add("DATE", "@#DJULIAN@ 1700");
  birth.add("PLAC", "");  // says nothing: left out
  person.add("NOTE", "mail me@home\nsecond line   ");
  person.add("FAMS", "@F1@");
  person.add("FAMC", "@F9@").add("PEDI", "birth");  // no such record: left out with its line
  person.add("MISC", "LABEL1: X");                 // no standard: marked
  person.add("BURI");                               // an event stands alone
  person.add("_UID");                               // so does an extension
  person.add("OBJE").add("TITL");                   // nothing under it is written: left out
  person.add("OBJE").add("FILE", "a.jpg");
  EXPECT_EQ(written(person, {"F1"}),
            (std::vector<std::string>{"0 @I1@ INDI", "1 BIRT", "2 DATE @#DJULIAN@ 1700", "1 NOTE mail me@@home",
                                      "2 CONT second line", "1 FAMS @F1@", "1 _MISC LABEL1: X", "1 BURI",
                                      "1 _UID", "1 OBJE", "2 FILE a.jpg"}));
  // A record stands without lines.
  EXPECT_EQ(written(GedcomNode{"S1", "SOUR", {}, {}}), (std::vector<std::string>{"0 @S1@ SOUR"}));
}

TEST(GedcomNode, LongTextIsCutIntoConcPiecesInsideWords) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "word" + std::to_string(i) + " ";
  text += "end";
  GedcomNode note{"N1", "NOTE", text, {}};
  const std::vector<std::string> lines = written(note);
  ASSERT_GT(lines.size(), 2u);
  std::string joined = lines[0].substr(std::string("0 @N1@ NOTE ").size());
  for (size_t i = 1; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].rfind("1 CONC ", 0), 0u) << lines[i];
    EXPECT_NE(lines[i][7], ' ');
    joined += lines[i].substr(7);
  }
  EXPECT_EQ(joined, text);
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 255u);
    EXPECT_NE(line.back(), ' ');
  }
}

TEST(GedcomNode, WidthsAreBytesAndCharactersStayWhole) {
  // Two-byte letters (é): no piece passes 248 bytes, none splits a letter.
  std::string text;
  for (int i = 0; i < 400; ++i) text += "\xC3\xA9";
  GedcomNode note{{}, "NOTE", text, {}};
  const std::vector<std::string> lines = written(note);
  std::string joined;
  for (const std::string& line : lines) {
    const std::string value = line.substr(line.find(line[2] == 'N' ? "NOTE " : "CONC ") + 5);
    EXPECT_LE(value.size(), 248u);
    EXPECT_NE(static_cast<unsigned char>(value[0]) & 0xC0, 0x80u) << "a piece starts inside a letter";
    joined += value;
  }
  EXPECT_EQ(joined, text);
}

TEST(GedcomNode, KeptContinuationsAreJoinedAndCutAgainByTheTagsRules) {
  // A place takes no CONT or CONC: its pieces go into extension lines.
  GedcomNode event{{}, "RESI", "", {}};
  GedcomNode& place = event.add("PLAC", std::string(200, 'p'));
  place.add("CONC", std::string(100, 'q'));
  GedcomNode& note = event.add("NOTE", "a");
  note.add("CONC", "b");
  note.add("CONT", "c");
  EXPECT_EQ(written(event),
            (std::vector<std::string>{"0 RESI", "1 PLAC " + std::string(200, 'p') + std::string(48, 'q'),
                                      "2 _CONC " + std::string(52, 'q'), "1 NOTE ab", "2 CONT c"}));
}

TEST(GedcomTags, TableAndMarks) {
  EXPECT_TRUE(is_standard_gedcom_tag("INDI"));
  EXPECT_TRUE(is_standard_gedcom_tag("FACT"));
  EXPECT_FALSE(is_standard_gedcom_tag("MISC"));
  EXPECT_FALSE(is_standard_gedcom_tag("BLOB"));  // gone in 5.5.1
  EXPECT_EQ(written_gedcom_tag("OCCU"), "OCCU");
  EXPECT_EQ(written_gedcom_tag("COMM"), "_COMM");
  EXPECT_EQ(written_gedcom_tag("_UID"), "_UID");
  EXPECT_EQ(written_gedcom_tag("A-B"), "_A_B");
  EXPECT_EQ(written_gedcom_tag(""), "_");
  EXPECT_TRUE(gedcom_tag_takes_cont("ADDR"));
  EXPECT_FALSE(gedcom_tag_takes_conc("ADDR"));
  EXPECT_TRUE(gedcom_tag_takes_conc("_X"));
  EXPECT_FALSE(gedcom_tag_takes_cont("PLAC"));
}

}  // namespace
