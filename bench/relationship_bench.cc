// How long the relationship finder takes to name two 8th cousins in a large
// tree full of cousin marriages.
//
// Generates a tree of 15 generations of 4,000 persons (60,000 in all) in a
// scratch directory. Every generation is 2,000 married couples (persons 2c
// and 2c + 1, each recorded as the other's spouse), and every person's
// parents are a couple of the generation above. Generations are counted
// from 0 at the top. Up to generation 5 anybody may descend from anybody;
// from generation 6 on the tree is two clans (the first and the second half
// of each generation) that never marry into each other, so a person of the
// last generation (14) in one clan and one in the other share no ancestor
// closer than generation 5, nine generations up: they are 8th cousins.
// Inside a clan, half of all wives are chosen among the husband's first
// cousins (their fathers are brothers) and the rest at random, so every
// person's ancestry folds back on itself many times (pedigree collapse):
// 2^14 lines of descent reach the top generation, which holds only 4,000
// persons.
//
// Times describe_relationship for the first person of the last generation
// in each clan: once cold (reading the name list and the genealogy file
// into memory included), then again with both held. Then an outsider
// without ancestors, married to the first of the two, against the second:
// no blood relationship, so the finder searches the spouses' relatives and
// names the marriage (8th COUSIN BY MARRIAGE).
//
// Run by hand: build/bin/relationship_bench (the target is 1 s for each).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "utilities/relationship_finder.h"
#include "utilities/relationship_search.h"

namespace {

constexpr int kGenerations = 15;
constexpr int kWidth = 4000;              // persons per generation
constexpr int kCouples = kWidth / 2;      // couples per generation
constexpr int kLastSharedGeneration = 5;  // from the next one on: two clans

int person_number(int generation, int k) { return generation * kWidth + k + 1; }
constexpr int kOutsider = kGenerations * kWidth + 1;

// The couples of generation g - 1 that a child of generation g in the clan
// of couple c may descend from: [first, last).
void parent_pool(int g, int c, int* first, int* last) {
  if (g - 1 <= kLastSharedGeneration) {
    *first = 0;
    *last = kCouples;
  } else {
    *first = c < kCouples / 2 ? 0 : kCouples / 2;
    *last = c < kCouples / 2 ? kCouples / 2 : kCouples;
  }
}

struct Counts {
  int cousin_marriages = 0;
};

// parents[g][k]: the couple of generation g - 1 that person k descends from.
Counts generate_tree(std::vector<std::vector<int>>* parents) {
  std::mt19937 random(1817);
  Counts counts;
  parents->assign(kGenerations, std::vector<int>(kWidth, -1));
  for (int g = 1; g < kGenerations; ++g) {
    // The couples of generation g - 1 by the husband's parents, for finding
    // a husband's first cousins on his father's side.
    std::map<int, std::vector<int>> couples_by_husbands_parents;
    if (g >= 2) {
      for (int c = 0; c < kCouples; ++c) {
        couples_by_husbands_parents[(*parents)[g - 1][2 * c]].push_back(c);
      }
    }
    for (int c = 0; c < kCouples; ++c) {
      int first = 0;
      int last = 0;
      parent_pool(g, c, &first, &last);
      const int husbands_parents = first + static_cast<int>(random() % (last - first));
      int wifes_parents = first + static_cast<int>(random() % (last - first));
      if (g >= 2 && random() % 2 == 0) {
        // A couple whose husband is a brother of this husband's father.
        const std::vector<int>& brothers =
            couples_by_husbands_parents[(*parents)[g - 1][2 * husbands_parents]];
        const int pick = brothers[random() % brothers.size()];
        if (pick != husbands_parents && pick >= first && pick < last) {
          wifes_parents = pick;
          ++counts.cousin_marriages;
        }
      }
      (*parents)[g][2 * c] = husbands_parents;
      (*parents)[g][2 * c + 1] = wifes_parents;
    }
  }
  return counts;
}

void write_tree(const std::vector<std::vector<int>>& parents) {
  FILE* nam = std::fopen("BENCH.NAM", "wb");
  FILE* gen = std::fopen("BENCH.GEN", "wb");
  if (nam == nullptr || gen == nullptr) {
    std::fprintf(stderr, "cannot create the tree files\n");
    std::exit(1);
  }
  for (int g = 0; g < kGenerations; ++g) {
    for (int k = 0; k < kWidth; ++k) {
      const int n = person_number(g, k);
      const bool husband = k % 2 == 0;
      const int spouse = person_number(g, husband ? k + 1 : k - 1);
      std::string father;
      std::string mother;
      if (parents[g][k] >= 0) {
        father = std::to_string(person_number(g - 1, 2 * parents[g][k]));
        mother = std::to_string(person_number(g - 1, 2 * parents[g][k] + 1));
      }
      std::fprintf(nam, "%s %s%d|%d|%d|\r\n", husband ? "John" : "Mary", "PERSON", n, n,
                   1500 + 25 * g);
      std::fprintf(gen, "%d|%d||||%s|%s|%d|Parish|%d||||||||||||||||%s\r\n", n, 1500 + 25 * g,
                   father.c_str(), mother.c_str(), spouse, 1520 + 25 * g, husband ? "M" : "F");
    }
  }
  // An outsider without ancestors, married to the first person of the last
  // generation: related by marriage only to everybody else.
  std::fprintf(nam, "Olive OUTSIDER|%d|1900|\r\n", kOutsider);
  std::fprintf(gen, "%d|1900||||||%d|Parish|1920||||||||||||||||F\r\n", kOutsider,
               person_number(kGenerations - 1, 0));
  std::fclose(nam);
  std::fclose(gen);
}

double time_query(const NamedPerson& first, const NamedPerson& second, std::string* answer) {
  answer->clear();
  auto started = std::chrono::steady_clock::now();
  describe_relationship(first, second, [answer](const std::string& text) { *answer += text; });
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

int main() {
  char directory[] = "/tmp/knf_relationship_bench_XXXXXX";
  if (mkdtemp(directory) == nullptr || chdir(directory) != 0) {
    std::perror("scratch directory");
    return 1;
  }
  std::vector<std::vector<int>> parents;
  Counts counts = generate_tree(&parents);
  write_tree(parents);
  reset_configuration();
  set_base_name("BENCH");
  derive_data_file_names();

  const int last = kGenerations - 1;
  const NamedPerson first = {"John PERSON" + std::to_string(person_number(last, 0)),
                             std::to_string(person_number(last, 0))};
  const NamedPerson second = {"John PERSON" + std::to_string(person_number(last, kWidth / 2)),
                              std::to_string(person_number(last, kWidth / 2))};
  std::string answer;
  const double cold = time_query(first, second, &answer);
  const bool eighth = answer.find("8th COUSINS\n") != std::string::npos;
  std::string again;
  const double warm = time_query(first, second, &again);

  // The outsider and the second person share no ancestor: the finder
  // answers by the outsider's marriage, after every blood search failed.
  const NamedPerson outsider = {"Olive OUTSIDER", std::to_string(kOutsider)};
  std::string by_marriage;
  const double marriage = time_query(outsider, second, &by_marriage);

  std::printf("tree: %d persons in %d generations, %d marriages between first cousins\n",
              kGenerations * kWidth, kGenerations, counts.cousin_marriages);
  std::printf("answer: %s\n", answer.substr(answer.rfind('\r') + 1).c_str());
  std::printf("%s and %s: %.3f s with loading the files, %.3f s with the files held\n",
              first.number.c_str(), second.number.c_str(), cold, warm);
  std::printf("answer: %s\n", by_marriage.substr(by_marriage.rfind('\r') + 1).c_str());
  std::printf("%s and %s: %.3f s with the files held\n", outsider.number.c_str(),
              second.number.c_str(), marriage);
  // The size of the first person's ancestry, for scale: different ancestors
  // against lines of descent (every person of the tree has both parents).
  AncestorList list;
  trace_ancestors(
      std::to_string(person_number(last - 1, 2 * parents[last][0])),
      std::to_string(person_number(last - 1, 2 * parents[last][0] + 1)),
      [&parents](const std::string& number, std::string* father, std::string* mother) {
        const int n = std::stoi(number) - 1;
        const int couple = parents[n / kWidth][n % kWidth];
        if (couple < 0) return false;
        *father = std::to_string(person_number(n / kWidth - 1, 2 * couple));
        *mother = std::to_string(person_number(n / kWidth - 1, 2 * couple + 1));
        return true;
      },
      &list);
  std::printf("%s has %zu different ancestors on %ld lines of descent\n", first.number.c_str(),
              list.numbers.size(), (2L << last) - 2);
  std::printf("target, 8th cousins named within 1 s: %s\n",
              eighth && again == answer && cold <= 1.0 ? "met" : "NOT met");
  const bool in_law = by_marriage.find("8th COUSIN BY MARRIAGE") != std::string::npos;
  std::printf("target, the marriage named within 1 s: %s\n",
              in_law && marriage <= 1.0 ? "met" : "NOT met");

  release_family_links();
  release_name_cache();
  unlink("BENCH.NAM");
  unlink("BENCH.GEN");
  if (chdir("/") == 0) rmdir(directory);
  return eighth && in_law ? 0 : 1;
}
