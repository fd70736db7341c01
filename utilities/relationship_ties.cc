// The relationship finder's decisions as data.
//
// A blood tie is read first from the two records (shared parents, a
// marriage, one being the other's father or mother), then from the
// ancestor lists: the lowest generation at which one turns up among the
// other's ancestors, and otherwise the first common ancestor of the first
// person's list. Each list is complete (relationship_search.cc), so a
// person's list serves every question asked about him: the finder's own
// answer and the ties of his spouses' relatives alike.
//
// A relationship by marriage goes through one marriage and one blood tie:
// the first person is a blood relative of the second's spouse, or the
// first person's spouse is a blood relative of the second. Its distance is
// that of the blood tie; of several, the nearest is taken.
#include "utilities/relationship_ties.h"

#include <utility>

namespace {

char opposite(char sex) { return sex == 'M' ? 'F' : sex == 'F' ? 'M' : 0; }

// A tie of two persons on one line of descent: `up` generations between
// them, the first person the ancestor when `first_is_ancestor`.
BloodTie direct_line(TieStage stage, bool first_is_ancestor, unsigned up, bool as_father) {
  BloodTie tie;
  tie.found = true;
  tie.stage = stage;
  tie.first_up = first_is_ancestor ? 0 : up;
  tie.second_up = first_is_ancestor ? up : 0;
  tie.as_father = as_father;
  return tie;
}

// A tie through a common ancestor above both.
BloodTie collateral(TieStage stage, unsigned first_up, unsigned second_up, std::string ancestor,
                    std::string partner) {
  BloodTie tie;
  tie.found = true;
  tie.stage = stage;
  tie.first_up = first_up;
  tie.second_up = second_up;
  tie.ancestor = std::move(ancestor);
  tie.partner = std::move(partner);
  return tie;
}

bool names_spouse(const PersonLinks& links, const std::string& number) {
  for (const std::string& spouse : links.spouses) {
    if (spouse == number) return true;
  }
  return false;
}

}  // namespace

KinshipSearch::KinshipSearch(LinksOf links_of, ParentsOf parents_of)
    : links_of_(std::move(links_of)), parents_of_(std::move(parents_of)) {}

const PersonLinks& KinshipSearch::links(const std::string& number) {
  auto found = links_.find(number);
  if (found == links_.end()) found = links_.emplace(number, links_of_(number)).first;
  return found->second;
}

const AncestorList& KinshipSearch::ancestors(const std::string& number) {
  auto found = ancestors_.find(number);
  if (found == ancestors_.end()) {
    const PersonLinks& own = links(number);
    found = ancestors_.emplace(number, AncestorList()).first;
    trace_ancestors(own.father, own.mother, parents_of_, &found->second);
  }
  return found->second;
}

BloodTie KinshipSearch::blood_tie(const std::string& first, const std::string& second,
                                  bool blood_only) {
  const PersonLinks& a = links(first);
  const PersonLinks& b = links(second);
  const bool same_father = !a.father.empty() && a.father == b.father;
  const bool same_mother = !a.mother.empty() && a.mother == b.mother;
  if (same_father && same_mother) {
    BloodTie tie = collateral(TieStage::kRecords, 1, 1, a.father, a.mother);
    tie.both_parents = true;
    return tie;
  }
  if (same_father) return collateral(TieStage::kRecords, 1, 1, a.father, "");
  if (same_mother) return collateral(TieStage::kRecords, 1, 1, a.mother, "");
  if (!blood_only && (names_spouse(b, first) || names_spouse(a, second))) {
    BloodTie tie;
    tie.found = true;
    tie.spouses = true;
    return tie;
  }
  if (first == b.father) return direct_line(TieStage::kRecords, true, 1, true);
  if (second == a.father) return direct_line(TieStage::kRecords, false, 1, true);
  if (first == b.mother) return direct_line(TieStage::kRecords, true, 1, false);
  if (second == a.mother) return direct_line(TieStage::kRecords, false, 1, false);

  const AncestorList& above_first = ancestors(first);
  auto up = above_first.index_of.find(second);
  if (up != above_first.index_of.end()) {
    return direct_line(TieStage::kAncestorLines, false, above_first.generations[up->second],
                       above_first.as_father[up->second]);
  }
  const AncestorList& above_second = ancestors(second);
  up = above_second.index_of.find(first);
  if (up != above_second.index_of.end()) {
    return direct_line(TieStage::kAncestorLines, true, above_second.generations[up->second],
                       above_second.as_father[up->second]);
  }

  const CommonAncestor common = find_common_ancestor(above_first, above_second);
  if (!common.found) {
    BloodTie none;
    none.stage = TieStage::kCommonAncestor;
    return none;
  }
  // The other parent of the child through which the first list reached the
  // ancestor is a common ancestor too when both lists hold it as high.
  std::string partner = above_first.partners[common.first_index];
  if (partner == common.number || above_first.generation_of(partner) != common.first_generation ||
      above_second.generation_of(partner) != common.second_generation) {
    partner.clear();
  }
  return collateral(TieStage::kCommonAncestor, common.first_generation, common.second_generation,
                    common.number, partner);
}

MarriageTie KinshipSearch::marriage_tie(const std::string& first, const std::string& second) {
  MarriageTie best;
  auto consider = [&](bool spouse_of_second, const std::string& spouse) {
    if (spouse.empty() || spouse == first || spouse == second) return;
    // A parent or child of the spouse's is as near as a tie comes.
    if (best.found && best.tie.distance() == 1) return;
    const BloodTie tie = spouse_of_second ? blood_tie(first, spouse, true)
                                          : blood_tie(spouse, second, true);
    if (!tie.found || (best.found && tie.distance() >= best.tie.distance())) return;
    best.found = true;
    best.spouse_of_second = spouse_of_second;
    best.spouse = spouse;
    best.tie = tie;
  };
  for (const std::string& spouse : links(second).spouses) consider(true, spouse);
  for (const std::string& spouse : links(first).spouses) consider(false, spouse);
  if (!best.found) return best;

  best.spouse_sex = links(best.spouse).sex;
  best.first_sex = links(first).sex;
  best.second_sex = links(second).sex;
  // The married one of the two, when nothing else tells, is taken to be of
  // the other sex than the spouse.
  char& married = best.spouse_of_second ? best.second_sex : best.first_sex;
  if (married == 0) married = opposite(best.spouse_sex);
  return best;
}
