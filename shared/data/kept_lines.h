// Kept lines: what a GEDCOM import keeps of a file beyond the tree's fields,
// so that an export can write every line back under the parent it had.
//
// WHERE. In the reference file (<base>.REF). A person's kept lines stand in
// the person's block(s), among the person's notes, so that the jobs that
// carry a person's references carry them too. What belongs to no person
// stands in the block of number 0, the tree's block: the records of the file
// other than persons and families (SOUR, NOTE, REPO, OBJE, SUBM, SUBN, and
// any other level-0 record), a family that names neither partner, and the
// header's own lines. No person has the number 0, so no screen shows that
// block as somebody's; REDUNDANT ENTRIES leaves it, a combine keeps both
// trees' (record ids made unique), a split keeps the records its branch
// points to.
//
// LINES. A block line that begins with "_" is a kept line; every other line
// is note text, as block lines always were. By the character after "_":
//   "_" digits ...   a GEDCOM line: level, blank, ["@" id "@" blank: only on
//                    level 0 in the tree's block], tag, [blank, value]:
//                    "_1 OCCU Farmer", "_2 DATE 1900", "_0 @S1@ SOUR". Older
//                    imports wrote the same form, always under the person's
//                    record, an empty value with a blank after the tag.
//   "_@" path        an anchor: the GEDCOM lines after it, up to the next
//                    anchor or the end of the block, stand under the line
//                    that the path names (PATHS). A person's block begins at
//                    "INDI", the tree's block at "TOP".
//   "_=" path ":" value
//                    an original: the field at the path holds what the import
//                    made of this value (shortened, converted, in plain
//                    letters). It applies while the field still holds exactly
//                    that (gedcom/kept_values.h); the user may have changed it.
//   "_~" value       the original letters of the note line right after it.
//   "_+" text        continues the kept line before it: the text is appended
//                    to its value with nothing between. No kept line is
//                    longer than KEPT_LINE_WIDTH characters (the width the
//                    FAMILY RECORDS text window keeps whole); a longer one
//                    goes on in "_+" lines, never split inside a pointer or a
//                    "\{...}". A blank at either end of a line is "\{20}".
//   "_"              alone: the note before it ends; the next note line
//                    starts a new note. (Any kept line but "_~" ends a note.)
//
// LEVELS. A kept GEDCOM line keeps the level it had in the file. The lines
// under an anchor are the anchor line's sub-lines and theirs, in file order;
// the first stands one level below the anchor line, as in the file (INDI 0,
// NAME 1, BIRT PLAC 2, FAM s 0, FAM s MARR DATE 2, TOP -1, HEAD 0). Files
// with level jumps keep them; a writer that must step by one re-levels.
//
// PATHS of anchors and originals. Words are tags, or person numbers (every
// word of digits is one: s, a, b, c below; 0 for nobody):
//   INDI                 the person's record
//   NAME, TITL, SEX      the person's first NAME; the TITL whose first three
//                        letters follow the name after ", "; the SEX line
//   BIRT, BIRT DATE, BIRT PLAC, DEAT, DEAT DATE, DEAT PLAC
//                        the first BIRT (DEAT) event and its first DATE, PLAC;
//                        originals "_=BIRT:Y" (the event line's own value),
//                        "_=BIRT DATE:BET 1850 AND 1860", "_=BIRT PLAC:..."
//   ADDR, PHON, BIO      the address the address book holds, a phone, the
//                        biography note
//   FAMC                 the link to the family of the father and mother that
//                        the tree holds for the person
//   FAMS s               the link to the family of the person and spouse s
//   FAM s                the family record of the person and s (a one-partner
//                        family with s 0), kept in the block of its first
//                        partner (the husband, else the wife); an "_@FAM s"
//                        anchor with no lines under it still says the family
//                        exists (a couple past the fourth marriage, a partner
//                        without spouse or children)
//   FAM s HUSB, FAM s WIFE, FAM s CHIL c, FAM s MARR, FAM s MARR DATE,
//   FAM s MARR PLAC      lines of that family record; the originals
//                        "_=FAM s MARR DATE:..." and "_=FAM s MARR PLAC:..."
//                        belong to the marriage slot that links the couple
//   TOP, HEAD            in the tree's block: level-0 records, the header
// A path names a line the tree holds fields for. When the tree no longer
// holds it (an event without date and place, a marriage deleted), the lines
// under it are written under a bare line of that tag (1 BIRT, 1 MARR), or
// left out where the line cannot stand bare (a PLAC or DATE that is gone).
// A level-1 kept line under INDI that is a FAMC names a further family of
// which the person is a child (adopted, fostered): its family gets a CHIL.
//
// POINTERS. A value that is a pointer has one of these forms:
//   @#In@      person n of the tree
//   @#Fa,b@    the family of persons a and b (either order; 0 for a missing
//              partner); a writer makes the family when the tree has no
//              other trace of it
//   @id@       the record of the tree's block whose level-0 line carries @id@
//   @#Xtext@   a pointer to nothing: the file named a record it lacked, or
//              the person it named was deleted or left out of a split (text
//              is what the pointer held before); write no pointer
// Record ids never begin with "#" and never are I or F followed by digits
// only, so they cannot clash with "@I12@" and "@F3@" of an export.
//
// TEXT. Kept values and originals hold the file's own letters in the tree's
// character set: a character that code page 437 holds (Greek letters
// excepted) as its byte, any other as "\{hex}" with its Unicode code point:
// "|", control characters, "\" before "{", letters of other scripts, Greek.
// Note lines and the tree's fields hold the plain form (gedcom/kept_text.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>


constexpr int KEPT_LINE_WIDTH = 78;     // characters of a kept line at most
constexpr const char* TREE_BLOCK = "0";  // the number of the tree's block

enum class KeptKind : char {
  kNote,          // a note line (any line that does not begin with "_")
  kGedcom,        // "_1 OCCU Farmer"
  kAnchor,        // "_@BIRT PLAC"
  kOriginal,      // "_=BIRT PLAC:Brookline, Norfolk County, MA, USA"
  kNoteOriginal,  // "_~..." for the note line after it
  kNoteEnd,       // "_"
};

// One kept line, continuations joined.
struct KeptLine {
  KeptKind kind = KeptKind::kNote;
  int level = 0;      // kGedcom
  std::string id;     // kGedcom: the record's id on a level-0 line, without "@"
  std::string tag;    // kGedcom
  std::string path;   // kAnchor, kOriginal
  std::string value;  // kGedcom, kOriginal, kNoteOriginal (tree text); kNote: the line
};

// The lines of a block (a person's blocks joined, in file order) as kept
// lines: "_+" lines are joined to the kept line before them (after a note
// line, or first, one is a note line as it stands).
std::vector<KeptLine> parse_kept_lines(const std::vector<std::string>& block_lines);

// Appends `line` to `out` as block lines of at most KEPT_LINE_WIDTH
// characters (with "_+" lines). A note line goes as it is.
void format_kept_line(const KeptLine& line, std::vector<std::string>* out);

// A note: its lines, each with its original letters ("" when it has none).
using KeptNote = std::vector<std::pair<std::string, std::string>>;

// GEDCOM lines under one anchor, in block order.
struct KeptGroup {
  std::string anchor;
  std::vector<KeptLine> lines;  // kind kGedcom
};

// A block's kept lines sorted by what they are.
struct KeptBlock {
  std::vector<KeptGroup> groups;  // in block order; an anchor may come more than once
  std::vector<std::pair<std::string, std::string>> originals;  // path, value
  std::vector<KeptNote> notes;    // in block order
  // Notes and groups in the order the block holds them: (true, note index)
  // or (false, group index).
  std::vector<std::pair<bool, size_t>> order;
  // The original kept for `path`, or nullptr.
  const std::string* original(std::string_view path) const;
};
// `first_anchor` is "INDI" for a person's block, "TOP" for the tree's.
KeptBlock read_kept_block(const std::vector<std::string>& block_lines, const char* first_anchor = "INDI");

enum class KeptPointerKind { kNone, kPerson, kFamily, kRecord, kDead };

struct KeptPointer {
  KeptPointerKind kind = KeptPointerKind::kNone;  // kNone: the value is no pointer
  unsigned person = 0;   // kPerson: the person; kFamily: one partner (0 for none)
  unsigned partner = 0;  // kFamily: the other partner (0 for none)
  std::string id;        // kRecord: the record id; kDead: what the pointer held
};
KeptPointer parse_kept_pointer(std::string_view value);
std::string format_kept_pointer(const KeptPointer& pointer);

// The person numbers of a path ("FAM 12 CHIL 14": 12, 14).
std::vector<unsigned> kept_path_numbers(std::string_view path);

// What a tree job does to person numbers and record ids in kept lines.
struct KeptRenumbering {
  // The new number of person n (n >= 1); 0 when the person is gone.
  std::function<unsigned(unsigned)> person;
  // The new id of a record of the tree's block; nullptr keeps ids.
  std::function<std::string(const std::string&)> record;
};

// One block line with the person numbers of its path or pointer and its
// record ids renumbered; any other line as it is. A pointer to a person who
// is gone becomes a pointer to nothing, a family with both partners gone
// too; a gone person in a path becomes 0.
std::string renumber_kept_line(const std::string& block_line, const KeptRenumbering& renumbering);

// A block's text as it stands in the file (the record cursor's
// block_body: lines each ended by a line end, the last perhaps not), every
// line through renumber_kept_line; line ends and every other byte as they
// stand. A cursor job over a reference file writes it back with
// bytes_with_block.
std::string renumber_kept_text(const std::string& text, const KeptRenumbering& renumbering);

// The ids of the records of the tree's block (its level-0 lines with an id).
std::vector<std::string> kept_record_ids(const std::vector<KeptLine>& tree_block);

// The ids of records that `lines` point to.
void collect_record_pointers(const std::vector<KeptLine>& lines, std::vector<std::string>* ids);

// The tree's block cut down to the header and the records that `wanted`
// names and, in turn, the records those point to (a split's branch).
std::vector<std::string> reachable_tree_block(const std::vector<std::string>& tree_block,
                                              std::vector<std::string> wanted);
