// A GEDCOM record in memory: a line with the lines under it, as a tree.
//
// The export builds each record as such a tree (the person's own lines, then
// the lines an import kept, each hung under the parent it had) and writes it
// once with write_gedcom_node, which alone knows the rules of a GEDCOM line:
// levels from the depth in the tree, a text's line breaks as CONT lines, a
// long text split by CONC lines (at most 248 characters each, never between
// a blank and a word, so no line ends in a blank), "@" in a text doubled,
// tags of no standard marked with "_", and pointers written only when their
// record is in the file. Values are UTF-8 (tree text goes in through
// utf8_from_cp437 of shared/console/code_page_437.h), so any letter a kept line holds can be written; lengths
// are bytes, and no line passes 255 bytes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "shared/console/code_page_437.h"

struct GedcomNode {
  std::string xref;   // the identifier of a level-0 record, without "@" ("I12"); else empty
  std::string tag;
  std::string value;  // UTF-8 text ("\n" starts a new line: a CONT line), or a pointer "@I12@"
  std::vector<GedcomNode> children;

  // Appends a line under this one and returns it.
  GedcomNode& add(std::string child_tag, std::string child_value = {});
  // The last line under this one with `child_tag`, or nullptr.
  GedcomNode* last(const std::string& child_tag);
  const GedcomNode* first(const std::string& child_tag) const;
};

// The identifiers of the records a file holds (without "@"). The export's
// own "I<number>" and "F<number>" are held by number, so that looking up a
// pointer of a large tree costs no hashing.
class GedcomXrefs {
 public:
  GedcomXrefs() = default;
  GedcomXrefs(std::initializer_list<std::string> xrefs) {
    for (const std::string& xref : xrefs) insert(xref);
  }
  void insert(std::string_view xref);
  template <class It>
  void insert(It first, It last) {
    for (; first != last; ++first) insert(*first);
  }
  bool contains(std::string_view xref) const;

 private:
  std::vector<bool> persons_;   // I<n>
  std::vector<bool> families_;  // F<n>
  std::unordered_set<std::string> others_;
};

// The longest value a CONC line carries, in bytes.
constexpr int GEDCOM_CONC_WIDTH = 248;
// The longest line, in bytes, without its line end.
constexpr int GEDCOM_LINE_WIDTH = 255;

// True when `value` is a pointer: "@", an identifier, "@" (not "@#...", the
// start of an escape).
bool is_gedcom_pointer(const std::string& value);

// Appends the lines of `node` at `level`, each ended by "\n". A line whose
// value points at a record not in `present` is left out with everything under
// it; so is a line without value whose tag asserts nothing alone (a DATE, a
// PLAC, a NOTE with no text) when no line under it is written. An event with
// neither value nor lines under it stays (1 BURI), as do an extension and a
// record.
void write_gedcom_node(std::string& out, const GedcomNode& node, int level, const GedcomXrefs& present);

