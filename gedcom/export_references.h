// A person's reference blocks as the export reads them: the full name an
// import kept ("Full name - ..."), the notes, and the GEDCOM lines an import
// kept ("_1 OCCU Farmer"), in block order.
#pragma once

#include <string>
#include <vector>

#include "gedcom/gedcom_node.h"

struct ReferenceItem {
  enum Kind { kNote, kGedcom } kind = kNote;
  std::vector<std::string> note;  // kNote: the lines of one note (code page 437)
  int level = 0;                  // kGedcom: the line as kept
  std::string tag;
  std::string value;
};

struct PersonReferences {
  std::string full_name;  // the NAME value of the imported file, or ""
  std::vector<ReferenceItem> items;
};

// Reads a person's block lines. A line "_<level> <tag>[ <value>]" is a kept
// GEDCOM line; "_" alone ends a note; the first "Full name - " line gives the
// full name; every other line is note text, one note per run of such lines.
PersonReferences read_references(const std::vector<std::string>& lines);

// Adds the notes (NOTE with CONT lines) and the kept lines to `person`, in
// their order: each kept line under the line of the level above it (a line
// whose parent is not there goes under the nearest line above it, so levels
// step by one). A kept line with a pointer is left out with its sub-lines,
// as the records of the file it came from are not in the tree; a kept SEX
// line gives way to the tree's sex (`has_sex`). A kept DATE goes out in the
// standard's grammar, with the value as kept in a _PHRASE line when that
// differs (numeric dates day first when `day_first`).
void add_references(GedcomNode& person, const PersonReferences& references, bool has_sex, bool day_first);

// The tags of the kept lines: of level 1 (under the person), and "CAUS" when
// any kept line is a cause. An item written in the same tag would not be
// told from them.
// (Read from the block lines themselves, for every person at once.)
void collect_kept_tags(const std::vector<std::string>& block_lines, std::vector<std::string>* tags);
