// The exit codes of the suite's programs and what kinfolio does with each.
#include "menu/follow_up.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One expected result per exit code; `sorts` joins the sort files with single blanks, so the order
// in which they are sorted is checked too (101 gives "NAMFILE.TMP GRP.TMP").
struct CodeCase {
  int code;
  FollowUp::Kind kind;
  std::string sorts;    // files sorted first, joined by blanks
  const char* program;  // started next
  const char* word;
};

TEST(FollowUp, EveryCodeOfTheSuiteHasItsJob) {
  // The last five codes match no row, so follow_up_for leaves its defaults: kUnexpected with no
  // sort files, program or word.
  const CodeCase cases[] = {
      {0, FollowUp::kBackToMenu, "", nullptr, nullptr},
      {1, FollowUp::kBackToMenu, "", nullptr, nullptr},
      {101, FollowUp::kStart, "NAMFILE.TMP GRP.TMP", "knfged", "EXPORT1"},
      {102, FollowUp::kStart, "NAME.TMP", "knfutil", "BRANCH"},
      {103, FollowUp::kStart, "ADDRBOOK.TMP", "knfaddr", "LABELS"},
      {104, FollowUp::kStart, "ADDRBOOK.TMP", "knfaddr", "ADDRESS"},
      {105, FollowUp::kStart, "", "knfged", "IMPORT"},
      {106, FollowUp::kStart, "", "knfged", "EXPORT"},
      {111, FollowUp::kOwnJob, "", nullptr, nullptr},
      {112, FollowUp::kOwnJob, "", nullptr, nullptr},
      {255, FollowUp::kBackToMenu, "", nullptr, nullptr},
      // Anything else means the program failed.
      {2, FollowUp::kUnexpected, "", nullptr, nullptr},
      {100, FollowUp::kUnexpected, "", nullptr, nullptr},
      {107, FollowUp::kUnexpected, "", nullptr, nullptr},
      {254, FollowUp::kUnexpected, "", nullptr, nullptr},
      {-1, FollowUp::kUnexpected, "", nullptr, nullptr},
  };
  for (const CodeCase& c : cases) {
    FollowUp next = follow_up_for(c.code);
    // Each failure message carries the exit code, so a wrong row is named.
    EXPECT_EQ(next.kind, c.kind) << c.code;
    std::string sorts;
    // The first file is added without a leading blank, which keeps the string equal to the
    // expected text.
    for (const char* file : next.sort_files) sorts += (sorts.empty() ? "" : " ") + std::string(file);
    EXPECT_EQ(sorts, c.sorts) << c.code;
    // EXPECT_STREQ counts two null pointers as equal, so the nullptr expectations work.
    EXPECT_STREQ(next.program, c.program) << c.code;
    EXPECT_STREQ(next.word, c.word) << c.code;
  }
}

TEST(FollowUp, TheImportLeadsBackToTheUtilitiesMenu) {
  EXPECT_STREQ(follow_up_for(105).back_to, "knfutil");
  // Code 106 has no back_to, so after the export run_job returns to the main menu.
  EXPECT_EQ(follow_up_for(106).back_to, nullptr);
}

TEST(FollowUp, OwnJobsAreNamed) {
  EXPECT_STREQ(follow_up_for(111).job_name, "UPDATE BIRTH DATES");
  EXPECT_STREQ(follow_up_for(112).job_name, "REDUNDANT ENTRIES");
}

TEST(FollowUp, ProgramsAreStartedUnderTheirUpperCaseNames) {
  EXPECT_EQ(program_title("knfsort"), "KNFSORT");
  EXPECT_EQ(program_title("knfaddr"), "KNFADDR");
}

}  // namespace
