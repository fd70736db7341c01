// The ancestor lists against a plain model that lists every line of descent
// (each ancestor once per line that reaches it, one generation at a time,
// and a common-ancestor search that reads the second list again for every
// entry of the first): both must pick the same answer on trees full of
// cousin marriages; and lists over links that loop must end.
#include "utilities/relationship_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Parents {
  std::string father;
  std::string mother;
};
using Tree = std::map<std::string, Parents>;

ParentsOf parents_in(const Tree& tree) {
  return [&tree](const std::string& number, std::string* father, std::string* mother) {
    auto it = tree.find(number);
    if (it == tree.end()) {
      father->clear();
      mother->clear();
      return false;
    }
    *father = it->second.father;
    *mother = it->second.mother;
    return true;
  };
}

// The model: one entry per line of descent.
using Lines = std::vector<std::pair<std::string, unsigned>>;

AncestorFound model_trace(const Tree& tree, const Parents& start, const std::string& target,
                          Lines* lines) {
  lines->clear();
  if (!start.father.empty()) lines->push_back({start.father, 1});
  if (!start.mother.empty()) lines->push_back({start.mother, 1});
  for (unsigned n = 1;; ++n) {
    int count = 0;
    Lines next;
    for (const auto& [number, generation] : *lines) {
      if (generation != n) continue;
      Parents links;
      auto it = tree.find(number);
      if (it != tree.end()) {
        ++count;
        links = it->second;
        if (!links.father.empty()) next.push_back({links.father, n + 1});
        if (!links.mother.empty()) next.push_back({links.mother, n + 1});
      }
      if (links.father == target) return {true, n + 1, true};
      if (links.mother == target) return {true, n + 1, false};
    }
    lines->insert(lines->end(), next.begin(), next.end());
    if (count == 0) return {};
  }
}

CommonAncestor model_common(const Lines& first, const Lines& second) {
  for (const auto& [a1, i] : first) {
    for (const auto& [a2, j] : second) {
      if (a2 == a1) return {true, a1, i, j};
    }
  }
  return {};
}

// Generations of `width` persons; each person's parents are picked from the
// generation above among few couples, so that lines of descent meet again
// and again. Some links are missing, some name persons without a record.
Tree random_tree(unsigned seed, int generations, int width) {
  std::mt19937 random(seed);
  Tree tree;
  auto number = [width](int generation, int k) {
    return std::to_string(generation * width + k + 1);
  };
  for (int g = 0; g < generations; ++g) {
    for (int k = 0; k < width; ++k) {
      Parents parents;
      if (g > 0) {
        int couple = static_cast<int>(random() % (width / 2));
        parents.father = number(g - 1, 2 * couple);
        parents.mother = number(g - 1, 2 * couple + 1);
        if (random() % 10 == 0) parents.father.clear();
        if (random() % 10 == 0) parents.mother = "9" + parents.mother;  // no record
      }
      if (g == generations - 1 || random() % 20 != 0) tree[number(g, k)] = parents;
    }
  }
  return tree;
}

std::string described(const AncestorFound& found) {
  return std::to_string(found.found) + " " + std::to_string(found.generation) + " " +
         std::to_string(found.as_father);
}
std::string described(const CommonAncestor& common) {
  return std::to_string(common.found) + " " + common.number + " " +
         std::to_string(common.first_generation) + " " + std::to_string(common.second_generation);
}

TEST(RelationshipSearch, SameAnswersAsListingEveryLineOfDescent) {
  int found_up = 0;
  int found_common = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const Tree tree = random_tree(seed, 7, 10);
    const ParentsOf parents_of = parents_in(tree);
    for (const auto& [p, p_parents] : tree) {
      for (const auto& [q, q_parents] : tree) {
        if (p == q) continue;
        Lines model_first;
        AncestorList first;
        AncestorFound want = model_trace(tree, p_parents, q, &model_first);
        AncestorFound got =
            trace_ancestors(p_parents.father, p_parents.mother, q, parents_of, &first);
        ASSERT_EQ(described(got), described(want))
            << "seed " << seed << ": " << p << " up to " << q;
        if (want.found) {
          ++found_up;
          continue;
        }
        Lines model_second;
        AncestorList second;
        want = model_trace(tree, q_parents, p, &model_second);
        got = trace_ancestors(q_parents.father, q_parents.mother, p, parents_of, &second);
        ASSERT_EQ(described(got), described(want))
            << "seed " << seed << ": " << q << " up to " << p;
        if (want.found) continue;
        CommonAncestor model = model_common(model_first, model_second);
        ASSERT_EQ(described(find_common_ancestor(first, second)), described(model))
            << "seed " << seed << ": " << p << " and " << q;
        if (model.found) ++found_common;
      }
    }
  }
  // The trees must give both kinds of answer, or the comparison proves little.
  EXPECT_GT(found_up, 1000);
  EXPECT_GT(found_common, 1000);
}

TEST(RelationshipSearch, LinksThatLoopEndTheList) {
  // 1 -> 2 -> 3 -> 1 by fathers, 3's mother is 4; a guard well above the
  // expected time ends the test binary should the list never stop.
  const Tree tree = {{"1", {"2", ""}}, {"2", {"3", ""}}, {"3", {"1", "4"}}, {"4", {"", ""}}};
  alarm(60);
  AncestorList list;
  AncestorFound found = trace_ancestors("1", "", "5", parents_in(tree), &list);
  alarm(0);
  EXPECT_FALSE(found.found);
  EXPECT_EQ(list.numbers, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(list.generations, (std::vector<unsigned>{1, 2, 3, 4}));
  // A person of the loop is still found where the loop first names it.
  found = trace_ancestors("1", "", "4", parents_in(tree), &list);
  EXPECT_TRUE(found.found);
  EXPECT_EQ(found.generation, 4u);
  EXPECT_FALSE(found.as_father);
}

}  // namespace
