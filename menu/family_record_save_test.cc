// Saving from the FAMILY RECORDS screen: the refusals and questions as data,
// and every save failing at each I/O operation in turn (the file layer's
// countdown), which must leave each file old or new, never half, and no
// temporary file behind.
#include "menu/family_record_save.h"

#include <functional>

#include "menu/block_text.h"
#include "menu/family_test_support.h"
#include "menu/family_window.h"
#include "shared/data/family_links.h"

namespace {

// Fixture for the save tests; its helper lets a case be written as a genealogy file line, as gen()
// builds it, and read back through the same reader the files use.
class FamilyRecordSaveTest : public FamilyTest {
 protected:
  static GenealogyRecord record(const std::string& line) {
    std::string text = line;
    GenealogyRecord r{};
    // The record text is copied into a local string so the memory file can be opened on writable
    // bytes of the right length.
    DosFile* f = dos_open_memory(text.data(), text.size(), "r");
    read_genealogy_record(f, &r);
    dos_close(f);
    return r;
  }
};

// Each case pairs a refusal reason ("" when the record is accepted) with the questions asked,
// joined and each ended by "|". Both are checked on every record, so a refused record still shows
// its questions. "007" is refused because a leading zero is no plain number, while "0" and "00"
// name nobody and pass.
TEST_F(FamilyRecordSaveTest, RefusalsAndQuestions) {
  struct Case {
    const char* person;
    std::string line;  // the record to save
    const char* why;   // "" when it is saved
    const char* question;
  };
  const Case cases[] = {
      {"3", gen("3", {"", "", "", "", "1", "2"}, "M"), "", ""},
      {"1", gen("1", {"", "", "", "", "4"}, "M"), "IS A DESCENDANT OF THE PERSON",
       "FATHER IS RECORDED AS FEMALE. SAVE ANYWAY?|"},
      {"2", gen("2", {"", "", "", "", "", "3"}, "F"), "IS A DESCENDANT OF THE PERSON",
       "MOTHER IS RECORDED AS MALE. SAVE ANYWAY?|"},
      {"3", gen("3", {"", "", "", "", "", "", "3"}, "M"), "IS THE PERSON", ""},
      {"3", gen("3", {"", "", "", "", "", "", "9"}, "M"), "NO SUCH PERSON", ""},
      {"3", gen("3", {"", "", "", "", "007"}, "M"), "NO SUCH PERSON", ""},
      {"9", gen("9", {}, ""), "NO SUCH PERSON", ""},
      {"5", gen("5", {"", "", "", "", "2", "1"}, ""), "",
       "FATHER IS RECORDED AS FEMALE. SAVE ANYWAY?|MOTHER IS RECORDED AS MALE. SAVE ANYWAY?|"},
      {"5", gen("5", {"", "", "", "", "0", "00"}, ""), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    GenealogyRecord r = record(c.line);
    EXPECT_EQ(family_record_refusal(c.person, r).why, c.why);
    std::string questions;
    for (const std::string& q : family_record_questions(r)) questions += q + "|";
    EXPECT_EQ(questions, c.question);
  }
}

TEST_F(FamilyRecordSaveTest, SpouseWithoutAFreeSlotRefusesTheWholeSave) {
  // Person 5's record is stored with every marriage slot taken, so naming 5 as a spouse of person
  // 3 must stop the whole save.
  put_dos("SAMPLE10.GEN", kGenealogy + gen("5", {"", "", "", "", "", "", "1", "", "", "2", "", "", "4", "", "", "2"}, "M"));
  const std::vector<std::string> before = tree_files();
  GenealogyRecord before_record = record(kPeter);
  GenealogyRecord after = before_record;
  std::snprintf(after.marriages[0].spouse, sizeof after.marriages[0].spouse, "5");
  std::string full;
  EXPECT_EQ(write_family_record("3", before_record, after, &full), -1);
  EXPECT_EQ(full, "5");
  // The refusal is found while rewriting, yet the tree files must come out byte for byte as
  // before.
  EXPECT_EQ(tree_files(), before);
}

// Each save first runs once cleanly to learn the new files. Then, for n = 1, 2, ..., the old files
// are restored and the nth I/O operation is made to fail. This goes on until a run succeeds, which
// must give exactly the new files.
TEST_F(FamilyRecordSaveTest, EveryFailingOperationLeavesOldOrNewFiles) {
  put_dos("SAMPLE10.BIO", "\n|1\nBorn on a farm.\n|\n\n|2\nMary.\n|\n");
  struct Save {
    const char* what;
    std::function<bool()> run;  // true when saved
  };
  const Save saves[] = {
      {"marriage and birth date",
       [] {
         GenealogyRecord before = record(kAnn);
         GenealogyRecord after = before;
         std::snprintf(after.birth_date, sizeof after.birth_date, "2 MAY 1877");
         std::snprintf(after.marriages[0].spouse, sizeof after.marriages[0].spouse, "5");
         std::string full;
         return write_family_record("4", before, after, &full) == 0;
       }},
      {"text", [] { return save_person_text("SAMPLE10.BIO", "BIOGRAPH.TMP", "1", {"Born.", "Lived."}) == 0; }},
      {"child", [] { return add_child("Baby SMITH", "1", "M", "2") != 0; }},
  };
  const std::vector<std::string> old_files = tree_files();
  for (const Save& save : saves) {
    SCOPED_TRACE(save.what);
    ASSERT_TRUE(save.run());
    const std::vector<std::string> new_files = tree_files();
    EXPECT_NE(new_files, old_files);
    int n = 1;
    for (;; ++n) {
      ASSERT_LT(n, 60) << "the save never succeeded";
      put_tree_files(old_files);
      // The links store, name cache and key queue keep state from the last run, so they are
      // cleared to make each attempt start from the old files.
      release_family_links();
      release_name_cache();
      keys("");
      dos_fail_write_after(n);
      bool saved = save.run();
      // Zero turns the failure countdown off again before the files are read back.
      dos_fail_write_after(0);
      const std::vector<std::string> now = tree_files();
      for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_TRUE(now[i] == old_files[i] || now[i] == new_files[i]) << "operation " << n << " " << kTreeFiles[i];
      }
      // No temporary file may survive a failed or a finished attempt.
      EXPECT_EQ(dos_find_files("*.TMP"), std::vector<std::string>{}) << n;
      if (saved) {
        EXPECT_EQ(now, new_files);
        break;
      }
    }
    EXPECT_GT(n, 3);  // the creates, writes, syncs and renames failed in turn
    put_tree_files(old_files);
  }
}

}  // namespace
