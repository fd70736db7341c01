// kinfolio's own jobs stopped half-way: by ESC, by a data file that cannot
// be read, by a full disk and by each write failing in turn. The tree's
// files are afterwards as they were, or (for the countdown) completely the
// new ones, and no temporary file stays.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "menu/birth_date_update.h"
#include "menu/redundant_entries.h"
#include "shared/console/job_test_support.h"
#include "shared/data/configuration.h"

namespace {

using job_test::JobTest;

const std::vector<std::string> kFiles = {"SAMPLE10.NAM", "SAMPLE10.GEN", "SAMPLE10.ADR",
                                         "SAMPLE10.BIO"};
const std::vector<std::string> kTemporaries = {"NAM.TMP", "GEN.TMP", "ADR.TMP", "BIO.TMP", "REF.TMP"};
constexpr const char* kLeave = " ESC ESC ESC ESC ESC";

class StoppedOwnJobs : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    std::snprintf(print_destination, sizeof print_destination, "%s", "NUL");
  }
  // 300 persons whose name list birth dates differ from their genealogy
  // records, and 100 more numbers with records and blocks but no name.
  static void put_tree() {
    std::string names, genealogy, addresses, biography;
    for (int n = 1; n <= 400; ++n) {
      const std::string number = std::to_string(n);
      if (n <= 300) names += "Person " + number + " SMITH|" + number + "|1900|\r\n";
      genealogy += number + "|5 JAN 1900|Springfield||||" + (n > 300 ? "1" : "") +
                   "||||||||||||||||||\r\n";
      addresses += number + "|Label|Street|City|Zip|||Memo\r\n";
      biography += "\r\n|" + number + "\r\nThe life of person " + number + ".\r\n|\r\n";
    }
    put("SAMPLE10.NAM", names);
    put("SAMPLE10.GEN", genealogy);
    put("SAMPLE10.ADR", addresses);
    put("SAMPLE10.BIO", biography);
  }
};

struct JobRow {
  const char* name;
  std::function<void()> job;
  const char* keys;
  const char* unreadable;
};

const JobRow kRows[] = {
    {"birth dates", update_birth_dates, "ENTER ENTER", "SAMPLE10.NAM"},
    {"redundant entries", remove_redundant_entries, "\"Y\" ENTER ENTER", "SAMPLE10.BIO"},
};

TEST_F(StoppedOwnJobs, EachWriteFailingInTurnLeavesAllOrNothing) {
  for (const JobRow& row : kRows) {
    SCOPED_TRACE(row.name);
    const int failed = expect_all_or_nothing(put_tree, std::string(row.keys) + kLeave, row.job,
                                             kFiles, kTemporaries);
    EXPECT_GT(failed, 1);
    EXPECT_LT(failed, 200);
  }
}

TEST_F(StoppedOwnJobs, EscUnreadableFileAndFullDiskChangeNothing) {
  for (const JobRow& row : kRows) {
    SCOPED_TRACE(row.name);
    put_tree();
    const auto before = snapshot(kFiles);
    keys("ESC");
    row.job();
    EXPECT_EQ(snapshot(kFiles), before) << "ESC";
    EXPECT_TRUE(keys_->all_keys_used());

    expect_unchanged_when_stopped(put_tree, std::string(row.keys) + kLeave, row.job,
                                  row.unreadable, kFiles, kTemporaries);
  }
}

}  // namespace
