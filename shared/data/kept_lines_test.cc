// Kept lines: their kinds read back from block lines, long values written
// in lines the text window keeps whole and read back unchanged, and the
// renumbering of persons and records that the tree's jobs apply.
#include "shared/data/kept_lines.h"

#include <gtest/gtest.h>

#include "shared/data/record_cursor.h"
#include "shared/data/test_scratch.h"

namespace {

std::vector<std::string> formatted(const KeptLine& line) {
  std::vector<std::string> out;
  format_kept_line(line, &out);
  return out;
}

KeptLine gedcom(int level, const char* tag, std::string value, const char* id = "") {
  KeptLine line;
  line.kind = KeptKind::kGedcom;
  line.level = level;
  line.tag = tag;
  line.id = id;
  line.value = std::move(value);
  return line;
}

// A bare "_" line closes a note, and a "_~" line gives the original text of the note line after
// it, so "Athina" is paired with "\{391}thina".
TEST(KeptLines, BlockLinesReadAsTheirKinds) {
  KeptBlock block = read_kept_block({
      "A note", "_~\\{391}thina", "Athina", "_", "goes on",  // two notes, a line with its original
      "_1 OCCU Farmer", "_2 DATE 1900",                       // under the record
      "_1 BAPM ",                                             // an older import's empty value
      "_@BIRT PLAC", "_3 MAP", "_4 LATI N42.3",               // under the birth place
      "_=BIRT PLAC:Brookline, , Norfolk County, MA, USA",
      "_@FAM 12", "_1 DIV Y",
      "_FOO bar",                                             // not a kept form: a note line
  });
  // "_FOO bar" fits no kept form, so it is read as a note of its own, the third.
  ASSERT_EQ(block.notes.size(), 3u);
  EXPECT_EQ(block.notes[0], (KeptNote{{"A note", ""}, {"Athina", "\\{391}thina"}}));
  EXPECT_EQ(block.notes[1], (KeptNote{{"goes on", ""}}));
  EXPECT_EQ(block.notes[2], (KeptNote{{"_FOO bar", ""}}));
  // Kept lines before any "_@" anchor fall under "INDI", so OCCU, DATE and BAPM form the first
  // group; "_@BIRT PLAC" and "_@FAM 12" open the other two.
  ASSERT_EQ(block.groups.size(), 3u);
  EXPECT_EQ(block.groups[0].anchor, "INDI");
  ASSERT_EQ(block.groups[0].lines.size(), 3u);
  EXPECT_EQ(block.groups[0].lines[1].level, 2);
  EXPECT_EQ(block.groups[0].lines[1].value, "1900");
  // "_1 BAPM " with its trailing blank reads back as tag BAPM with an empty value.
  EXPECT_EQ(block.groups[0].lines[2].tag, "BAPM");
  EXPECT_EQ(block.groups[0].lines[2].value, "");
  EXPECT_EQ(block.groups[1].anchor, "BIRT PLAC");
  EXPECT_EQ(block.groups[1].lines.size(), 2u);
  EXPECT_EQ(block.groups[2].anchor, "FAM 12");
  EXPECT_EQ(block.groups[2].lines[0].tag, "DIV");
  // The "_=" line joins no group; it is looked up by its path, and a path with no such line gives
  // nullptr.
  ASSERT_NE(block.original("BIRT PLAC"), nullptr);
  EXPECT_EQ(*block.original("BIRT PLAC"), "Brookline, , Norfolk County, MA, USA");
  EXPECT_EQ(block.original("DEAT PLAC"), nullptr);
}

TEST(KeptLines, LongValuesGoOnInLinesOfTheirOwnAndComeBackWhole) {
  // A 300-character value with a blank at every seventh place from index 5 gives the formatter
  // many places to break it.
  std::string note(300, 'x');
  for (size_t i = 5; i < note.size(); i += 7) note[i] = ' ';
  note += "\\{3A9}\\{3A9}\\{3A9} end ";  // escapes and a last blank
  std::vector<std::string> lines = formatted(gedcom(2, "NOTE", note));
  // More than four lines shows the value was carried over into continuation lines.
  EXPECT_GT(lines.size(), 4u);
  // Every written line must fit KEPT_LINE_WIDTH and must not end on a blank.
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), static_cast<size_t>(KEPT_LINE_WIDTH)) << line;
    EXPECT_NE(line.back(), ' ') << line;
    EXPECT_NE(line.rfind("_+ ", 0), 0u) << line;
  }
  // Parsing all the written lines gives back a single kept line, so the continuations join onto
  // the NOTE they follow.
  std::vector<KeptLine> back = parse_kept_lines(lines);
  ASSERT_EQ(back.size(), 1u);
  // Blanks at the ends of lines come back escaped; everything else as it was.
  std::string value = back[0].value;
  // Each five-character "\{20}" becomes one blank again before the joined value is compared with
  // the note.
  for (size_t at; (at = value.find("\\{20}")) != std::string::npos;) value.replace(at, 5, " ");
  EXPECT_EQ(value, note);
  EXPECT_EQ(back[0].tag, "NOTE");
  // A pointer is never split, a short line stays one line.
  EXPECT_EQ(formatted(gedcom(0, "SOUR", "", "S1")), (std::vector<std::string>{"_0 @S1@ SOUR"}));
  // An original-kind line is written as "_=", its path, a colon and the value.
  KeptLine original;
  original.kind = KeptKind::kOriginal;
  original.path = "FAM 12 MARR PLAC";
  original.value = "Boston";
  EXPECT_EQ(formatted(original), (std::vector<std::string>{"_=FAM 12 MARR PLAC:Boston"}));
}

TEST(KeptLines, PointersInTheirForms) {
  // Each case pairs a pointer text with the kind, person, partner and id it must parse to; text
  // with anything outside the one pointer gives kNone.
  struct Case {
    const char* value;
    KeptPointerKind kind;
    unsigned person, partner;
    const char* id;
  } cases[] = {
      {"@#I12@", KeptPointerKind::kPerson, 12, 0, ""},
      {"@#F12,0@", KeptPointerKind::kFamily, 12, 0, ""},
      {"@S1@", KeptPointerKind::kRecord, 0, 0, "S1"},
      {"@ADOPTIVE_PARENTS@", KeptPointerKind::kRecord, 0, 0, "ADOPTIVE_PARENTS"},
      {"@#XS99@", KeptPointerKind::kDead, 0, 0, "S99"},
      {"@@ at sign", KeptPointerKind::kNone, 0, 0, ""},
      {"text @S1@", KeptPointerKind::kNone, 0, 0, ""},
      {"@a@b@", KeptPointerKind::kNone, 0, 0, ""},
  };
  for (const Case& c : cases) {
    KeptPointer p = parse_kept_pointer(c.value);
    EXPECT_EQ(p.kind, c.kind) << c.value;
    EXPECT_EQ(p.person, c.person) << c.value;
    EXPECT_EQ(p.partner, c.partner) << c.value;
    EXPECT_EQ(p.id, c.id) << c.value;
    // Each parsed pointer must format back to exactly its text, e.g. kFamily with person 12 and
    // partner 0 gives "@#F12,0@".
    if (c.kind != KeptPointerKind::kNone) {
      EXPECT_EQ(format_kept_pointer(p), c.value);
    }
  }
}

TEST(KeptLines, RenumberingTouchesOnlyNumbersAndIds) {
  // Persons 1-9 raised by 100, person 5 gone; records renamed with "_2".
  KeptRenumbering r{[](unsigned n) { return n == 5 ? 0u : n + 100; },
                    [](const std::string& id) { return id + "_2"; }};
  // Going by these cases: note lines and "_+" lines stay as they are, a person mapped to 0 becomes
  // "@#X" plus the old pointer, a family partner mapped to 0 is written 0, zero in an anchor stays
  // 0, "@#X" pointers and plain numbers in values are left alone.
  const std::pair<const char*, const char*> cases[] = {
      {"A note about @#I3@", "A note about @#I3@"},
      {"_1 ASSO @#I3@", "_1 ASSO @#I103@"},
      {"_1 ASSO @#I5@", "_1 ASSO @#X#I5@"},
      {"_2 FAMC @#F3,5@", "_2 FAMC @#F103,0@"},
      {"_2 FAMC @#F5,0@", "_2 FAMC @#X#F5,0@"},
      {"_1 SOUR @S1@", "_1 SOUR @S1_2@"},
      {"_0 @S1@ SOUR", "_0 @S1_2@ SOUR"},
      {"_0 @N1@ NOTE some text", "_0 @N1_2@ NOTE some text"},
      {"_1 NOTE @#XN9@", "_1 NOTE @#XN9@"},
      {"_@FAM 3 CHIL 5", "_@FAM 103 CHIL 0"},
      {"_@FAMS 0", "_@FAMS 0"},
      {"_=FAM 3 MARR PLAC:12 Oak Street", "_=FAM 103 MARR PLAC:12 Oak Street"},
      {"_+ 12 @#I3@", "_+ 12 @#I3@"},
      {"_1 OCCU Farmer 3", "_1 OCCU Farmer 3"},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(renumber_kept_line(line, r), expected) << line;
}

// From S1 the cut keeps the header lines, U1 through the HEAD's SUBM pointer and R1 through S1's
// REPO pointer; S2 and N1 are reached by nothing and are dropped with their lines.
TEST(KeptLines, TheTreeBlockCutToWhatABranchReaches) {
  const std::vector<std::string> tree = {
      "_@HEAD", "_1 SUBM @U1@", "_@TOP",
      "_0 @U1@ SUBM", "_1 NAME Me",
      "_0 @S1@ SOUR", "_1 REPO @R1@", "_1 TITL A long", "_+ title",
      "_0 @R1@ REPO", "_1 NAME Archive",
      "_0 @S2@ SOUR", "_1 TITL Not wanted",
      "_0 @N1@ NOTE", "_1 CONT unreached",
  };
  EXPECT_EQ(reachable_tree_block(tree, {"S1"}),
            (std::vector<std::string>{"_@HEAD", "_1 SUBM @U1@", "_@TOP", "_0 @U1@ SUBM", "_1 NAME Me",
                                      "_0 @S1@ SOUR", "_1 REPO @R1@", "_1 TITL A long", "_+ title",
                                      "_0 @R1@ REPO", "_1 NAME Archive"}));
  // Only ids named by pointer values are collected, here U1 then R1; the ids in "_0 @id@ SOUR"
  // headers are not.
  std::vector<std::string> ids;
  collect_record_pointers(parse_kept_lines(tree), &ids);
  EXPECT_EQ(ids, (std::vector<std::string>{"U1", "R1"}));
  // kept_record_ids lists the ids of the "_0" record headers in file order.
  EXPECT_EQ(kept_record_ids(parse_kept_lines(tree)), (std::vector<std::string>{"U1", "S1", "R1", "S2", "N1"}));
}

TEST(KeptLines, ABlocksTextRenumberedLineByLine) {
  const KeptRenumbering r{[](unsigned n) { return n + 10; }, nullptr};
  struct Case {
    const char* what;
    std::string text;
    std::string after;
  } cases[] = {
      {"kept lines renumbered, a note line as it is", "_1 ASSO @#I3@\nnote @#I3@\n_@FAMS 3\n",
       "_1 ASSO @#I13@\nnote @#I3@\n_@FAMS 13\n"},
      {"a last line without its line end", "_@FAM 3 CHIL 4\n_1 FAMC @#F3,0@", "_@FAM 13 CHIL 14\n_1 FAMC @#F13,0@"},
      {"empty lines stay", "\n\n_1 ASSO @#I1@\n\n", "\n\n_1 ASSO @#I11@\n\n"},
      {"no text", "", ""},
  };
  // Judging by the cases, the text is renumbered line by line, each line end and empty line is
  // kept, and a last line without its end stays without one.
  for (const Case& c : cases) EXPECT_EQ(renumber_kept_text(c.text, r), c.after) << c.what;
}

// Gives each test scratch files, written with put and read back with get.
class KeptBlockCopy : public ScratchTest {};

// A block's text through renumber_kept_text by a cursor job, as deletion,
// combine and split write it: the opening line and the closing bar as they
// were, the text between blocks untouched.
TEST_F(KeptBlockCopy, ABlockRewrittenThroughTheCursor) {
  // Three blocks, each opened by "|" and its number; the last has no closing bar and no line end.
  put("IN.REF", "\r\n|0\r\n_1 NOTE @#I3@\r\n|\r\n\r\n|9\r\n_1 ASSO @#I3@\r\nnote @#I3@\r\n_@FAMS 3\r\n|\r\n"
                "\r\n|5\r\n_=FAM 3 MARR PLAC:Rome");
  const KeptRenumbering r{[](unsigned n) { return n + 10; }, nullptr};
  // The expectation reads IN.REF again, so the rewritten records end up under the input's name.
  ASSERT_EQ(rewrite_records("IN.REF", "IN.TMP", DataFileKind::kBlocks,
                            [&r](RecordCursor& c) {
                              if (c.is_record()) {
                                // The body is renumbered but rebuilt under the block's own number,
                                // so "|9" stays "|9" while "@#I3@" inside becomes "@#I13@".
                                c.replace_bytes(c.bytes_with_block(c.number(), renumber_kept_text(c.block_body(), r)));
                              }
                              return 0;
                            }),
            0);
  // Block numbers 0, 9 and 5 and the blank lines between blocks are unchanged; only kept lines
  // inside the bodies moved up by 10.
  EXPECT_EQ(get("IN.REF"), "\r\n|0\r\n_1 NOTE @#I13@\r\n|\r\n\r\n|9\r\n_1 ASSO @#I13@\r\nnote @#I3@\r\n"
                           "_@FAMS 13\r\n|\r\n\r\n|5\r\n_=FAM 13 MARR PLAC:Rome");
}

}  // namespace
