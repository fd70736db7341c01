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
// Characters of an added line after its tab: columns 9 to 79.
constexpr size_t kAddedLineWidth = 71;

std::string named(const NamedPerson& person) { return person.name + " (#" + person.number + ")"; }

// Joins the words of a text so that added_lines keeps them on one line
// (control characters never stand in names or numbers).
constexpr char kGlue = '\x01';
std::string glued(std::string text) {
  for (char& c : text) {
    if (c == ' ') c = kGlue;
  }
  return text;
}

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

namespace {

// "d<suffix>COUSINS [ONCE|TWICE|r TIMES REMOVED]", or COUSIN for one.
std::string cousin_words(unsigned i, unsigned j, const char* cousin) {
  const unsigned degree = (i < j ? i : j) - 1;
  std::string text = std::to_string(degree) + cousin_suffix(degree) + cousin;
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
  return text;
}

}  // namespace

std::string cousins_wording(const NamedPerson& a, const NamedPerson& b, unsigned i, unsigned j) {
  return "\n\n\t" + named(a) + " and\n\n\t" + named(b) + " are\n\n\t" +
         cousin_words(i, j, "COUSINS") + "\n\n";
}

std::string added_lines(const std::string& text) {
  std::string out;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t blank = text.find(' ', at);
    if (blank == std::string::npos) blank = text.size();
    const std::string word = text.substr(at, blank - at);
    at = blank + 1;
    if (!line.empty() && line.size() + 1 + word.size() > kAddedLineWidth) {
      out += "\t" + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out += "\t" + line + "\n";
  for (char& c : out) {
    if (c == kGlue) c = ' ';
  }
  return out;
}

std::string common_ancestor_lines(const NamedPerson& ancestor, const NamedPerson* partner) {
  if (partner == nullptr) return added_lines("COMMON ANCESTOR: " + glued(named(ancestor)));
  return added_lines("COMMON ANCESTORS: " + glued(named(ancestor)) + " and " +
                     glued(named(*partner)));
}

namespace {

// "GREAT " `count` times on one line.
std::string greats_in_line(unsigned count) {
  std::string text;
  for (unsigned n = 0; n < count; ++n) text += "GREAT ";
  return text;
}

// The word for a man, for a woman, or for somebody whose sex is unknown.
const char* by_sex(char sex, const char* man, const char* woman, const char* unknown) {
  return sex == 'M' ? man : sex == 'F' ? woman : unknown;
}

// "[GREAT ...] GRAND FATHER BY MARRIAGE" for an ancestor `generation`
// generations up (2 and up).
std::string grandparent_by_marriage(unsigned generation, char sex) {
  return greats_in_line(generation - 2) +
         by_sex(sex, "GRAND FATHER", "GRAND MOTHER", "GRAND FATHER or MOTHER") + " BY MARRIAGE";
}

std::string aunt_or_uncle_by_marriage(unsigned generation) {
  return greats_in_line(generation - 2) + "AUNT or UNCLE BY MARRIAGE";
}

}  // namespace

std::string marriage_lines(const MarriageTie& m, const NamedPerson& first,
                           const NamedPerson& second) {
  // The blood tie runs from the first person to the second's spouse, or
  // from the first person's spouse to the second person: near_up counts the
  // generations from its end that is one of the two up to the common
  // ancestor, spouse_up those from the spouse's end (0: that end is the
  // ancestor).
  const BloodTie& t = m.tie;
  const unsigned near_up = m.spouse_of_second ? t.first_up : t.second_up;
  const unsigned spouse_up = m.spouse_of_second ? t.second_up : t.first_up;
  // The sex of an ancestor on a direct line, as the finder names him.
  const char ancestor_sex = t.as_father ? 'M' : 'F';
  std::string word;
  bool first_is_subject = true;
  if (m.spouse_of_second) {
    // first —blood— spouse =married= second
    if (near_up == 0 && spouse_up == 1) {
      word = by_sex(m.first_sex != 0 ? m.first_sex : ancestor_sex, "FATHER-IN-LAW",
                    "MOTHER-IN-LAW", "FATHER- or MOTHER-IN-LAW");
    } else if (near_up == 1 && spouse_up == 0) {
      word = by_sex(m.first_sex, "STEP-SON", "STEP-DAUGHTER", "STEP-SON or STEP-DAUGHTER");
    } else if (near_up == 0) {
      word = grandparent_by_marriage(spouse_up, ancestor_sex);
    } else if (spouse_up == 0) {
      word = grandparent_by_marriage(near_up, m.second_sex);
      first_is_subject = false;
    }
  } else {
    // first =married= spouse —blood— second
    if (spouse_up == 0 && near_up == 1) {
      word = by_sex(m.first_sex, "STEP-FATHER", "STEP-MOTHER", "STEP-FATHER or STEP-MOTHER");
    } else if (spouse_up == 1 && near_up == 0) {
      word = by_sex(m.first_sex, "SON-IN-LAW", "DAUGHTER-IN-LAW", "SON- or DAUGHTER-IN-LAW");
    } else if (spouse_up == 0) {
      word = grandparent_by_marriage(near_up, m.first_sex);
    } else if (near_up == 0) {
      word = grandparent_by_marriage(spouse_up, ancestor_sex);
      first_is_subject = false;
    }
  }
  if (word.empty()) {
    // Through a common ancestor above both ends of the blood tie, which
    // runs from the first person's side to the second's.
    const unsigned first_side = t.first_up;
    const unsigned second_side = t.second_up;
    if (first_side == 1 && second_side == 1) {
      word = by_sex(m.first_sex, "BROTHER-IN-LAW", "SISTER-IN-LAW", "BROTHER- or SISTER-IN-LAW");
    } else if (first_side == 1) {
      word = aunt_or_uncle_by_marriage(second_side);
    } else if (second_side == 1) {
      word = aunt_or_uncle_by_marriage(first_side);
      first_is_subject = false;
    } else {
      word = cousin_words(first_side, second_side, "COUSIN") + " BY MARRIAGE";
    }
  }
  const NamedPerson& subject = first_is_subject ? first : second;
  const NamedPerson& object = first_is_subject ? second : first;
  return added_lines("BY MARRIAGE: " + glued(named(subject)) + " is the " + word + " of " +
                     glued(named(object)));
}
