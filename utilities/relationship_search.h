// The ancestor lists of the relationship finder: a person's ancestors
// generation by generation, a watch for the other person among them, and
// the common ancestor of two lists.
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
// the persons below them, father before mother.
struct AncestorList {
  std::vector<std::string> numbers;
  std::vector<unsigned> generations;                        // of numbers[k]
  std::unordered_map<std::string, unsigned> generation_of;  // number -> its generation
};

// Where the target was met as somebody's father or mother.
struct AncestorFound {
  bool found = false;
  unsigned generation = 0;  // the target's generation above the person (2 and up)
  bool as_father = false;   // named as father (else as mother)
};

// Builds `list` from a person's father and mother upward until no further
// ancestor is reached. Stops early, with `list` incomplete, when a person of
// the list names `target` as father or mother: the first such person of the
// lowest generation tells the answer (father checked before mother).
// `target` empty watches for nothing. Ends on every tree, loops included.
AncestorFound trace_ancestors(const std::string& father, const std::string& mother,
                              const std::string& target, const ParentsOf& parents_of,
                              AncestorList* list);

struct CommonAncestor {
  bool found = false;
  std::string number;
  unsigned first_generation = 0;   // above the first person
  unsigned second_generation = 0;  // above the second person
};

// The first ancestor of `first`'s list (lowest generation, then list order)
// that `second`'s list holds too, with its generation there.
CommonAncestor find_common_ancestor(const AncestorList& first, const AncestorList& second);
