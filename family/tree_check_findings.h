// The findings of the tree check: every fact of the tree that cannot be
// true or is most unlikely, one finding per fact, each a phrase in capitals
// and its details (the dates as written, ages, person numbers as #n).
//
// The rules, in the order a person's findings are given:
//   BORN AFTER DEATH
//   DIED AT OVER 110
//   FATHER UNDER 13 AT BIRTH, MOTHER UNDER 13 AT BIRTH
//   FATHER OVER 80 AT BIRTH, MOTHER OVER 55 AT BIRTH
//   BORN AFTER MOTHER'S DEATH
//   BORN OVER 10 MONTHS AFTER FATHER'S DEATH
//   MARRIED UNDER 13, MARRIED AFTER DEATH, MARRIED BEFORE BIRTH
//   SPOUSE IS A PARENT OR CHILD, SPOUSE IS A SIBLING
//   OWN ANCESTOR
//   FATHER RECORDED AS FEMALE, MOTHER RECORDED AS MALE
//   UNREADABLE DATE, IMPOSSIBLE DATE
//   MARRIAGE ON ONE SIDE ONLY
//   LINK TO MISSING PERSON
//   NUMBER USED TWICE
//   NO NAME
// A rule on dates gives a finding only when it holds for every day each
// date can stand for (tree_check_dates.h); ages are whole years.
#pragma once

#include <string>
#include <vector>

#include "family/tree_check_tree.h"

struct TreeCheckFinding {
  unsigned number;   // the person's
  std::string name;  // as in the name list ("" when it has none)
  std::string text;  // the phrase, then ": " and the details
};

// The findings of the whole tree: persons in number order, each person's
// findings in the order of the rules.
std::vector<TreeCheckFinding> tree_check_findings(const CheckedTree& tree);
