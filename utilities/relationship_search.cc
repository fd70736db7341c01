// Ancestor lists kept once per person, in the order of discovery.
//
// Listing every line of descent separately makes a list double with every
// generation, and with cousin marriages the same ancestors come back along
// many lines. Only three things are ever asked of such a list: the lowest
// generation at which the other person turns up as somebody's parent (and
// whether as father or mother, for the first person of that generation to
// name him), the first ancestor (lowest generation, then list order) that
// the other list holds too, and that ancestor's lowest generation there.
// All three are decided by each ancestor's first appearance alone: a person
// met again at a later generation brings only parents that were met
// before, one generation after its first appearance. So each ancestor is
// kept once, at the generation that first reaches it, and the lists grow
// generation by generation in the order a full listing would first show
// them (the persons of one generation in the order of their children,
// father before mother). Each ancestor's record is read once, so the work
// grows with the number of different ancestors, and a tree whose links
// loop back (somebody recorded as his own ancestor) ends as soon as the
// loop brings nobody new.
#include "utilities/relationship_search.h"

namespace {

// Adds `number` at `generation` unless it is empty or already listed.
void add_ancestor(const std::string& number, unsigned generation, bool as_father,
                  const std::string& partner, AncestorList* list) {
  if (number.empty()) return;
  if (!list->index_of.emplace(number, list->numbers.size()).second) return;
  list->numbers.push_back(number);
  list->generations.push_back(generation);
  list->as_father.push_back(as_father);
  list->partners.push_back(partner);
}

}  // namespace

unsigned AncestorList::generation_of(const std::string& number) const {
  auto found = index_of.find(number);
  return found == index_of.end() ? 0 : generations[found->second];
}

void trace_ancestors(const std::string& father, const std::string& mother,
                     const ParentsOf& parents_of, AncestorList* list) {
  *list = AncestorList();
  add_ancestor(father, 1, true, mother, list);
  add_ancestor(mother, 1, false, father, list);
  std::string parent_father;
  std::string parent_mother;
  // The list itself is the queue: persons of generation n are read in list
  // order and add generation n + 1 behind them.
  for (size_t k = 0; k < list->numbers.size(); ++k) {
    const unsigned generation = list->generations[k];
    // A copy: adding to the list may move its strings.
    const std::string number = list->numbers[k];
    if (!parents_of(number, &parent_father, &parent_mother)) continue;
    add_ancestor(parent_father, generation + 1, true, parent_mother, list);
    add_ancestor(parent_mother, generation + 1, false, parent_father, list);
  }
}

CommonAncestor find_common_ancestor(const AncestorList& first, const AncestorList& second) {
  for (size_t k = 0; k < first.numbers.size(); ++k) {
    auto there = second.index_of.find(first.numbers[k]);
    if (there != second.index_of.end()) {
      return {true, first.numbers[k], first.generations[k], second.generations[there->second], k};
    }
  }
  return {};
}
