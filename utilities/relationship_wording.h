// The answers of the relationship finder as the text it writes on the
// screen: one function per kind of answer, each returning the whole text
// with its line breaks and tabs, so that the finder only decides which
// answer holds and the wording can be checked on its own.
#pragma once

#include <string>

#include "utilities/relationship_ties.h"

// A person as the finder names it: the name and the person number.
struct NamedPerson {
  std::string name;
  std::string number;
};

// The progress lines; each ends with a carriage return so that the next one
// overwrites it.
extern const char* const RELATIONSHIP_RESEARCH;            // before the direct tests
extern const char* const RELATIONSHIP_MORE_RESEARCH;       // before the ancestor lists
extern const char* const RELATIONSHIP_JUST_MORE_RESEARCH;  // before the common-ancestor search
extern const char* const RELATIONSHIP_SAME_PERSON;         // the same number twice
extern const char* const RELATIONSHIP_NOT_FOUND;           // no relationship found

// "a (#n) and b (#m) are RELATION", for SIBLINGS, HALF-SIBLINGS, SPOUSES.
std::string pair_wording(const NamedPerson& a, const NamedPerson& b, const char* relation);
// "parent is the FATHER (or MOTHER) of child".
std::string parent_wording(const NamedPerson& parent, const NamedPerson& child,
                           const char* relation);
// "GREAT " `count` times, with a line break after every eighth.
std::string greats(unsigned count);
// "ancestor is the [GREAT ...] GRAND FATHER (or MOTHER) of descendant";
// `generation` is 2 for a grandparent.
std::string grandparent_wording(const NamedPerson& ancestor, const NamedPerson& descendant,
                                unsigned generation, bool as_father);
// "a is the [GREAT ...] AUNT or UNCLE of b": the common ancestor is a's
// parent and stands `generation` generations above b (2 and up).
std::string aunt_or_uncle_wording(const NamedPerson& a, const NamedPerson& b, unsigned generation);
// The ordinal ending of a cousin degree, blank included: "st ", "nd ",
// "rd " or "th ".
const char* cousin_suffix(unsigned degree);
// "a and b are d<suffix>COUSINS [ONCE|TWICE|r TIMES REMOVED]" for a common
// ancestor at generation i above a and j above b (both 2 and up).
std::string cousins_wording(const NamedPerson& a, const NamedPerson& b, unsigned i, unsigned j);

// The lines the finder adds below its answer: each starts with a tab and
// ends with a line end, broken at blanks so that no line passes the
// screen's 79th column. A person's name and number in the lines below are
// kept together on one line (together they are shorter than one).
std::string added_lines(const std::string& text);
// "COMMON ANCESTOR: a (#n)", or with `partner` "COMMON ANCESTORS: a (#n)
// and b (#m)", as added lines.
std::string common_ancestor_lines(const NamedPerson& ancestor, const NamedPerson* partner);
// "BY MARRIAGE: x (#n) is the WORD of y (#m)" for the relationship by
// marriage of `first` and `second`, as added lines. The first person is
// the one described, unless the relationship has a word only for the other
// (a grandparent or an aunt or uncle by marriage).
std::string marriage_lines(const MarriageTie& tie, const NamedPerson& first,
                           const NamedPerson& second);
