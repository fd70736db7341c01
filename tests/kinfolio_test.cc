// kinfolio, the calling menu program: its command line, its menu, and the
// jobs it runs on the exit codes of the programs it starts. Most job tests
// run a copy of kinfolio from a directory of small stand-in programs, since
// kinfolio looks for the suite's programs beside its own executable first.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/scripted_run.h"

namespace {

class Kinfolio : public ScriptedProgramTest {
 protected:
  void SetUp() override {
    ScriptedProgramTest::SetUp();
    copy_sample();
    doubles_ = root_ / "bin";
    std::filesystem::create_directory(doubles_);
    std::filesystem::copy_file(bin("kinfolio"), doubles_ / "kinfolio");
  }

  // A stand-in program: a shell script that logs its arguments to calls.log
  // in the working directory, counts its runs in $n and then runs `body`.
  void make_double(const std::string& name, const std::string& body) {
    std::filesystem::path path = doubles_ / name;
    std::ofstream(path) << "#!/bin/sh\n"
                        << "n=$(cat " << name << ".count 2>/dev/null || echo 0); n=$((n+1)); echo $n > "
                        << name << ".count\n"
                        << "echo \"" << name << " $*\" >> calls.log\n"
                        << body << "\n";
    ::chmod(path.c_str(), 0755);
  }
  // The real sort program beside the stand-ins.
  bool add_real_sort() {
    if (!std::filesystem::exists(bin("knfsort"))) return false;
    std::filesystem::copy_file(bin("knfsort"), doubles_ / "knfsort");
    return true;
  }
  ScriptedRun kinfolio_with_doubles(const std::string& keys) {
    // PATH without the build: only the stand-ins can be found.
    return run((doubles_ / "kinfolio").string(), {}, keys, {{"PATH", "/usr/bin:/bin"}});
  }

  std::filesystem::path doubles_;
};

TEST_F(Kinfolio, HelpAndVersionPrintAndEnd) {
  ScriptedRun help = run(bin("kinfolio"), {"--help"}, "");
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("Usage: kinfolio [DIRECTORY]", 0), 0u);
  EXPECT_EQ(help.screen, "");  // no screen at all
  ScriptedRun version = run(bin("kinfolio"), {"--version"}, "");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "kinfolio 10.1\n");
}

TEST_F(Kinfolio, BadCommandLinesEndWithTwo) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"/no/such/directory"}, {"--bogus"}, {"a", "b"}}) {
    ScriptedRun r = run(bin("kinfolio"), args, "");
    EXPECT_EQ(r.exit_code, 2) << args[0];
    EXPECT_NE(r.err.find("kinfolio: "), std::string::npos) << args[0];
    EXPECT_EQ(r.screen, "") << args[0];
  }
  ScriptedRun missing = run(bin("kinfolio"), {"/no/such/directory"}, "");
  EXPECT_NE(missing.err.find("/no/such/directory"), std::string::npos);
}

TEST_F(Kinfolio, RunsInTheDirectoryGiven) {
  std::filesystem::create_directory(root_ / "other");
  std::ofstream(root_ / "other" / "KINFO.DAT", std::ios::binary)
      << "OTHERTRE\r\n0\r\n\r\n\r\n\r\n\r\n\r\nN\r\nY\r\nN\r\nNUL\r\n";
  ScriptedRun r = run(bin("kinfolio"), {(root_ / "other").string()}, "");
  EXPECT_EQ(r.exit_code, 254);
  EXPECT_NE(screen_row(r.screen, 5).find("[OTHERTRE]"), std::string::npos);
  EXPECT_NE(screen_row(r.screen, 5).find("<NUL>"), std::string::npos);
}

TEST_F(Kinfolio, MenuScreen) {
  ScriptedRun r = run(bin("kinfolio"), {}, "");
  EXPECT_EQ(r.exit_code, 254);
  expect_screen(r.screen, "kinfolio_menu.screen");
}

TEST_F(Kinfolio, AddressBookThereAndBack) {
  // Had knfaddr not run, the first Q would end kinfolio with 0; in knfaddr
  // it only leaves the address book, and the script runs out in the menu.
  ScriptedRun inside = run(bin("kinfolio"), {}, "\"1\" ENTER \"q\" ENTER");
  EXPECT_EQ(inside.exit_code, 254);
  EXPECT_TRUE(screen_shows(inside.screen, "MAIN MENU"));
  EXPECT_EQ(cursor_of(inside.screen), "cursor 48 22");

  ScriptedRun r = run(bin("kinfolio"), {}, "\"1\" ENTER \"q\" ENTER \"q\" ENTER");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(screen_shows(r.screen, "MAIN MENU"));
}

TEST_F(Kinfolio, FamilyRecordsOfTheSampleTree) {
  // Person 1 loaded; F6 lists his wife and children; ESC twice leaves the
  // window and the screen, and the script runs out in the menu.
  ScriptedRun shown = run(bin("kinfolio"), {}, "\"3\" ENTER \"1\" ENTER F6");
  EXPECT_EQ(shown.exit_code, 254);
  EXPECT_TRUE(screen_shows(shown.screen, "FAMILY RECORDS"));
  EXPECT_TRUE(screen_shows(shown.screen, "NAME Josiah ASHBURN"));
  EXPECT_TRUE(screen_shows(shown.screen, "FAMILY OF Josiah ASHBURN"));
  EXPECT_TRUE(screen_shows(shown.screen, "SPOUSE         2  Martha Ellen TOLLAND"));
  EXPECT_TRUE(screen_shows(shown.screen, "CHILD          5  William Josiah ASHBURN"));

  ScriptedRun back = run(bin("kinfolio"), {}, "\"3\" ENTER \"1\" ENTER F6 ESC ESC \"q\" ENTER");
  EXPECT_EQ(back.exit_code, 0);
  EXPECT_TRUE(screen_shows(back.screen, "MAIN MENU"));
}

TEST_F(Kinfolio, TreeCheckOfTheSampleTree) {
  // Item 4 prints to the screen, the sample tree's destination: one page,
  // which waits at its pause; ENTER leads back to the menu.
  ScriptedRun page = run(bin("kinfolio"), {}, "\"4\" ENTER");
  EXPECT_EQ(page.exit_code, 254);
  EXPECT_NE(screen_row(page.screen, 1).find("TREE CHECK"), std::string::npos);
  EXPECT_EQ(screen_row(page.screen, 3).substr(0, 12), "NO FINDINGS ");
  EXPECT_TRUE(screen_shows(page.screen, "Press <ENTER> to continue"));

  ScriptedRun back = run(bin("kinfolio"), {}, "\"4\" ENTER ENTER \"q\" ENTER");
  EXPECT_EQ(back.exit_code, 0);
  EXPECT_TRUE(screen_shows(back.screen, "MAIN MENU"));
}

TEST_F(Kinfolio, TreeCheckFindsWhatWasPlantedAndSaysWhereItWent) {
  // The sample tree with a loop (Josiah's father is his own son William)
  // and a day February does not have, printed to a file.
  std::string genealogy = get("SAMPLE10.GEN");
  const std::string josiah = "1|c1842|Millbrook, PA|8 NOV 1910|Greenfield, OH|||";
  const std::string thomas = "7|c1874|Greenfield, OH|ABT 1880|";
  ASSERT_NE(genealogy.find(josiah), std::string::npos);
  ASSERT_NE(genealogy.find(thomas), std::string::npos);
  genealogy.replace(genealogy.find(josiah), josiah.size(), "1|c1842|Millbrook, PA|8 NOV 1910|Greenfield, OH|5||");
  genealogy.replace(genealogy.find(thomas), thomas.size(), "7|c1874|Greenfield, OH|31 FEB 1880|");
  put("SAMPLE10.GEN", genealogy);
  std::string configuration = get("KINFO.DAT");
  configuration.replace(configuration.find("SCREEN"), 6, "REPORT.TXT");
  put("KINFO.DAT", configuration);

  ScriptedRun r = run(bin("kinfolio"), {}, "\"4\" ENTER ENTER \"q\" ENTER", {{"KINFOLIO_TODAY", "2026-12-16"}});
  EXPECT_EQ(r.exit_code, 0);
  std::string report;
  for (char c : get("REPORT.TXT")) {
    if (c != '\r') report += c;
  }
  EXPECT_EQ(report.rfind("SAMPLE10                          TREE CHECK                16 DEC 2026  PAGE 1\n\n"
                         "    1 Josiah ASHBURN: FATHER UNDER 13 AT BIRTH: BORN c1842,\n"
                         "      FATHER #5 BORN 3 APR 1868, AGE -32 TO -21\n"
                         "    1 Josiah ASHBURN: OWN ANCESTOR: THROUGH FATHER #5\n"
                         "    5 William Josiah ASHBURN: OWN ANCESTOR: THROUGH FATHER #1\n"
                         "    7 Thomas ASHBURN: IMPOSSIBLE DATE: DEATH DATE \"31 FEB 1880\"\n"
                         "\n"
                         "4 FINDINGS IN 3 PERSONS\n",
                         0),
            0u)
      << report;
  EXPECT_EQ(get("SAMPLE10.GEN"), genealogy);  // the check changes nothing
}

TEST_F(Kinfolio, UtilitiesThereAndBackAndSetup) {
  ScriptedRun r = run(bin("kinfolio"), {}, "\"2\" ENTER ESC \"s\" ENTER ESC ESC");
  EXPECT_EQ(r.exit_code, 0);
  ScriptedRun one_short = run(bin("kinfolio"), {}, "\"2\" ENTER ESC \"s\" ENTER ESC");
  EXPECT_EQ(one_short.exit_code, 254);
}

TEST_F(Kinfolio, AddressBookPrintoutRunsBothPhases) {
  // Item 4 left at its first question leaves no file; the second phase asks
  // whether to print a partial book (ENTER: no), reports the missing file
  // (ENTER), and both menus are left with Q.
  if (!std::filesystem::exists(bin("knfsort"))) GTEST_SKIP() << "knfsort is not built";
  ScriptedRun r = run(bin("kinfolio"), {}, "\"1\" ENTER \"4\" ENTER ESC ENTER ENTER \"Q\" ENTER \"Q\" ENTER");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(exists("ADDRBOOK.TMP"));
}

TEST_F(Kinfolio, SampleTreeLabelsRunBothPhases) {
  // Item 3 with all labels, not by zip code: knfaddr writes ADDRBOOK.TMP and
  // ends with 103; kinfolio sorts it and starts knfaddr LABELS, which offers
  // a test label (ENTER: no) and prints to the screen page by page. Spare
  // ENTERs at the menu are only asked again, so plenty are given.
  if (!std::filesystem::exists(bin("knfsort"))) GTEST_SKIP() << "knfsort is not built";
  std::string keys = "\"1\" ENTER \"3\" ENTER ENTER ENTER ENTER";
  for (int i = 0; i < 20; ++i) keys += " ENTER";
  ScriptedRun r = run(bin("kinfolio"), {}, keys + " \"Q\" ENTER \"Q\" ENTER");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(exists("ADDRBOOK.TMP"));  // the second phase deleted it
}

TEST_F(Kinfolio, ChangesMadeByAProgramShowInTheMenu) {
  // Setup inside knfaddr names another tree; kinfolio reloads the
  // configuration when knfaddr ends.
  ScriptedRun r = run(bin("kinfolio"), {}, "\"1\" ENTER \"S\" ENTER \"other\" ENTER ESC \"Q\" ENTER");
  EXPECT_EQ(r.exit_code, 254);
  EXPECT_NE(screen_row(r.screen, 5).find("[OTHER]"), std::string::npos);
}

TEST_F(Kinfolio, LabelsJobSortsTheFileAndStartsTheSecondPhase) {
  if (!add_real_sort()) GTEST_SKIP() << "knfsort is not built";
  make_double("knfaddr",
              "if [ $n -eq 1 ]; then printf 'SMITH|3\\r\\nADAMS|1\\r\\nJONES|2\\r\\n' > ADDRBOOK.TMP; "
              "exit 103; fi\n"
              "cp ADDRBOOK.TMP SEEN.TXT; cp \"$KINFOLIO_PARENT_SCREEN\" HANDED.BIN; "
              "rm -f ADDRBOOK.TMP; exit 0");
  ScriptedRun r = kinfolio_with_doubles("\"1\" ENTER \"q\" ENTER");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(get("calls.log"), "knfaddr \nknfaddr LABELS\n");
  EXPECT_EQ(get("SEEN.TXT"), "ADAMS|1\r\nJONES|2\r\nSMITH|3\r\n");
  // The second phase starts on a clear screen, not over the main menu: the
  // screen handed to it (after an 8-byte mark, a character and an attribute
  // byte per cell) holds only blanks.
  std::string handed = get("HANDED.BIN");
  ASSERT_GE(handed.size(), 8u + 2 * 80 * 25);
  std::string characters;
  for (int cell = 0; cell < 80 * 25; ++cell) characters += handed[8 + 2 * cell];
  EXPECT_EQ(characters, std::string(80 * 25, ' '));
}

struct JobCase {
  const char* name;
  const char* knfaddr;  // bodies of the stand-ins
  const char* knfutil;
  const char* knfged;
  const char* keys;
  int exit_code;
  const char* calls;
  const char* screen_text;  // shown at the end, or ""
};

TEST_F(Kinfolio, EveryExitCodeGetsItsJob) {
  if (!add_real_sort()) GTEST_SKIP() << "knfsort is not built";
  const JobCase cases[] = {
      {"address book, then a second job from the second phase",
       "case $n in 1) echo b > ADDRBOOK.TMP; exit 104;; 2) echo a > ADDRBOOK.TMP; exit 103;; esac; exit 1",
       "exit 0", "exit 0", "\"1\" ENTER \"Q\" ENTER", 0,
       "knfaddr \nknfaddr ADDRESS\nknfaddr LABELS\n", "MAIN MENU"},
      {"data changed", "[ $n -eq 1 ] && exit 1; exit 0", "exit 0", "exit 0",
       "\"1\" ENTER \"1\" ENTER \"Q\" ENTER", 0, "knfaddr \nknfaddr \n", "MAIN MENU"},
      {"split", "exit 0", "[ $n -eq 1 ] && { echo x > NAME.TMP; exit 102; }; exit 0", "exit 0",
       "\"2\" ENTER \"Q\" ENTER", 0, "knfutil \nknfutil BRANCH\n", "MAIN MENU"},
      {"import, then back to the utilities menu", "exit 0", "[ $n -eq 1 ] && exit 105; exit 0", "exit 0",
       "\"2\" ENTER \"Q\" ENTER", 0, "knfutil \nknfged IMPORT\nknfutil \n", "MAIN MENU"},
      {"export in two phases", "exit 0", "[ $n -eq 1 ] && exit 106; exit 0",
       "[ $n -eq 1 ] && { echo 2 > NAMFILE.TMP; echo 1 >> NAMFILE.TMP; echo x > GRP.TMP; exit 101; }; "
       "exit 0",
       "\"2\" ENTER \"Q\" ENTER", 0, "knfutil \nknfged EXPORT\nknfged EXPORT1\n", "MAIN MENU"},
      // kinfolio's own jobs, on the sample tree, which needs neither.
      {"birth dates", "exit 0", "exit 111", "exit 0", "\"2\" ENTER", 254, "knfutil \n",
       "NO BIRTH DATES TO UPDATE"},
      {"redundant entries", "exit 0", "exit 112", "exit 0",
       "\"2\" ENTER ENTER \"Q\" ENTER", 0, "knfutil \n", "MAIN MENU"},
      {"unexpected code", "exit 7", "exit 0", "exit 0", "\"1\" ENTER", 254, "knfaddr \n",
       "KNFADDR ENDED WITH CODE 7"},
      {"killed", "kill -9 $$", "exit 0", "exit 0", "\"1\" ENTER", 254, "knfaddr \n",
       "PROGRAM DID NOT END NORMALLY:"},
      {"script used up in a program", "exit 254", "exit 0", "exit 0", "\"1\" ENTER \"Q\" ENTER", 254,
       "knfaddr \n", ""},
      // knfsort shows its own error (ENTER takes it away); no second phase then.
      {"sort error", "mkdir ADDRBOOK.TMP; exit 103", "exit 0", "exit 0",
       "\"1\" ENTER ENTER \"Q\" ENTER", 0, "knfaddr \n", "MAIN MENU"},
      {"cancelled first phase: nothing to sort", "[ $n -eq 1 ] && exit 103; exit 0", "exit 0",
       "exit 0", "\"1\" ENTER \"Q\" ENTER", 0, "knfaddr \nknfaddr LABELS\n", "MAIN MENU"},
  };
  for (const JobCase& c : cases) {
    for (const char* name : {"knfaddr", "knfutil", "knfged"}) {
      std::filesystem::remove(doubles_ / name);
      std::filesystem::remove(work_ / (std::string(name) + ".count"));
    }
    std::filesystem::remove(work_ / "calls.log");
    std::filesystem::remove(work_ / "ADDRBOOK.TMP");
    make_double("knfaddr", c.knfaddr);
    make_double("knfutil", c.knfutil);
    make_double("knfged", c.knfged);
    ScriptedRun r = kinfolio_with_doubles(c.keys);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.name;
    EXPECT_EQ(get("calls.log"), c.calls) << c.name;
    if (*c.screen_text != '\0') {
      EXPECT_TRUE(screen_shows(r.screen, c.screen_text)) << c.name;
    }
  }
  EXPECT_EQ(get("NAMFILE.TMP"), "1\r\n2\r\n");  // sorted by the export job
}

TEST_F(Kinfolio, MissingProgramIsReported) {
  ScriptedRun r = kinfolio_with_doubles("\"2\" ENTER");
  EXPECT_EQ(r.exit_code, 254);
  EXPECT_TRUE(screen_shows(r.screen, "CANNOT FIND PROGRAM:"));
  EXPECT_TRUE(screen_shows(r.screen, "KNFUTIL"));
  ScriptedRun back = kinfolio_with_doubles("\"2\" ENTER ENTER \"Q\" ENTER");
  EXPECT_EQ(back.exit_code, 0);
}

TEST_F(Kinfolio, ProgramsInTheWorkingDirectoryAreNeverStarted) {
  // A planted program beside the data must not run in place of the suite's.
  std::ofstream(work_ / "knfaddr") << "#!/bin/sh\necho planted > PLANTED.TXT\n";
  ::chmod((work_ / "knfaddr").c_str(), 0755);
  ScriptedRun r = run((doubles_ / "kinfolio").string(), {}, "\"1\" ENTER ENTER \"Q\" ENTER",
                      {{"PATH", ".:/usr/bin:/bin"}});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(exists("PLANTED.TXT"));
}

TEST_F(Kinfolio, WebSiteOfTheSampleTree) {
  // Item 6: the questions come preset, ENTER confirms, the site is written
  // and the count shown until ENTER.
  const std::vector<std::pair<std::string, std::string>> today{{"KINFOLIO_TODAY", "2026-06-01"}};
  ScriptedRun told = run(bin("kinfolio"), {}, "\"6\" ENTER ENTER", today);
  EXPECT_EQ(told.exit_code, 254);
  EXPECT_TRUE(screen_shows(told.screen, "FAMILY WEB SITE"));
  EXPECT_TRUE(screen_shows(told.screen, "FOLDER: SAMPLE10-WEB"));
  EXPECT_TRUE(screen_shows(told.screen, "41 PAGES WRITTEN TO SAMPLE10-WEB"));
  EXPECT_TRUE(screen_shows(told.screen, "Press <ENTER> to continue"));
  for (const char* file : {"index.html", "style.css", "KINFOLIO.WEB", "1.html", "40.html"}) {
    EXPECT_TRUE(exists(std::string("SAMPLE10-WEB/") + file)) << file;
  }
  // Again, with another title, over the site written before; then back in
  // the menu and out.
  ScriptedRun again =
      run(bin("kinfolio"), {}, "\"6\" ENTER \"N\" ENTER ENTER \"Ashburns\" ENTER ENTER ENTER ENTER \"q\" ENTER", today);
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_NE(get("SAMPLE10-WEB/index.html").find("<h1>Ashburns</h1>"), std::string::npos);
  EXPECT_FALSE(exists("SAMPLE10-WEB.KNFNEW"));
  EXPECT_FALSE(exists("SAMPLE10-WEB.KNFOLD"));
}

}  // namespace
