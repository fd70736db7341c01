// The report output: destinations, printer set-up, page ends on paper and on
// the screen, and the keys that pause or stop a printout.
#include "shared/report/output_device.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shared/console/line_editor.h"
#include "shared/console/screen_test_support.h"

namespace {

using namespace knf_test;

class OutputDeviceTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    const char* path = getenv("PATH");
    saved_path_ = path != nullptr ? path : "";
    const char* tmp = getenv("TMPDIR");
    had_tmpdir_ = tmp != nullptr;
    saved_tmpdir_ = had_tmpdir_ ? tmp : "";
    report_out = nullptr;
    reset_print_state();
  }
  void TearDown() override {
    close_output_device();
    reset_print_state();
    setenv("PATH", saved_path_.c_str(), 1);
    if (had_tmpdir_) {
      setenv("TMPDIR", saved_tmpdir_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    ScreenTest::TearDown();
  }

  static void destination(const char* name, const char* newlines = "Y", const char* type = "0") {
    snprintf(print_destination, sizeof print_destination, "%s", name);
    snprintf(printer_adds_newlines, sizeof printer_adds_newlines, "%s", newlines);
    snprintf(printer_type, sizeof printer_type, "%s", type);
  }

  // A stand-in print spooler on PATH that copies what it is given to
  // PRINTED, notes where its standard output and error go in OUTPUTS and
  // ends with `exit_code`.
  std::string install_fake_spooler(int exit_code = 0) {
    std::filesystem::create_directory("bin");
    const std::string printed = (scratch_ / "PRINTED").string();
    const std::string outputs = (scratch_ / "OUTPUTS").string();
    put("bin/lpr", "#!/bin/sh\n/bin/cat > '" + printed + "'\n" +
                       "o=$(/bin/readlink /proc/$$/fd/1 /proc/$$/fd/2)\necho \"$o\" > '" + outputs + "'\n" +
                       "exit " + std::to_string(exit_code) + "\n");
    chmod("bin/lpr", 0755);
    setenv("PATH", (scratch_ / "bin").c_str(), 1);
    return printed;
  }
  void no_spooler() { setenv("PATH", (scratch_ / "nothing-here").c_str(), 1); }
  // The printouts kept in the working directory.
  static std::vector<std::string> kept_printouts() { return dos_find_files("*.PRN"); }

  std::string saved_path_;
  std::string saved_tmpdir_;
  bool had_tmpdir_ = false;
};

TEST_F(OutputDeviceTest, ScreenDestinationsWriteToTheScreenWithoutSetUpCodes) {
  for (const char* name : {"CON", "SCREEN"}) {
    clear_screen();
    goto_xy(1, 1);
    destination(name, "N", "1");
    EXPECT_EQ(open_output_device(), 1) << name;
    EXPECT_STREQ(printer_type, "0") << name;
    EXPECT_TRUE(report_to_console()) << name;
    report_printf("ABC\n%s", "DEF");
    EXPECT_EQ(screen_row(1), "ABC") << name;
    EXPECT_EQ(screen_row(2), "DEF") << name;
  }
}

TEST_F(OutputDeviceTest, FileDestinationsWithAndWithoutLineEndTranslation) {
  struct Case {
    const char* newlines;
    const char* type;
    std::string bytes;
  } cases[] = {
      {"N", "0", "ABC\r\n"},
      {"Y", "0", "ABC\n"},
      {"", "0", "ABC\n"},
      {"Y", "1", "\x1bt\x01" "ABC\n"},
      {"N", "2", "\x1b(10U" "ABC\r\n"},
      {"N", "4", "ABC\r\n"},
  };
  for (const Case& c : cases) {
    destination("REPORT.TXT", c.newlines, c.type);
    EXPECT_EQ(open_output_device(), 1);
    EXPECT_FALSE(report_to_console());
    report_printf("%s\n", "ABC");
    close_output_device();
    EXPECT_EQ(get("REPORT.TXT"), c.bytes) << c.newlines << c.type;
    EXPECT_TRUE(report_to_console());
  }
}

TEST_F(OutputDeviceTest, OpeningAgainClosesThePreviousDestination) {
  destination("FIRST.TXT");
  ASSERT_EQ(open_output_device(), 1);
  report_write("one\n");
  destination("SECOND.TXT");
  ASSERT_EQ(open_output_device(), 1);
  EXPECT_EQ(get("FIRST.TXT"), "one\n");
}

TEST_F(OutputDeviceTest, TwoSidedNameIsAnOrdinaryFileThatKeepsEveryPage) {
  destination("TWOSIDE.TMP");
  ASSERT_EQ(open_output_device(), 1);
  for (int page = 0; page < 3; ++page) {
    report_write("x\n");
    lines_on_page = 1;
    end_page();
  }
  close_output_device();
  EXPECT_EQ(get("TWOSIDE.TMP").size(), 3u * (58 + 2 + 38 + 3 + 1));
}

TEST_F(OutputDeviceTest, NulDiscardsTheReport) {
  destination("NUL", "N", "1");
  EXPECT_EQ(open_output_device(), 1);
  report_printf("lost\n");
  close_output_device();
  EXPECT_FALSE(std::filesystem::exists("NUL"));
  EXPECT_TRUE(backend().shots.empty());
}

TEST_F(OutputDeviceTest, DestinationThatCannotBeOpenedFallsBackToTheScreen) {
  keys("ENTER");
  destination("NODIR/OUT.TXT", "N", "1");
  EXPECT_EQ(open_output_device(), 0);
  ASSERT_EQ(backend().shots.size(), 1u);
  const std::string alert = picture(backend().shots[0], 16, 18, 65, 19);
  EXPECT_NE(alert.find("CANNOT OPEN:"), std::string::npos) << alert;
  EXPECT_NE(alert.find("NODIR/OUT.TXT"), std::string::npos) << alert;
  EXPECT_TRUE(report_to_console());
  EXPECT_STREQ(printer_type, "0");
  EXPECT_EQ(screen_row(18), "");  // the screen was cleared for the report
}

TEST_F(OutputDeviceTest, PrinterReportIsHandedToTheSpoolerWhenClosed) {
  const std::string printed = install_fake_spooler();
  destination("lpt2", "N", "2");
  ASSERT_EQ(open_output_device(), 1);
  report_printf("LINE %d\n", 1);
  EXPECT_FALSE(std::filesystem::exists(printed));  // nothing printed before the close
  close_output_device();
  EXPECT_EQ(get(printed), "\x1b(10U" "LINE 1\r\n");
  EXPECT_EQ(get("OUTPUTS"), "/dev/null\n/dev/null\n");  // its messages go nowhere
  EXPECT_TRUE(kept_printouts().empty());  // the spool file is gone
  EXPECT_TRUE(backend().shots.empty());   // and nothing was said
}

// A printer port always opened: without a spooler, or when it fails, the
// printout stays in the working directory under a name of its own, and an
// alert names it; a later printout never overwrites an earlier one.
TEST_F(OutputDeviceTest, PrinterWithoutAWorkingSpoolerKeepsThePrintoutInAFile) {
  struct Case {
    const char* destination;
    int spooler;  // -1: none on PATH, else its exit code
    const char* why;
    const char* kept;
  } cases[] = {
      {"LPT1", -1, "NO PRINT SPOOLER (LPR) FOUND", "PRINT001.PRN"},
      {"PRN", -1, "NO PRINT SPOOLER (LPR) FOUND", "PRINT002.PRN"},
      {"LPT3", 1, "THE PRINT SPOOLER (LPR) FAILED", "PRINT003.PRN"},
  };
  for (const Case& c : cases) {
    if (c.spooler < 0) {
      no_spooler();
    } else {
      install_fake_spooler(c.spooler);
    }
    keys("ENTER");
    destination(c.destination, "N", "0");
    ASSERT_EQ(open_output_device(), 1) << c.destination;
    EXPECT_TRUE(backend().shots.empty()) << c.destination;  // no "CANNOT OPEN"
    report_write(c.destination);
    report_write("\n");
    close_output_device();
    ASSERT_EQ(backend().shots.size(), 1u) << c.destination;
    const std::string alert = picture(backend().shots[0], 16, 17, 65, 22);
    EXPECT_NE(alert.find(c.why), std::string::npos) << alert;
    EXPECT_NE(alert.find(c.kept), std::string::npos) << alert;
    EXPECT_EQ(get(c.kept), std::string(c.destination) + "\r\n");
  }
  EXPECT_EQ(kept_printouts().size(), 3u);
}

// The editor opens the printer in case it prints: when nothing but the
// set-up codes went in, there is nothing to keep and nothing to say.
TEST_F(OutputDeviceTest, PrinterOpenedButNothingPrintedLeavesNothing) {
  no_spooler();
  destination("LPT1", "Y", "1");
  ASSERT_EQ(open_output_device(), 1);
  close_output_device();
  EXPECT_TRUE(kept_printouts().empty());
  EXPECT_TRUE(backend().shots.empty());
}

TEST_F(OutputDeviceTest, EndPageOnPaperPadsNumbersAndFeedsTheForm) {
  struct Case {
    int page;
    std::string footer;
    int page_after;
  } cases[] = {
      {3, std::string(38, ' ') + "-3-\n", 4},
      {0, "", 0},
  };
  for (const Case& c : cases) {
    destination("PAGE.TXT");
    ASSERT_EQ(open_output_device(), 1);
    page_number = c.page;
    lines_on_page = 10;
    EXPECT_EQ(end_page(), 0);
    EXPECT_EQ(get("PAGE.TXT"), std::string(48, '\n') + c.footer + "\f") << c.page;
    EXPECT_EQ(page_number, c.page_after);
    EXPECT_EQ(lines_on_page, 0);
    // Right after another page end nothing is written.
    EXPECT_EQ(end_page(), 0);
    EXPECT_EQ(get("PAGE.TXT"), std::string(48, '\n') + c.footer + "\f") << c.page;
    EXPECT_EQ(page_number, c.page_after);
    close_output_device();
  }
}

TEST_F(OutputDeviceTest, EndPageOnTheScreenPausesAtTheBottom) {
  struct Case {
    const char* keys;
    int result;
    int quit;
  } cases[] = {{"ENTER", 0, 0}, {"ESC", 27, 1}};
  for (const Case& c : cases) {
    destination("SCREEN");
    ASSERT_EQ(open_output_device(), 1);
    reset_print_state();
    page_number = 2;
    report_printf("a report line\n");
    lines_on_page = 1;
    keys(c.keys);
    EXPECT_EQ(end_page(), c.result) << c.keys;
    ASSERT_EQ(backend().shots.size(), 1u);
    EXPECT_EQ(picture(backend().shots[0], 1, 25, 35, 25), "        Press <ENTER> to continue _\n");
    EXPECT_EQ(picture(backend().shots[0], 1, 1, 13, 1), "a report line\n");
    EXPECT_EQ(screen_row(1), "");  // cleared for the next page
    EXPECT_EQ(page_number, 3);
    EXPECT_EQ(lines_on_page, 0);
    EXPECT_EQ(quit_printing, c.quit) << c.keys;
  }
}

TEST_F(OutputDeviceTest, F1AtAPagePauseShowsThePrintoutsHelp) {
  put("MINE.HLP", "THE HELP OF THIS PRINTOUT\r\n");
  destination("SCREEN");
  for (const char* help : {"MINE.HLP", static_cast<const char*>(nullptr)}) {
    ASSERT_EQ(open_output_device(), 1);
    reset_print_state();
    set_printout_help(help);
    report_printf("a report line\n");
    lines_on_page = 1;
    keys("F1 ESC ENTER");
    // With a help file, F1 shows it and ESC closes it; the pause goes on to
    // ENTER. Without one, F1 ends the pause like any key.
    EXPECT_EQ(end_page(), help != nullptr ? 0 : KEY_CODE_F1);
    bool help_shown = false;
    for (const auto& shot : backend().shots) {
      help_shown = help_shown || picture(shot, 1, 1, 80, 25).find("THE HELP OF THIS PRINTOUT") != std::string::npos;
    }
    EXPECT_EQ(help_shown, help != nullptr);
    if (help != nullptr) {
      EXPECT_EQ(picture(backend().shots.back(), 1, 25, 35, 25), "        Press <ENTER> to continue _\n");
      EXPECT_EQ(picture(backend().shots.back(), 1, 1, 13, 1), "a report line\n");
    }
    EXPECT_EQ(quit_printing, 0);
  }
  set_printout_help(nullptr);
}

TEST_F(OutputDeviceTest, CheckQuitPausesAsksAndIgnoresKeysNotTypedWhileWorking) {
  struct Case {
    const char* keys;
    int result;
    size_t keys_left;
  } cases[] = {
      {"", 0, 0},
      {"ENTER", 0, 1},  // waiting for the next question, not typed during the printout
      {"~CTRL-S \"x\"", KEY_CODE_CTRL_S, 0},
      {"~ESC \"y\" ENTER", KEY_CODE_ESC, 0},
      {"~ESC ENTER", 0, 0},
      {"~ESC \"n\" ENTER", 0, 0},
      {"~\"x\"", 'x', 0},
  };
  for (const Case& c : cases) {
    keys(c.keys);
    EXPECT_EQ(check_quit(), c.result) << c.keys;
    EXPECT_EQ(backend().keys_left(), c.keys_left) << c.keys;
    EXPECT_FALSE(upper_case_input) << c.keys;
  }
  keys("~ESC ENTER");
  check_quit();
  ASSERT_EQ(backend().shots.size(), 2u);  // the key taken while working, then the question
  EXPECT_NE(picture(backend().shots[1], 16, 9, 65, 14).find("QUIT PRINTING?"), std::string::npos);
}

TEST_F(OutputDeviceTest, QuitAnsweredYesAtAPageEndStopsThePrintout) {
  destination("PAGE.TXT");
  ASSERT_EQ(open_output_device(), 1);
  lines_on_page = 3;
  keys("~ESC \"Y\" ENTER");
  end_page();
  EXPECT_EQ(quit_printing, 1);
}

TEST_F(OutputDeviceTest, ResetPrintState) {
  page_number = 7;
  lines_on_page = 12;
  request_quit_printing();
  reset_print_state();
  EXPECT_EQ(page_number, 1);
  EXPECT_EQ(lines_on_page, 0);
  EXPECT_EQ(quit_printing, 0);
}

}  // namespace
