// Every knfutil job that rewrites a data file, stopped half-way: by ESC, by
// a data file that cannot be read, by a full disk and by each write failing
// in turn. The tree's files are afterwards as they were, or (for the
// countdown) completely the new ones, and no temporary file stays.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shared/console/job_test_support.h"
#include "utilities/biography_export.h"
#include "utilities/biography_import.h"
#include "utilities/date_conversion.h"
#include "utilities/name_conversion.h"
#include "utilities/sex_flags.h"

namespace {

using job_test::JobTest;

const std::vector<std::string> kFiles = {"SAMPLE10.NAM", "SAMPLE10.GEN", "SAMPLE10.BIO"};
const std::vector<std::string> kTemporaries = {"GEN.TMP", "NAM.TMP", "NAME.TMP", "BIO.TMP"};
constexpr const char* kLeave = " ESC ESC ESC ESC ESC";

struct JobRow {
  const char* name;
  std::function<void()> job;
  const char* keys;         // a run without failure
  const char* escape_keys;  // ESC at the first question
  const char* unreadable;   // the data file made unreadable
};

const std::vector<JobRow>& job_rows() {
  static const std::vector<JobRow> rows = {
      {"convert dates", convert_dates, "ENTER", "ESC", "SAMPLE10.GEN"},
      {"convert names", convert_names, "\"3\" ENTER", "ESC", "SAMPLE10.NAM"},
      {"sex flags", update_sex_flags, "", nullptr, "SAMPLE10.GEN"},
      {"export a biography", export_biographies,
       "\"out.txt\" ENTER \"1\" ENTER ENTER ENTER ENTER ENTER", "ESC", "SAMPLE10.BIO"},
      {"import a biography", import_biographies,
       "\"text.txt\" ENTER \"1\" ENTER ENTER ENTER ENTER ENTER", "ESC", "SAMPLE10.BIO"},
  };
  return rows;
}

class StoppedJobs : public JobTest {
 protected:
  // A tree of 300 persons, large enough for many physical writes per file:
  // every one has a birth date to convert, a name to change and a sex to set,
  // and person 1 has a biography block among many.
  static void put_tree() {
    std::string names, genealogy, biography;
    for (int n = 1; n <= 300; ++n) {
      const std::string number = std::to_string(n);
      names += "person number " + number + " smith|" + number + "|JAN " + std::to_string(n % 28 + 1) +
               " 1900|\r\n";
      genealogy += number + "|JAN 5 1900|Springfield|MAR 3 1950|Boston|" +
                   (n > 2 ? "1|2" : "|") + "|||||||||||||||||||\r\n";
      biography += "\r\n|" + number + "\r\nThe life of person " + number + ".\r\n|\r\n";
    }
    put("SAMPLE10.NAM", names);
    put("SAMPLE10.GEN", genealogy);
    put("SAMPLE10.BIO", biography);
    put("TEXT.TXT", "Imported text.\r\n");
    std::filesystem::remove("OUT.TXT");
  }
};

TEST_F(StoppedJobs, EachWriteFailingInTurnLeavesAllOrNothing) {
  for (const JobRow& row : job_rows()) {
    SCOPED_TRACE(row.name);
    const int failed = expect_all_or_nothing(put_tree, std::string(row.keys) + kLeave, row.job,
                                             kFiles, kTemporaries);
    EXPECT_GT(failed, 1);
    EXPECT_LT(failed, 200);
  }
}

TEST_F(StoppedJobs, EscUnreadableFileAndFullDiskChangeNothing) {
  for (const JobRow& row : job_rows()) {
    SCOPED_TRACE(row.name);
    if (row.escape_keys != nullptr) {
      put_tree();
      const auto before = snapshot(kFiles);
      keys(std::string(row.escape_keys) + kLeave);
      row.job();
      EXPECT_EQ(snapshot(kFiles), before) << "ESC";
    }
    expect_unchanged_when_stopped(put_tree, std::string(row.keys) + kLeave, row.job,
                                  row.unreadable, kFiles, kTemporaries);
  }
}

}  // namespace
