// The wording of the relationship finder's answers.
//
// Every answer stands on lines of its own, indented by a tab, with an empty
// line between its parts. Degrees of ancestry are spelled out as a run of
// "GREAT " words, broken onto a new indented line after every eighth so that
// a distant ancestor never runs past the edge of the screen.
#include "utilities/relationship_wording.h"

const char* const RELATIONSHIP_RESEARCH = "\n\nThis will take a little research\r";
const char* const RELATIONSHIP_MORE_RESEARCH = "This will take a little more research...\r";
const char* const RELATIONSHIP_JUST_MORE_RESEARCH =
    "This will take just a little more research...\r";
const char* const RELATIONSHIP_SAME_PERSON = "\n\n\tVery funny!\n\n";
const char* const RELATIONSHIP_NOT_FOUND = "\tSorry, no direct relationship found.   \n\n";

namespace {

constexpr unsigned kGreatsPerLine = 8;

std::string named(const NamedPerson& person) { return person.name + " (#" + person.number + ")"; }

}  // namespace

std::string pair_wording(const NamedPerson& a, const NamedPerson& b, const char* relation) {
  return "\n\n\t" + named(a) + " and \n\n\t" + named(b) + " are\n\n\t" + relation + "\n\n";
}

std::string parent_wording(const NamedPerson& parent, const NamedPerson& child,
                           const char* relation) {
  return "\n\n\t" + named(parent) + " is the\n\n\t" + relation + "\n\n\tof " + named(child) +
         "\n\n";
}

std::string greats(unsigned count) {
  std::string text;
  for (unsigned n = 1; n <= count; ++n) {
    text += "GREAT ";
    if (n % kGreatsPerLine == 0) text += "\n\n\t";
  }
  return text;
}

std::string grandparent_wording(const NamedPerson& ancestor, const NamedPerson& descendant,
                                unsigned generation, bool as_father) {
  return "\n\n\t" + named(ancestor) + " is the\n\n\t" + greats(generation - 2) +
         (as_father ? "GRAND FATHER\n\n" : "GRAND MOTHER\n\n") + "\tof " + named(descendant) +
         "\n\n";
}

std::string aunt_or_uncle_wording(const NamedPerson& a, const NamedPerson& b, unsigned generation) {
  return "\n\n\t" + named(a) + " is the\n\n\t" + greats(generation - 2) + "AUNT or UNCLE" +
         "\n\n\tof " + named(b) + "\n\n";
}

const char* cousin_suffix(unsigned degree) {
  if (degree >= 4 && degree <= 20) return "th ";
  switch (degree % 10) {
    case 1:
      return "st ";
    case 2:
      return "nd ";
    case 3:
      return "rd ";
    default:
      return "th ";
  }
}

std::string cousins_wording(const NamedPerson& a, const NamedPerson& b, unsigned i, unsigned j) {
  const unsigned degree = (i < j ? i : j) - 1;
  std::string text = "\n\n\t" + named(a) + " and\n\n\t" + named(b) + " are\n\n\t" +
                     std::to_string(degree) + cousin_suffix(degree) + "COUSINS";
  if (i != j) {
    const unsigned removed = i > j ? i - j : j - i;
    if (removed == 1) {
      text += " ONCE ";
    } else if (removed == 2) {
      text += " TWICE ";
    } else {
      text += " " + std::to_string(removed) + " TIMES ";
    }
    text += "REMOVED";
  }
  return text + "\n\n";
}
