// The finder's decisions against a plain model on random trees.
//
// The model lists every line of descent (each ancestor once per line that
// reaches it, one generation at a time), watches each line for the other
// person, and finds the common ancestor by reading the second listing again
// for every entry of the first, as the finder's first form did with its
// temporary files. The blood ties must agree on trees full of cousin
// marriages; the ties by marriage (a spouse's blood relatives and blood
// relatives' spouses, the nearest one) on trees where people also marry
// in from outside and marry twice.
#include "utilities/relationship_ties.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "utilities/relationship_wording.h"

namespace {

struct Person {
  std::string father;
  std::string mother;
  std::vector<std::string> spouses;  // as this person's record names them
  char sex = 0;                      // as recorded
};
using Tree = std::map<std::string, Person>;

// The record reading both sides share: a person's links, with the
// marriages only the spouse's record names, and the sex as recorded or as
// other records' links tell it.
PersonLinks links_in(const Tree& tree, const std::string& number) {
  PersonLinks links;
  auto it = tree.find(number);
  if (it != tree.end()) {
    links.father = it->second.father;
    links.mother = it->second.mother;
    links.spouses = it->second.spouses;
    links.sex = it->second.sex;
  }
  for (const auto& [other, person] : tree) {
    if (links.sex == 0 && person.father == number) links.sex = 'M';
    if (links.sex == 0 && person.mother == number) links.sex = 'F';
    for (const std::string& spouse : person.spouses) {
      if (spouse != number) continue;
      bool listed = false;
      for (const std::string& known : links.spouses) listed = listed || known == other;
      if (!listed) links.spouses.push_back(other);
    }
  }
  return links;
}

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

// ---- The model ----

// One entry per line of descent: the ancestor, its generation, and the
// other parent of the child that names it.
struct Line {
  std::string number;
  unsigned generation;
  std::string partner;
};
using Lines = std::vector<Line>;

struct Found {
  bool found = false;
  unsigned generation = 0;
  bool as_father = false;
};

Found model_trace(const Tree& tree, const PersonLinks& start, const std::string& target,
                  Lines* lines) {
  lines->clear();
  if (!start.father.empty()) lines->push_back({start.father, 1, start.mother});
  if (!start.mother.empty()) lines->push_back({start.mother, 1, start.father});
  for (unsigned n = 1;; ++n) {
    int count = 0;
    Lines next;
    for (const Line& line : *lines) {
      if (line.generation != n) continue;
      auto it = tree.find(line.number);
      if (it == tree.end()) continue;
      ++count;
      const Person& p = it->second;
      if (!p.father.empty()) next.push_back({p.father, n + 1, p.mother});
      if (!p.mother.empty()) next.push_back({p.mother, n + 1, p.father});
      if (p.father == target) return {true, n + 1, true};
      if (p.mother == target) return {true, n + 1, false};
    }
    lines->insert(lines->end(), next.begin(), next.end());
    if (count == 0) return {};
  }
}

// The lowest generation of `number` in the lines; 0 when none holds it.
unsigned lowest(const Lines& lines, const std::string& number) {
  for (const Line& line : lines) {
    if (line.number == number) return line.generation;
  }
  return 0;
}

BloodTie model_blood(const Tree& tree, const std::string& p, const std::string& q,
                     bool blood_only) {
  const PersonLinks a = links_in(tree, p);
  const PersonLinks b = links_in(tree, q);
  BloodTie tie;
  tie.found = true;
  auto line_of_descent = [&tie](TieStage stage, unsigned first_up, unsigned second_up,
                                bool as_father) {
    tie.stage = stage;
    tie.first_up = first_up;
    tie.second_up = second_up;
    tie.as_father = as_father;
    return tie;
  };
  const bool same_father = !a.father.empty() && a.father == b.father;
  const bool same_mother = !a.mother.empty() && a.mother == b.mother;
  if (same_father || same_mother) {
    tie.first_up = tie.second_up = 1;
    tie.both_parents = same_father && same_mother;
    tie.ancestor = same_father ? a.father : a.mother;
    if (tie.both_parents) tie.partner = a.mother;
    return tie;
  }
  bool married = false;
  for (const std::string& s : a.spouses) married = married || s == q;
  for (const std::string& s : b.spouses) married = married || s == p;
  if (!blood_only && married) {
    tie.spouses = true;
    return tie;
  }
  if (b.father == p) return line_of_descent(TieStage::kRecords, 0, 1, true);
  if (a.father == q) return line_of_descent(TieStage::kRecords, 1, 0, true);
  if (b.mother == p) return line_of_descent(TieStage::kRecords, 0, 1, false);
  if (a.mother == q) return line_of_descent(TieStage::kRecords, 1, 0, false);
  Lines first;
  Lines second;
  Found up = model_trace(tree, a, q, &first);
  if (up.found) return line_of_descent(TieStage::kAncestorLines, up.generation, 0, up.as_father);
  up = model_trace(tree, b, p, &second);
  if (up.found) return line_of_descent(TieStage::kAncestorLines, 0, up.generation, up.as_father);
  tie.stage = TieStage::kCommonAncestor;
  for (const Line& a1 : first) {
    for (const Line& a2 : second) {
      if (a2.number != a1.number) continue;
      tie.first_up = a1.generation;
      tie.second_up = a2.generation;
      tie.ancestor = a1.number;
      if (a1.partner != a1.number && lowest(first, a1.partner) == a1.generation &&
          lowest(second, a1.partner) == a2.generation) {
        tie.partner = a1.partner;
      }
      return tie;
    }
  }
  tie.found = false;
  return tie;
}

// The model's tie by marriage, and how often a nearer one came after a
// farther one in the order the candidates are taken.
MarriageTie model_marriage(const Tree& tree, const std::string& p, const std::string& q,
                           int* nearer_later) {
  struct Candidate {
    bool spouse_of_second;
    std::string spouse;
    BloodTie tie;
  };
  std::vector<Candidate> candidates;
  for (const std::string& s : links_in(tree, q).spouses) {
    if (s.empty() || s == p || s == q) continue;
    BloodTie tie = model_blood(tree, p, s, true);
    if (tie.found) candidates.push_back({true, s, tie});
  }
  for (const std::string& s : links_in(tree, p).spouses) {
    if (s.empty() || s == p || s == q) continue;
    BloodTie tie = model_blood(tree, s, q, true);
    if (tie.found) candidates.push_back({false, s, tie});
  }
  MarriageTie m;
  if (candidates.empty()) return m;
  size_t best = 0;
  for (size_t k = 1; k < candidates.size(); ++k) {
    if (candidates[k].tie.distance() < candidates[best].tie.distance()) best = k;
  }
  if (best != 0) ++*nearer_later;
  m.found = true;
  m.spouse_of_second = candidates[best].spouse_of_second;
  m.spouse = candidates[best].spouse;
  m.tie = candidates[best].tie;
  m.spouse_sex = links_in(tree, m.spouse).sex;
  m.first_sex = links_in(tree, p).sex;
  m.second_sex = links_in(tree, q).sex;
  char& married = m.spouse_of_second ? m.second_sex : m.first_sex;
  const char opposite = m.spouse_sex == 'M' ? 'F' : m.spouse_sex == 'F' ? 'M' : 0;
  if (married == 0) married = opposite;
  return m;
}

// ---- Trees ----

// Generations of `width` persons; each person's parents are picked from the
// generation above among few couples, so that lines of descent meet again
// and again. Some links are missing, some name persons without a record.
Tree cousin_tree(unsigned seed, int generations, int width) {
  std::mt19937 random(seed);
  Tree tree;
  auto number = [width](int generation, int k) {
    return std::to_string(generation * width + k + 1);
  };
  for (int g = 0; g < generations; ++g) {
    for (int k = 0; k < width; ++k) {
      Person person;
      if (g > 0) {
        int couple = static_cast<int>(random() % (width / 2));
        person.father = number(g - 1, 2 * couple);
        person.mother = number(g - 1, 2 * couple + 1);
        if (random() % 10 == 0) person.father.clear();
        if (random() % 10 == 0) person.mother = "9" + person.mother;  // no record
      }
      if (g == generations - 1 || random() % 20 != 0) tree[number(g, k)] = person;
    }
  }
  return tree;
}

// Couples of husband 2c and wife 2c + 1 in each generation (the marriage
// recorded on one side or both); a fifth of each generation married in from
// outside (no parents), some second marriages within the generation, some
// sexes unrecorded, a few records missing.
Tree married_tree(unsigned seed, int generations, int width) {
  std::mt19937 random(seed);
  Tree tree;
  auto number = [width](int generation, int k) {
    return std::to_string(generation * width + k + 1);
  };
  for (int g = 0; g < generations; ++g) {
    for (int k = 0; k < width; ++k) {
      Person person;
      person.sex = random() % 8 == 0 ? 0 : k % 2 == 0 ? 'M' : 'F';
      if (random() % 3 != 0) person.spouses.push_back(number(g, k ^ 1));
      if (random() % 6 == 0) {
        const std::string other = number(g, static_cast<int>(random() % width));
        if (other != number(g, k)) person.spouses.push_back(other);
      }
      if (g > 0 && random() % 5 != 0) {
        const int couple = static_cast<int>(random() % (width / 2));
        person.father = number(g - 1, 2 * couple);
        person.mother = number(g - 1, 2 * couple + 1);
        if (random() % 10 == 0) person.father.clear();
      }
      if (random() % 25 != 0) tree[number(g, k)] = person;
    }
  }
  return tree;
}

std::string described(const BloodTie& t) {
  return std::to_string(t.found) + " stage " + std::to_string(static_cast<int>(t.stage)) +
         " spouses " + std::to_string(t.spouses) + " siblings " + std::to_string(t.both_parents) +
         " up " + std::to_string(t.first_up) + "/" + std::to_string(t.second_up) + " father " +
         std::to_string(t.as_father) + " ancestor " + t.ancestor + " partner " + t.partner;
}

std::string described(const MarriageTie& m) {
  if (!m.found) return "none";
  return (m.spouse_of_second ? "spouse of second " : "spouse of first ") + m.spouse + " " +
         described(m.tie) + " " + marriage_lines(m, {"P", "1"}, {"Q", "2"});
}

TEST(RelationshipTies, BloodTiesSameAsListingEveryLineOfDescent) {
  int found_up = 0;
  int found_common = 0;
  int couples = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const Tree tree = cousin_tree(seed, 7, 10);
    KinshipSearch search([&tree](const std::string& n) { return links_in(tree, n); },
                         parents_in(tree));
    for (const auto& [p, p_record] : tree) {
      for (const auto& [q, q_record] : tree) {
        if (p == q) continue;
        const BloodTie want = model_blood(tree, p, q, false);
        ASSERT_EQ(described(search.blood_tie(p, q, false)), described(want))
            << "seed " << seed << ": " << p << " and " << q;
        if (want.stage == TieStage::kAncestorLines) ++found_up;
        if (want.found && want.stage == TieStage::kCommonAncestor) ++found_common;
        if (!want.partner.empty()) ++couples;
      }
    }
  }
  // The trees must give every kind of answer, or the comparison proves little.
  EXPECT_GT(found_up, 1000);
  EXPECT_GT(found_common, 1000);
  EXPECT_GT(couples, 1000);
}

TEST(RelationshipTies, TiesByMarriageSameAsThePlainModel) {
  int found = 0;
  int nearer_later = 0;
  std::map<std::string, int> words;
  const char* const kWords[] = {"FATHER-IN-LAW", "MOTHER-IN-LAW", "SON-IN-LAW",
                                "DAUGHTER-IN-LAW", "BROTHER-IN-LAW", "SISTER-IN-LAW",
                                "BROTHER- or SISTER-IN-LAW", "STEP-FATHER", "STEP-MOTHER",
                                "STEP-SON", "STEP-DAUGHTER", "GRAND FATHER BY MARRIAGE",
                                "GRAND MOTHER BY MARRIAGE", "AUNT or UNCLE BY MARRIAGE",
                                "COUSIN BY MARRIAGE", "REMOVED BY MARRIAGE"};
  for (unsigned seed = 1; seed <= 8; ++seed) {
    const Tree tree = married_tree(seed, 6, 12);
    KinshipSearch search([&tree](const std::string& n) { return links_in(tree, n); },
                         parents_in(tree));
    for (const auto& [p, p_record] : tree) {
      for (const auto& [q, q_record] : tree) {
        if (p == q || model_blood(tree, p, q, false).found) continue;
        const MarriageTie want = model_marriage(tree, p, q, &nearer_later);
        const MarriageTie got = search.marriage_tie(p, q);
        ASSERT_EQ(described(got), described(want)) << "seed " << seed << ": " << p << " and " << q;
        if (!want.found) continue;
        ++found;
        const std::string text = marriage_lines(want, {"P", "1"}, {"Q", "2"});
        for (const char* word : kWords) {
          if (text.find(std::string(" ") + word + " ") != std::string::npos) ++words[word];
        }
      }
    }
  }
  EXPECT_GT(found, 1000);
  EXPECT_GT(nearer_later, 10);
  for (const char* word : kWords) EXPECT_GT(words[word], 0) << word;
}

}  // namespace
