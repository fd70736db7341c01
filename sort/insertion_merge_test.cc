// The ordered entry array of the merges: merging sorted sources gives
// sorted output whichever way the lines arrive, and sorted input takes the
// one-comparison shortcut.
#include "sort/insertion_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Source {
  const std::vector<int>* values;
  size_t next;
};

int compare_sources(const Source& a, const Source& b) {
  int x = (*a.values)[a.next];
  int y = (*b.values)[b.next];
  return (x > y) - (x < y);
}

// Merges sorted sources as the sort does; counts comparisons.
std::vector<int> merge(const std::vector<std::vector<int>>& sources, MergeCounters& counters,
                       long* comparisons) {
  std::vector<Source> entries;
  for (const auto& s : sources) {
    if (!s.empty()) entries.push_back(Source{&s, 0});
  }
  auto counting = [comparisons](const Source& a, const Source& b) {
    ++*comparisons;
    return compare_sources(a, b);
  };
  order_entries(entries.data(), entries.size(), counting);
  std::vector<int> out;
  Source* first = entries.data();
  size_t live = entries.size();
  while (live > 0) {
    out.push_back((*first->values)[first->next]);
    if (++first->next == first->values->size()) {
      ++first;
      --live;
    } else {
      place_first(first, live, counters, counting);
    }
  }
  return out;
}

TEST(InsertionMerge, RandomSourcesComeOutSorted) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::vector<int>> sources(1 + round % 10);
    std::vector<int> all;
    for (auto& s : sources) {
      s.resize(random() % 40);
      for (int& v : s) v = static_cast<int>(random() % 25);  // many equal values
      std::sort(s.begin(), s.end());
      all.insert(all.end(), s.begin(), s.end());
    }
    std::sort(all.begin(), all.end());
    MergeCounters counters;
    long comparisons = 0;
    ASSERT_EQ(merge(sources, counters, &comparisons), all) << round;
  }
}

TEST(InsertionMerge, SortedInputTakesTheShortcut) {
  // Ten sources, each a block of the sorted whole: one source supplies all
  // its lines in a row, so after the first few lines one comparison each
  // is enough.
  std::vector<std::vector<int>> sources(10);
  for (int i = 0; i < 10; ++i) {
    for (int v = 0; v < 1000; ++v) sources[static_cast<size_t>(i)].push_back(i * 1000 + v);
  }
  MergeCounters counters;
  long comparisons = 0;
  std::vector<int> out = merge(sources, counters, &comparisons);
  ASSERT_TRUE(std::is_sorted(out.begin(), out.end()));
  ASSERT_EQ(out.size(), 10000u);
  EXPECT_GT(counters.stays, counters.moves);
  EXPECT_LT(comparisons, 10000 + 200);  // a binary search would take about 3 each
}

TEST(InsertionMerge, NewLineGoesBeforeAnEqualOne) {
  // Entries carry their source number; the moved entry lands before the
  // entry equal to it.
  struct Tagged {
    int value;
    int source;
  };
  auto compare = [](const Tagged& a, const Tagged& b) { return (a.value > b.value) - (a.value < b.value); };
  Tagged entries[] = {{5, 0}, {3, 1}, {5, 2}, {7, 3}};
  MergeCounters counters;
  place_first(entries, 4, counters, compare);
  EXPECT_EQ(entries[0].source, 1);
  EXPECT_EQ(entries[1].source, 0);
  EXPECT_EQ(entries[2].source, 2);
  EXPECT_EQ(entries[3].source, 3);
  EXPECT_EQ(counters.moves, 1u);
}

}  // namespace
