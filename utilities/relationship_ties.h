// How two persons of a tree are related: the finder's decision on the
// records and ancestor lists of the two (relationship_search.h), as data,
// and the nearest relationship by marriage when there is none by blood.
// The wording lives in relationship_wording.h.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "utilities/relationship_search.h"

// What the finder reads of a person's genealogy record.
struct PersonLinks {
  std::string father;
  std::string mother;
  std::vector<std::string> spouses;  // as either spouse's record names them, in slot order
  char sex = 0;                      // 'M' or 'F' as recorded or inferred; 0 unknown
};
// The links of a person; empty ones for a person without a record.
using LinksOf = std::function<PersonLinks(const std::string& number)>;

// Which of the finder's tests decided, in the order it applies them.
enum class TieStage {
  kRecords,         // the two records alone (siblings, spouses, parent)
  kAncestorLines,   // one found among the other's ancestors
  kCommonAncestor,  // the search for a common ancestor (also when nothing was found)
};

// The relationship found between a first and a second person. A blood
// relationship is told by the common ancestor's distance from each: the
// generations from the first person up to it and from the second person up
// to it, where 0 means that person is the ancestor (a parent is 1 above its
// child, a grandparent 2).
struct BloodTie {
  bool found = false;
  TieStage stage = TieStage::kRecords;
  bool spouses = false;       // recorded as married (no blood tie)
  bool both_parents = false;  // siblings: the same father and the same mother
  unsigned first_up = 0;
  unsigned second_up = 0;
  bool as_father = false;     // a direct line: the ancestor is named as a father
  std::string ancestor;       // a common ancestor above both (neither is it)
  std::string partner;        // with `ancestor`, a couple of common ancestors

  unsigned distance() const { return first_up + second_up; }
};

// The nearest relationship by marriage: the first person related by blood
// to the second person's spouse (spouse_of_second), or the first person's
// spouse related by blood to the second person.
struct MarriageTie {
  bool found = false;
  bool spouse_of_second = false;
  std::string spouse;  // the spouse on the way
  BloodTie tie;        // first person and spouse, or spouse and second person
  char first_sex = 0;  // recorded or inferred, else the opposite of the spouse's
  char second_sex = 0;
  char spouse_sex = 0;
};

// The finder's searches over one tree. Records and ancestor lists are read
// once each and kept for the life of the object; the references that
// links() and ancestors() return stay valid as long.
class KinshipSearch {
 public:
  KinshipSearch(LinksOf links_of, ParentsOf parents_of);

  const PersonLinks& links(const std::string& number);
  const AncestorList& ancestors(const std::string& number);

  // The finder's answer for two different persons: the tests on the two
  // records in the finder's order (siblings, half-siblings, spouses unless
  // `blood_only`, father, mother), then one among the other's ancestors
  // (the first person's side first), then the nearest common ancestor.
  BloodTie blood_tie(const std::string& first, const std::string& second, bool blood_only);

  // The relationship by marriage with the smallest distance: every spouse
  // of the second person in slot order, then every spouse of the first;
  // the first of the nearest wins.
  MarriageTie marriage_tie(const std::string& first, const std::string& second);

 private:
  LinksOf links_of_;
  ParentsOf parents_of_;
  std::map<std::string, PersonLinks> links_;
  std::map<std::string, AncestorList> ancestors_;
};
