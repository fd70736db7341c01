// The export's in-memory spouse completion gives what the family-links
// store's complete_spouses gives, tree by tree and person by person.
#include "gedcom/export_tree.h"

#include <cstring>

#include "gedcom/export_test_support.h"

namespace {

using Tree = std::vector<Gen>;

TEST_F(ExportTest, SpouseCompletionAgreesWithTheStore) {
  const Tree trees[] = {
      // 9 is named by five records: four slots only.
      {{.number = "1", .sex = "M", .marriages = {{"9", "A", "1900"}}},
       {.number = "2", .marriages = {{"3", "", ""}, {"9", "B", ""}}},
       {.number = "3", .marriages = {{"9", "C", "c1901"}}},
       {.number = "4", .marriages = {{"9", "", ""}, {"9", "D", ""}}},
       {.number = "5", .marriages = {{"9", "E", ""}}}},
      // The same person twice, and a record that names itself.
      {{.number = "1", .marriages = {{"7", "X", ""}}},
       {.number = "1", .marriages = {{"7", "Y", ""}}},
       {.number = "7", .marriages = {{"7", "", ""}}},
       {.number = "8", .marriages = {{"", "", ""}, {"7", "Z", "2000"}}}},
      // Nobody names anybody.
      {{.number = "1", .sex = "F"}, {.number = "2", .father = "1"}},
  };
  for (const Tree& tree : trees) {
    put_genealogy(tree);
    release_family_links();
    ExportGenealogy genealogy;
    genealogy.load(genealogy_file);
    for (const char* number : {"1", "2", "3", "7", "8", "9", "10", ""}) {
      SCOPED_TRACE(number);
      GenealogyRecord ours{};
      const int added = genealogy.complete_spouses(number, &ours);
      if (&tree == &trees[0] && std::strcmp(number, "9") == 0) EXPECT_EQ(added, 4);
      if (&tree == &trees[1] && std::strcmp(number, "7") == 0) EXPECT_EQ(added, 3);
      for (bool loaded : {false, true}) {
        if (loaded) ASSERT_TRUE(load_family_links());
        clear_genealogy_record();
        EXPECT_EQ(complete_spouses(number), added);
        for (int slot = 0; slot < 4; ++slot) {
          EXPECT_STREQ(current_genealogy.marriages[slot].spouse, ours.marriages[slot].spouse);
          EXPECT_STREQ(current_genealogy.marriages[slot].place, ours.marriages[slot].place);
          EXPECT_STREQ(current_genealogy.marriages[slot].date, ours.marriages[slot].date);
        }
      }
      release_family_links();
    }
  }
}

}  // namespace
