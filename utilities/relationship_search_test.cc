// The ancestor lists: each ancestor once, at its lowest generation, with
// how it was first reached; and lists over links that loop must end. (Held
// against a plain model of every line of descent in relationship_ties_test.)
#include "utilities/relationship_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tree = std::map<std::string, std::pair<std::string, std::string>>;  // father, mother

ParentsOf parents_in(const Tree& tree) {
  return [&tree](const std::string& number, std::string* father, std::string* mother) {
    auto it = tree.find(number);
    if (it == tree.end()) {
      father->clear();
      mother->clear();
      return false;
    }
    *father = it->second.first;
    *mother = it->second.second;
    return true;
  };
}

TEST(RelationshipSearch, EachAncestorOnceWithHowItWasReached) {
  // 10's parents are 20 and 21; 20's are 30 and 31; 21's father is 30 too
  // (met again one generation lower) and her mother 32 has no record.
  const Tree tree = {{"20", {"30", "31"}}, {"21", {"30", "32"}}, {"30", {"", ""}},
                     {"31", {"", ""}}};
  AncestorList list;
  trace_ancestors("20", "21", parents_in(tree), &list);
  EXPECT_EQ(list.numbers, (std::vector<std::string>{"20", "21", "30", "31", "32"}));
  EXPECT_EQ(list.generations, (std::vector<unsigned>{1, 1, 2, 2, 2}));
  EXPECT_EQ(list.as_father, (std::vector<bool>{true, false, true, false, false}));
  EXPECT_EQ(list.partners, (std::vector<std::string>{"21", "20", "31", "30", "30"}));
  EXPECT_EQ(list.generation_of("32"), 2u);
  EXPECT_EQ(list.generation_of("10"), 0u);
}

TEST(RelationshipSearch, LinksThatLoopEndTheList) {
  // 1 -> 2 -> 3 -> 1 by fathers, 3's mother is 4; a guard well above the
  // expected time ends the test binary should the list never stop.
  const Tree tree = {{"1", {"2", ""}}, {"2", {"3", ""}}, {"3", {"1", "4"}}, {"4", {"", ""}}};
  alarm(60);
  AncestorList list;
  trace_ancestors("1", "", parents_in(tree), &list);
  alarm(0);
  EXPECT_EQ(list.numbers, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(list.generations, (std::vector<unsigned>{1, 2, 3, 4}));
  EXPECT_FALSE(list.as_father[3]);
}

}  // namespace
