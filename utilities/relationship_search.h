// The ancestor lists of the relationship finder: a person's ancestors
// generation by generation, and the common ancestor of two lists.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// Gives the father and mother numbers of a person's genealogy record (empty
// text for a missing link); false, with both empty, when the person has no
// record.
using ParentsOf =
    std::function<bool(const std::string& number, std::string* father, std::string* mother)>;

// A person's ancestors, each once, at the lowest generation that reaches it
// (1 = parents, 2 = grandparents ...), in the order the generations reach
// them: generation by generation, and within one generation in the order of
// the persons below them, father before mother. Each entry also tells how
// it was first reached: as the father or the mother of the first person of
// the list (or the person himself) that names it, and that child's other
// parent.
struct AncestorList {
  std::vector<std::string> numbers;
  std::vector<unsigned> generations;   // of numbers[k]
  std::vector<bool> as_father;         // numbers[k] first named as a father
  std::vector<std::string> partners;   // the other parent of that child ("" for none)
  std::unordered_map<std::string, size_t> index_of;  // number -> k

  // The generation of `number`; 0 when the list does not hold it.
  unsigned generation_of(const std::string& number) const;
};

// Builds `list` from a person's father and mother upward until no further
// ancestor is reached. Ends on every tree, loops included.
void trace_ancestors(const std::string& father, const std::string& mother,
                     const ParentsOf& parents_of, AncestorList* list);

struct CommonAncestor {
  bool found = false;
  std::string number;
  unsigned first_generation = 0;   // above the first person
  unsigned second_generation = 0;  // above the second person
  size_t first_index = 0;          // its entry in the first list
};

// The first ancestor of `first`'s list (lowest generation, then list order)
// that `second`'s list holds too, with its generation there.
CommonAncestor find_common_ancestor(const AncestorList& first, const AncestorList& second);
