// Deleting a person from every file of a tree.
#include "shared/names/person_deletion.h"

#include "shared/names/name_list_test_support.h"

namespace {

// Each test gets its own tree files through TreeTest; put_tree writes the same four data files so
// every case starts from identical text.
class PersonDeletionTest : public TreeTest {
 protected:
  void put_tree() {
    put_dos("SAMPLE10.GEN", kGenealogy);
    put_dos("SAMPLE10.BIO", kBiography);
    put_dos("SAMPLE10.REF", kReference);
    put_dos("SAMPLE10.ADR", kAddresses);
  }

  // Person 7 is the father of 12 and 13, the second spouse of 14, and has a
  // record of his own; 17 and 70 are linked everywhere too.
  static constexpr const char* kGenealogy =
      "7|1 JAN 1850|Here|||1|2|14|Boston|1 JUN 1875||||||||||FARMER|||||M\n"
      "12|3 MAR 1880|Springfield|||7|8||||||||||||||||||F\n"
      "13|||||7|70|17|Rome|1900||||||||||||||||M\n"
      "14|||||17|70|70|Paris|1870|7|Boston|1 JUN 1875|17|Lyon|1890|70|Nice|1899|A|B|C|D|E|F\n"
      "70|||||||7|||||||||||||||||\n";
  // Person 7's own line is gone; 12 and 13 lose the father field, 14's second marriage slot (7,
  // Boston, 1 JUN 1875) becomes three empty fields, and 70's first slot is emptied, so each kept
  // line keeps its field count.
  static constexpr const char* kGenealogyAfter =
      "12|3 MAR 1880|Springfield||||8||||||||||||||||||F\n"
      "13||||||70|17|Rome|1900||||||||||||||||M\n"
      "14|||||17|70|70|Paris|1870||||17|Lyon|1890|70|Nice|1899|A|B|C|D|E|F\n"
      "70||||||||||||||||||||||||\n";
  // Two separate blocks belong to 7, so both must be dropped, not just the first found.
  static constexpr const char* kBiography =
      "\n|7\nFirst block of seven.\n|\n"
      "\n|17\nSeventeen's story.\n|\n"
      "\n|7\nSecond block\nof seven.\n|\n"
      "\n|70\nSeventy.\n|\n";
  // A removed block leaves the line ends around it.
  static constexpr const char* kBiographyAfter =
      "\n\n"
      "\n|17\nSeventeen's story.\n|\n"
      "\n\n"
      "\n|70\nSeventy.\n|\n";
  // Kept lines of a GEDCOM import that point at 7 point at nobody then.
  static constexpr const char* kReference =
      "\n|0\n_0 @F9@ FAM\n_1 CHIL @#I7@\n|\n"
      "\n|70\nA note about @#I7@.\n_1 ASSO @#I7@\n_1 ASSO @#I17@\n_@FAM 7\n_1 DIV\n|\n\n|7\nSource.\n|\n";
  // Only kept lines, those starting with an underscore, are renumbered: CHIL and ASSO pointers to
  // 7 become @#X#I7@ and "_@FAM 7" becomes "_@FAM 0", while the plain note line keeps @#I7@ and
  // the pointer to 17 is untouched.
  static constexpr const char* kReferenceAfter =
      "\n|0\n_0 @F9@ FAM\n_1 CHIL @#X#I7@\n|\n"
      "\n|70\nA note about @#I7@.\n_1 ASSO @#X#I7@\n_1 ASSO @#I17@\n_@FAM 0\n_1 DIV\n|\n\n\n";
  // Numbers compared as text: deleting 7 must leave the lines of 17 and 70 in place.
  static constexpr const char* kAddresses =
      "17|A|B|C|D|E|F|memo one\n7|Tom|St|City|Zip|1|2|memo\n70|X||||||\n";
  static constexpr const char* kAddressesAfter = "17|A|B|C|D|E|F|memo one\n70|X||||||\n";
};

TEST_F(PersonDeletionTest, RemovesEveryTraceAndLeavesOtherNumbersAlone) {
  put_tree();
  EXPECT_EQ(delete_person("7"), 0);
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), kGenealogyAfter);
  EXPECT_EQ(lines_of("SAMPLE10.BIO"), kBiographyAfter);
  EXPECT_EQ(lines_of("SAMPLE10.REF"), kReferenceAfter);
  EXPECT_EQ(lines_of("SAMPLE10.ADR"), kAddressesAfter);
  EXPECT_FALSE(on_disk("DELETE1.TMP"));
}

// A number with no records and no links anywhere still returns 0, and every file keeps its bytes.
TEST_F(PersonDeletionTest, PersonWithoutRecordsLeavesTheFilesAsTheyWere) {
  put_tree();
  EXPECT_EQ(delete_person("99"), 0);
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), kGenealogy);
  EXPECT_EQ(lines_of("SAMPLE10.BIO"), kBiography);
  EXPECT_EQ(lines_of("SAMPLE10.REF"), kReference);
  EXPECT_EQ(lines_of("SAMPLE10.ADR"), kAddresses);
}

// Only the address file exists, so the other three steps are skipped and no genealogy file is
// made.
TEST_F(PersonDeletionTest, MissingFilesAreSkipped) {
  put_dos("SAMPLE10.ADR", kAddresses);
  EXPECT_EQ(delete_person("7"), 0);
  EXPECT_EQ(lines_of("SAMPLE10.ADR"), kAddressesAfter);
  EXPECT_FALSE(on_disk("SAMPLE10.GEN"));
}

TEST_F(PersonDeletionTest, DamagedLinesAreNotJoined) {
  // A short line (too few fields) and a last line without a line end.
  put_dos("SAMPLE10.GEN", "5|x|y\n12|||||7|8||||||||||||||||||F\n7|a\n13|||||||7|P|D");
  put_dos("SAMPLE10.ADR", "5\n7|Tom\n6|Ann|St");
  EXPECT_EQ(delete_person("7"), 0);
  // "7|a" goes by its number despite being short; the last line, lacking a line end, holds exactly
  // ten fields, so its spouse slot is emptied and no line end is added.
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), "5|x|y\n12||||||8||||||||||||||||||F\n13|||||||||");
  EXPECT_EQ(lines_of("SAMPLE10.ADR"), "5\n6|Ann|St");
}

TEST_F(PersonDeletionTest, NoRoomForTheTemporaryFileChangesNothing) {
  put_tree();
  // With room for only 10 units, no temporary can be made, so the call fails with -1 and every
  // file stays as it was.
  set_disk_space_for_test(10, 512);
  EXPECT_EQ(delete_person("7"), -1);
  clear_disk_space_for_test();
  EXPECT_EQ(lines_of("SAMPLE10.GEN"), kGenealogy);
  EXPECT_EQ(lines_of("SAMPLE10.BIO"), kBiography);
  EXPECT_EQ(lines_of("SAMPLE10.ADR"), kAddresses);
  EXPECT_FALSE(on_disk("DELETE1.TMP"));
}

TEST_F(PersonDeletionTest, FailedWriteKeepsTheFileItWasWriting) {
  // Whichever write fails, each file holds either its old or its new text.
  for (int n = 1; n <= 8; ++n) {
    put_tree();
    dos_fail_write_after(n);
    int result = delete_person("7");
    dos_fail_write_after(0);
    const std::string gen = lines_of("SAMPLE10.GEN");
    const std::string adr = lines_of("SAMPLE10.ADR");
    EXPECT_TRUE(gen == kGenealogy || gen == kGenealogyAfter) << n;
    EXPECT_TRUE(adr == kAddresses || adr == kAddressesAfter) << n;
    // A result of 0 means the files were replaced, so a mix of old and new text would be wrong.
    if (result == 0) {
      EXPECT_EQ(adr, kAddressesAfter) << n;
      EXPECT_EQ(gen, kGenealogyAfter) << n;
    }
  }
}

}  // namespace
