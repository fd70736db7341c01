// The tree jobs run as a user runs them: kinfolio starts knfutil, the user
// picks an item, and knfutil or kinfolio does the job on a small tree.
#include <string>
#include <vector>

#include "tests/scripted_run.h"

namespace {

// One genealogy record: the number, the birth date in the second field, the father in the seventh,
// every other field empty; gen("9", "", "1") makes person 9 a child of person 1.
std::string gen(const std::string& number, const std::string& birth, const std::string& father) {
  return number + "|" + birth + "|||||" + father + "||||||||||||||||||\r\n";
}

class TreeJobs : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    put("KINFO.DAT", "SAMPLE10\r\n0\r\n\r\n\r\n\r\n\r\n\r\nN\r\n\r\nN\r\nREPORT.TXT\r\n");
    put("SAMPLE10.NAM", "John SMITH|1|1900|\r\nMary SMITH|2|JAN 3 1902|\r\n");
    // Person 9 has a genealogy record and a biography block but no name list entry, so the
    // redundant-entries job has something to remove; person 1's genealogy birth date is fuller
    // than the name list's "1900".
    put("SAMPLE10.GEN", gen("1", "JAN 12 1900", "") + gen("2", "", "") + gen("9", "", "1"));
    put("SAMPLE10.BIO", "\r\n|9\r\nNobody's text.\r\n|\r\n");
  }
  ScriptedRun kinfolio(const std::string& keys,
                       const std::vector<std::pair<std::string, std::string>>& env = {}) {
    return run(bin("kinfolio"), {}, keys, env);
  }
};

TEST_F(TreeJobs, UpdateBirthDatesThroughTheMenus) {
  ScriptedRun r = kinfolio("\"2\" ENTER \"11\" ENTER ENTER ENTER \"Q\" ENTER");
  EXPECT_EQ(r.exit_code, 0);
  // Only John's birth date changes, taking the fuller date from his genealogy record; Mary's entry
  // already has a full date.
  EXPECT_EQ(get("SAMPLE10.NAM"), "John SMITH|1|JAN 12 1900|\r\nMary SMITH|2|JAN 3 1902|\r\n");
}

TEST_F(TreeJobs, RedundantEntriesThroughTheMenus) {
  ScriptedRun r = kinfolio("\"2\" ENTER \"12\" ENTER \"Y\" ENTER ENTER \"Q\" ENTER");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(get("REPORT.TXT").find("9  SAMPLE10.GEN  RECORD WITHOUT A NAME LIST ENTRY"),
            std::string::npos);
  // Record 9 and its biography block are both gone, which leaves only the empty lines of the
  // biography file.
  EXPECT_EQ(get("SAMPLE10.GEN"), gen("1", "JAN 12 1900", "") + gen("2", "", ""));
  EXPECT_EQ(get("SAMPLE10.BIO"), "\r\n\r\n");
}

TEST_F(TreeJobs, ConvertDatesFromTheUtilitiesMenu) {
  ScriptedRun r = run(bin("knfutil"), {}, "\"7\" ENTER ENTER \"Q\" ENTER");
  EXPECT_EQ(r.exit_code, 0);
  // Both files get their full dates rewritten day first; a bare year such as "1900" stays as it
  // is.
  EXPECT_EQ(get("SAMPLE10.NAM"), "John SMITH|1|1900|\r\nMary SMITH|2|3 JAN 1902|\r\n");
  EXPECT_EQ(get("SAMPLE10.GEN"), gen("1", "12 JAN 1900", "") + gen("2", "", "") + gen("9", "", "1"));
}

TEST_F(TreeJobs, FullDiskChangesNoFile) {
  const std::vector<std::string> files = {"SAMPLE10.NAM", "SAMPLE10.GEN", "SAMPLE10.BIO"};
  std::vector<std::string> before;
  for (const std::string& f : files) before.push_back(get(f));
  const struct {
    const char* program;
    const char* keys;
  } cases[] = {
      {"knfutil", "\"7\" ENTER ENTER ENTER \"Q\" ENTER"},      // dates: the pause after the message
      {"knfutil", "\"8\" ENTER ENTER ENTER \"Q\" ENTER"},      // names
      {"knfutil", "\"13\" ENTER ENTER ENTER ENTER \"Q\" ENTER"},  // two questions, the pause
      {"kinfolio", "\"2\" ENTER \"11\" ENTER ENTER ENTER \"Q\" ENTER"},
      {"kinfolio", "\"2\" ENTER \"12\" ENTER \"Y\" ENTER ENTER \"Q\" ENTER"},
  };
  for (const auto& c : cases) {
    // KINFOLIO_FREE_DISK set to 100 gives each job a full disk; each must still exit with 0, leave
    // all three data files byte for byte as before, and leave no temporary file behind.
    ScriptedRun r = run(bin(c.program), {}, c.keys, {{"KINFOLIO_FREE_DISK", "100"}});
    EXPECT_EQ(r.exit_code, 0) << c.program << " " << c.keys;
    for (size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(get(files[i]), before[i]) << c.program << " " << c.keys << ": " << files[i];
    }
    for (const char* temporary : {"GEN.TMP", "NAM.TMP", "NAME.TMP", "BIO.TMP"}) {
      EXPECT_FALSE(exists(temporary)) << c.keys << ": " << temporary;
    }
  }
}

}  // namespace
