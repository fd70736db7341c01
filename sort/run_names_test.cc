// Run file names: the two-letter names and the longer ones after them.
#include "sort/run_names.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RunNames, CountInLetters) {
  // The cases sit at each edge where names gain a letter: 676 ends two letters and 676 + 17576
  // ends three, so the next run is "srtaaaa".
  const struct {
    long k;
    const char* name;
  } cases[] = {{1, "srtaa"},    {2, "srtab"},     {26, "srtaz"},   {27, "srtba"},
               {676, "srtzz"},  {677, "srtaaa"},  {678, "srtaab"}, {676 + 17576, "srtzzz"},
               {676 + 17576 + 1, "srtaaaa"}};
  for (const auto& c : cases) {
    EXPECT_EQ(run_file_name(c.k), c.name) << c.k;
  }
}

TEST(RunNames, AreAllDifferent) {
  std::set<std::string> names;
  // Twenty thousand runs cross from two-letter into three-letter names, so any clash between
  // lengths would shrink the set.
  for (long k = 1; k <= 20000; ++k) names.insert(run_file_name(k));
  EXPECT_EQ(names.size(), 20000u);
}

TEST(RunNames, AreRecognisedInAnyCase) {
  EXPECT_TRUE(looks_like_run_file_name("srtaa"));
  EXPECT_TRUE(looks_like_run_file_name("SRTAB"));
  EXPECT_TRUE(looks_like_run_file_name("srtabcd"));
  // Refused names: too short, a digit where a letter belongs, and a dotted suffix.
  EXPECT_FALSE(looks_like_run_file_name("srta"));
  EXPECT_FALSE(looks_like_run_file_name("srta1"));
  EXPECT_FALSE(looks_like_run_file_name("srtaa.tmp"));
  EXPECT_FALSE(looks_like_run_file_name("names.tmp"));
}

}  // namespace
