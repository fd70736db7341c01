// EXPORT BIOGRAPHIES and IMPORT BIOGRAPHIES on a small tree.
#include "utilities/biography_export.h"
#include "utilities/biography_import.h"

#include <string>

#include "shared/console/job_test_support.h"

namespace {

using job_test::JobTest;

// Before each test the fixture writes tree SAMPLE10. Person 12 has two biography blocks, person 7
// has one and person 5 has none, so export meets a split person, a single block and an empty
// result.
class BiographyTransfer : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    put_dos("SAMPLE10.NAM", "Edward HALE|12|1900|\nSeven SEVEN|7||\nAnn LONE|5||\n");
    put_dos("SAMPLE10.BIO", kBiography);
  }
  // The form filled in for person `number`, confirmed with ENTER.
  static std::string form(const std::string& file, const std::string& number) {
    return "\"" + file + "\" ENTER \"" + number + "\" ENTER ENTER ENTER ENTER ";
  }
  // Each block is "\n|number\n", its text lines, then "\n|\n". Person 12's two blocks are not
  // adjacent.
  static constexpr const char* kBiography =
      "\n|12\nFirst line\n\tTabbed\n|\n"
      "\n|7\nSeven\n|\n"
      "\n|12\nSecond block\n|\n";
};

TEST_F(BiographyTransfer, ExportWithoutACopyAndImportAgain) {
  // The ENTER takes the default N to keeping a copy, and ESC then leaves the form loop.
  keys(form("out.txt", "12") + "ENTER ESC");
  export_biographies();
  EXPECT_TRUE(shown("Exporting biography of Edward HALE (#12)..."));
  EXPECT_TRUE(shown("        3 lines exported to 'OUT.TXT'"));
  EXPECT_TRUE(shown("Do you want to keep a copy of this biography in 'SAMPLE10.BIO'? N"));
  // Both blocks of person 12, tab included; the name was upper-cased.
  EXPECT_EQ(get("OUT.TXT"), "First line\r\n\tTabbed\r\nSecond block\r\n");
  // With no copy kept, both of person 12's blocks are removed, so only person 7's block remains.
  EXPECT_EQ(lines_of("SAMPLE10.BIO"), "\n|7\nSeven\n|\n");
  EXPECT_FALSE(on_disk("BIO.TMP"));

  // For import, the ENTER dismisses the pause that follows the count of added lines.
  keys(form("out.txt", "12") + "ENTER ESC");
  import_biographies();
  EXPECT_TRUE(shown("        Importing OUT.TXT into SAMPLE10.BIO..."));
  // Import counts one line per '\n'. OUT.TXT ends each of its three lines with CR LF, and the CR
  // is dropped because it is below ' '.
  EXPECT_TRUE(shown("        3 lines added to SAMPLE10.BIO"));
  // The text once, at the end, the tab dropped, an empty line before "|".
  EXPECT_EQ(lines_of("SAMPLE10.BIO"),
            "\n|7\nSeven\n|\n"
            "\n|12\nFirst line\nTabbed\nSecond block\n\n|\n");
  EXPECT_TRUE(keys_->all_keys_used());
}

TEST_F(BiographyTransfer, ExportKeepingACopyLeavesTheBiographyFile) {
  const std::string before = get("SAMPLE10.BIO");
  // These answers are Y, X and ESC at the keep-a-copy question. Each must leave the biography file
  // byte for byte and still write OUT.TXT.
  for (const char* answer : {"\"Y\" ENTER", "\"X\" ENTER", "ESC"}) {
    // OUT.TXT is removed before each round because export refuses an existing file.
    std::filesystem::remove("OUT.TXT");
    keys(form("out.txt", "12") + answer + " ESC");
    export_biographies();
    EXPECT_EQ(get("SAMPLE10.BIO"), before) << answer;
    EXPECT_EQ(lines_of("OUT.TXT"), "First line\n\tTabbed\nSecond block\n") << answer;
    EXPECT_FALSE(on_disk("BIO.TMP")) << answer;
    EXPECT_TRUE(keys_->all_keys_used()) << answer;
  }
}

TEST_F(BiographyTransfer, ExportRefusals) {
  put("TAKEN.TXT", "mine");
  const struct {
    const char* file;
    const char* number;
    const char* message;
  } cases[] = {
      {"bio.tmp", "12", "        Choose another file name."},
      {"taken.txt", "12", "        Cannot over-write existing file."},
      {"none.txt", "5", "        No biography found for Ann LONE (#5)!"},
  };
  // The cases cover the temporary file's own name, a file that already exists and a person with no
  // blocks. None of them may touch the biography file.
  const std::string before = get("SAMPLE10.BIO");
  for (const auto& c : cases) {
    keys(form(c.file, c.number) + "ENTER ESC");
    export_biographies();
    EXPECT_TRUE(shown(c.message)) << c.file;
    EXPECT_EQ(get("SAMPLE10.BIO"), before) << c.file;
    EXPECT_TRUE(keys_->all_keys_used()) << c.file;
  }
  EXPECT_EQ(get("TAKEN.TXT"), "mine");
  EXPECT_FALSE(on_disk("NONE.TXT"));
  EXPECT_FALSE(on_disk("BIO.TMP"));
}

// The form is left by ESC, by an empty file name, or by an empty number. Neither job then reads a
// key beyond these or writes anything.
TEST_F(BiographyTransfer, FormLeftWithAnEmptyAnswerOrEsc) {
  for (const char* leave : {"ESC", "ENTER ESC", "\"a.txt\" ENTER ENTER ENTER ENTER"}) {
    keys(leave);
    export_biographies();
    EXPECT_TRUE(keys_->all_keys_used()) << leave;
    keys(leave);
    import_biographies();
    EXPECT_TRUE(keys_->all_keys_used()) << leave;
  }
  EXPECT_EQ(lines_of("SAMPLE10.BIO"), kBiography);
}

TEST_F(BiographyTransfer, ImportDropsBarsAndControlCharacters) {
  // The bar, the tab, \x01 and the CR are all dropped. Text after the last '\n' is kept but not
  // counted, which gives 1 line.
  put("NOTES.TXT", "a|b\tc\x01" "d\r\nno line end");
  keys(form("notes.txt", "7") + "ENTER ESC");
  import_biographies();
  EXPECT_TRUE(shown("        1 lines added to SAMPLE10.BIO"));
  EXPECT_EQ(lines_of("SAMPLE10.BIO"), std::string(kBiography) + "\n|7\nabcd\nno line end\n|\n");
}

// With the biography file missing, the rewrite's missing_ok lets import create it holding only the
// new block.
TEST_F(BiographyTransfer, ImportStartsAMissingBiographyFile) {
  std::filesystem::remove("SAMPLE10.BIO");
  put("NOTES.TXT", "Line\r\n");
  keys(form("notes.txt", "5") + "ENTER ESC");
  import_biographies();
  EXPECT_EQ(lines_of("SAMPLE10.BIO"), "\n|5\nLine\n\n|\n");
}

// The text file is opened inside the rewrite's filter. Its failure stops the rewrite, so the
// biography file is unchanged and no BIO.TMP remains.
TEST_F(BiographyTransfer, ImportOfAMissingTextFileChangesNothing) {
  keys(form("absent.txt", "7") + "ENTER ESC");
  import_biographies();
  EXPECT_TRUE(shown("CANNOT OPEN:"));
  EXPECT_TRUE(shown("ABSENT.TXT"));
  EXPECT_EQ(lines_of("SAMPLE10.BIO"), kBiography);
  EXPECT_FALSE(on_disk("BIO.TMP"));
  EXPECT_TRUE(keys_->all_keys_used());
}

}  // namespace
