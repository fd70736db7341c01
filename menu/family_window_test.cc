// The FAMILY window: who is listed (parents, spouses, children, siblings),
// choosing a person, and ADD CHILD, with the genealogy file held in memory
// and read from the disk.
#include "menu/family_window.h"

#include <cstdlib>

#include "menu/family_records.h"
#include "menu/family_test_support.h"

namespace {

class FamilyWindowTest : public FamilyTest {
 protected:
  static std::string listed(const std::vector<FamilyMember>& members) {
    std::string text;
    for (const FamilyMember& m : members) text += m.relation + " " + m.number + "; ";
    return text;
  }
};

TEST_F(FamilyWindowTest, ParentsSpousesChildrenAndSiblings) {
  // A third child, of John by another mother, is Peter's half-brother; a
  // second record of Ann's counts her once.
  put_dos("SAMPLE10.GEN", kGenealogy + gen("5", {"", "", "", "", "1"}, "M") + kAnn);
  for (const char* memory : {"", "1000"}) {  // held in memory, and read from the file
    SCOPED_TRACE(memory);
    if (memory[0] != '\0') ::setenv("KINFOLIO_FREE_MEMORY", memory, 1);
    release_family_links();
    GenealogyRecord john{};
    std::snprintf(john.marriages[0].spouse, sizeof john.marriages[0].spouse, "2");
    EXPECT_EQ(listed(family_members("1", john)),
              "SPOUSE 2; CHILD 3; CHILD 4; CHILD 5; ADD CHILD 2; ADD CHILD ; ");
    GenealogyRecord peter{};
    std::snprintf(peter.father, sizeof peter.father, "1");
    std::snprintf(peter.mother, sizeof peter.mother, "2");
    EXPECT_EQ(listed(family_members("3", peter)),
              "FATHER 1; MOTHER 2; SIBLING 4; SIBLING 5; ADD CHILD ; ");
  }
}

TEST_F(FamilyWindowTest, ChoosingLoadsThePerson) {
  // John's window: SPOUSE 2, CHILD 3, CHILD 4, ...; DOWN DOWN ENTER is Ann.
  keys("\"1\" ENTER F6 DOWN DOWN ENTER ESC");
  run_family_records();
  EXPECT_TRUE(keys_->all_keys_used());
  EXPECT_TRUE(shown(" FAMILY OF John SMITH "));
  EXPECT_TRUE(shown(" CHILD          3  Peter SMITH"));
  EXPECT_NE(screens().back()[2].find("NAME Ann SMITH"), std::string::npos);
}

TEST_F(FamilyWindowTest, AddChildWithTheSpouse) {
  // END: the row without a second parent; UP: ADD CHILD with Mary.
  keys("\"1\" ENTER F6 END UP ENTER \"Baby SMITH\" ENTER ESC");
  run_family_records();
  EXPECT_TRUE(keys_->all_keys_used());
  EXPECT_EQ(lines_of("SAMPLE10.NAM"), kNames + "Baby SMITH|6||\n");
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), kGenealogy + gen("6", {"", "", "", "", "1", "2"}, ""));
  EXPECT_NE(screens().back()[2].find("NAME Baby SMITH"), std::string::npos);
  EXPECT_NE(screens().back()[7].find("FATHER 1____ John SMITH"), std::string::npos);
}

TEST_F(FamilyWindowTest, AddChildOfAMotherWithoutSpouse) {
  EXPECT_EQ(add_child("Lone CHILD", "4", "F", ""), 6u);
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), kGenealogy + gen("6", {"", "", "", "", "", "4"}, ""));
  // A parent of unknown sex whose partner is a man is the mother.
  EXPECT_EQ(add_child("Other CHILD", "5", "", "3"), 7u);
  EXPECT_EQ(lines_of("SAMPLE10.GEN"),
            kGenealogy + gen("6", {"", "", "", "", "", "4"}, "") + gen("7", {"", "", "", "", "3", "5"}, ""));
}

}  // namespace
