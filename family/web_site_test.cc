// The family web site of a tree: the sample tree's site checked whole by an
// HTML and an XML parser (tests/web_site_check.py), the escaping, the
// letters, the living hidden and shown, a loop in the parent links, folders
// that are not the site's refused, a site replaced whole even when any I/O
// operation fails, and the menu item's screens.
#include "family/web_site_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "family/web_site.h"
#include "shared/console/screen_test_support.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/written_folder.h"

namespace {

using knf_test::ScreenTest;

namespace fs = std::filesystem;

constexpr long kToday = 20260601;
const std::string kEscapingName = "<script>alert(1)</script> & Co";  // 30 characters
const std::string kEscaped = "&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co";

class WebSiteTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    for (const auto& entry : fs::directory_iterator(fs::path(KINFOLIO_TEST_SOURCE_DIR) / "sample")) {
      fs::copy_file(entry.path(), entry.path().filename());
    }
    release_family_links();
    load_configuration();
    setenv("KINFOLIO_TODAY", "2026-06-01", 1);
  }
  void TearDown() override {
    unsetenv("KINFOLIO_TODAY");
    release_family_links();
    ScreenTest::TearDown();
  }

  // Appends a person to the sample tree: a name list line and a genealogy
  // line (number, the fields after it, the sex).
  static void add_person(const std::string& name, const std::string& number,
                         std::vector<std::string> fields, const std::string& sex) {
    fields.resize(23);
    std::string line = number + "|";
    for (const std::string& f : fields) line += f + "|";
    put("SAMPLE10.NAM", get("SAMPLE10.NAM") + name + "|" + number + "|" + fields[0] + "|\r\n");
    put("SAMPLE10.GEN", get("SAMPLE10.GEN") + line + sex + "\r\n");
  }

  static WebSiteResult write(const std::string& folder, bool hide_living = true,
                             const std::string& title = "The Ashburn Family") {
    release_family_links();
    return write_web_site({folder, title, hide_living}, kToday);
  }

  // Runs the site checker; its output, and whether it passed.
  static bool check(const std::string& folder, int persons, std::string* output) {
    std::string command = "python3 " + std::string(KINFOLIO_TEST_SOURCE_DIR) +
                          "/tests/web_site_check.py site " + folder;
    for (int n = 1; n <= persons; ++n) command += " " + std::to_string(n);
    command += " > check.out 2>&1";
    const int status = std::system(command.c_str());
    *output = get("check.out");
    return status == 0;
  }

  static std::vector<std::string> beside(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) {
      const std::string name = e.path().filename();
      if (name.rfind(folder, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
};

TEST_F(WebSiteTest, TheSampleTreesSiteIsCompleteAndSound) {
  add_person(kEscapingName, "41", {"1850", "Boston & <Salem>"}, "M");
  add_person("J\x81rgen M\x9ALLER", "42", {"1840", "K\x94ln", "1901"}, "M");
  const WebSiteResult result = write("SAMPLE10-WEB");
  ASSERT_EQ(result.outcome, WEB_SITE_WRITTEN);
  EXPECT_EQ(result.pages, 43);  // 42 persons and the index
  std::string report;
  EXPECT_TRUE(check("SAMPLE10-WEB", 42, &report)) << report;
  EXPECT_TRUE(holds(report, "OK: 43 pages")) << report;

  const std::string index = get("SAMPLE10-WEB/index.html");
  EXPECT_TRUE(holds(index, "<h1>The Ashburn Family</h1>"));
  EXPECT_TRUE(holds(index, "42 persons"));
  EXPECT_TRUE(holds(index, "<a href=\"1.html\">ASHBURN, Josiah</a> <span class=\"years\">1842-1910</span>"));
  EXPECT_TRUE(holds(index, "<a href=\"36.html\">Living</a>"));  // Charles ASHBURN, Jr., born 1955
  EXPECT_FALSE(holds(index, "Michael Robert"));

  // The escaping case: the characters, never markup.
  const std::string escaping = get("SAMPLE10-WEB/41.html");
  EXPECT_TRUE(holds(escaping, "<h1>" + kEscaped + "</h1>"));
  EXPECT_TRUE(holds(escaping, "1850 in Boston &amp; &lt;Salem&gt;"));
  EXPECT_TRUE(holds(index, "Co, &lt;script&gt;alert(1)&lt;/script&gt; &amp;</a>"));
  // Letters of code page 437 as UTF-8: Jürgen MÜLLER, born in Köln.
  const std::string accents = get("SAMPLE10-WEB/42.html");
  EXPECT_TRUE(holds(accents, "<h1>J\xC3\xBCrgen M\xC3\x9CLLER</h1>"));
  EXPECT_TRUE(holds(accents, "1840 in K\xC3\xB6ln"));
  EXPECT_TRUE(holds(index, "M\xC3\x9CLLER, J\xC3\xBCrgen"));

  // A person's page: facts, items under the headings, family, texts, charts.
  const std::string josiah = get("SAMPLE10-WEB/1.html");
  for (const char* part :
       {"<title>Josiah ASHBURN - The Ashburn Family</title>", "<th>Born</th><td>c1842 in Millbrook, PA</td>",
        "<th>Died</th><td>8 NOV 1910 in Greenfield, OH</td>", "<th>CAUSE OF DEATH</th><td>PNEUMONIA</td>",
        "<th>Sex</th><td>Male</td>",
        "<a href=\"2.html\">Martha Ellen TOLLAND</a> <span class=\"years\">1845-1921</span>, married 14 JUN "
        "1866 in Millbrook, PA",
        "<a href=\"5.html\">William Josiah ASHBURN</a>",
        "<p>Josiah came west from Pennsylvania in 1867 with his wife Martha and a wagon of tools. He",
        "<p>Family Bible of Martha Tolland Ashburn.</p>", "<h2>Descendants</h2>"}) {
    EXPECT_TRUE(holds(josiah, part)) << part;
  }
  EXPECT_FALSE(holds(josiah, "<h2>Ancestors</h2>"));  // no parents recorded
  const std::string edward = get("SAMPLE10-WEB/12.html");
  for (const char* parent : {"5.html", "8.html", "1.html", "2.html", "3.html", "4.html"}) {
    EXPECT_TRUE(holds(edward, std::string("<a href=\"") + parent + "\"><rect")) << parent;
  }
  EXPECT_TRUE(holds(edward, "<a href=\"13.html\">Florence ASHBURN</a> <span class=\"years\">1896-1918</span></li>"));

  // A living person (born 1948, no death) is hidden: no dates, places,
  // items or texts, also in the parents' pages and charts.
  const std::string michael = get("SAMPLE10-WEB/30.html");
  EXPECT_TRUE(holds(michael, "<title>Living - The Ashburn Family</title>"));
  EXPECT_TRUE(holds(michael, "<h1>Living</h1>"));
  for (const char* secret : {"Michael", "12 MAY 1948", "Columbus", "ARCHITECT", "Birth certificate", "1973"}) {
    EXPECT_FALSE(holds(michael, secret)) << secret;
  }
  const std::string robert = get("SAMPLE10-WEB/21.html");
  EXPECT_TRUE(holds(robert, "<a href=\"30.html\">Living</a></li>"));
  EXPECT_FALSE(holds(robert, "Michael"));
  // Born 1923 without a death date is over 100 years ago: shown.
  EXPECT_TRUE(holds(get("SAMPLE10-WEB/22.html"), "<h1>Dorothy ASHBURN</h1>"));

  // Shown when the living are not hidden.
  ASSERT_EQ(write("SAMPLE10-WEB", false).outcome, WEB_SITE_WRITTEN);
  const std::string shown = get("SAMPLE10-WEB/30.html");
  EXPECT_TRUE(holds(shown, "<h1>Michael Robert ASHBURN</h1>"));
  EXPECT_TRUE(holds(shown, "<th>Born</th><td>12 MAY 1948 in Columbus, OH</td>"));
  EXPECT_TRUE(holds(shown, "<p>Birth certificate copy held by Susan Ashburn.</p>"));
}

TEST_F(WebSiteTest, ALoopInTheParentLinksEnds) {
  put("SAMPLE10.NAM", "Adam LOOP|1|1800|\r\nBen LOOP|2|1820|\r\nCarl LOOP|3|1840|\r\n");
  // 1 is the father of 2, 2 of 3, and 3 of 1.
  put("SAMPLE10.GEN",
      "1|1800|||||3||||||||||||||||||M\r\n2|1820||||1|||||||||||||||||||M\r\n"
      "3|1840||||2|||||||||||||||||||M\r\n");
  ASSERT_EQ(write("LOOP").outcome, WEB_SITE_WRITTEN);
  std::string report;
  EXPECT_TRUE(check("LOOP", 3, &report)) << report;
  // Four generations of ancestors and three of descendants, then the end.
  const std::string adam = get("LOOP/1.html");
  EXPECT_TRUE(holds(adam, "<h2>Ancestors</h2>"));
  EXPECT_TRUE(holds(adam, "<h2>Descendants</h2>"));
}

TEST_F(WebSiteTest, WhatTheWebSiteDidNotWriteIsRefusedAndLeftAlone) {
  fs::create_directory("mine");
  put("mine/index.html", "my own page");
  put("afile", "text");
  ASSERT_EQ(write("site").outcome, WEB_SITE_WRITTEN);
  put("site/photo.jpg", "a photo");
  fs::create_directory_symlink("site", "link");
  const struct {
    const char* folder;
    WebSiteOutcome outcome;
  } cases[] = {
      {"mine", WEB_SITE_NOT_A_SITE},      {"MINE", WEB_SITE_NOT_A_SITE},  // found as on DOS
      {"afile", WEB_SITE_NOT_A_SITE},     {"link", WEB_SITE_NOT_A_SITE},
      {"site", WEB_SITE_ADDED_TO},        {".", WEB_SITE_NO_FOLDER_NAME},
      {"", WEB_SITE_NO_FOLDER_NAME},      {"no/such/folder", WEB_SITE_CANNOT_CREATE},
  };
  for (const auto& c : cases) {
    const WebSiteResult result = write(c.folder);
    EXPECT_EQ(result.outcome, c.outcome) << c.folder;
    EXPECT_EQ(result.pages, 0) << c.folder;
  }
  EXPECT_EQ(get("mine/index.html"), "my own page");
  EXPECT_EQ(get("afile"), "text");
  EXPECT_EQ(get("site/photo.jpg"), "a photo");
  EXPECT_TRUE(fs::is_symlink("link"));
  EXPECT_EQ(beside("mine"), std::vector<std::string>{"mine"});
  EXPECT_FALSE(fs::exists("no"));
}

TEST_F(WebSiteTest, ASiteIsReplacedWholeWhateverFails) {
  ASSERT_EQ(write("site", true, "Old").outcome, WEB_SITE_WRITTEN);
  const std::string old_index = get("site/index.html");
  int failed_runs = 0;
  for (int n = 1; n <= 200; ++n) {
    dos_fail_write_after(n);
    const WebSiteResult result = write("site", true, "New");
    dos_fail_write_after(0);
    // The old site or the new one, whole; what the failure left beside it
    // goes before the next write.
    std::string blocking;
    prepare_written_folder("site", web_site_folder_kind(), &blocking);
    const std::string index = get("site/index.html");
    EXPECT_TRUE(index == old_index || holds(index, "<h1>New</h1>")) << "operation " << n;
    EXPECT_EQ(result.outcome == WEB_SITE_WRITTEN, index != old_index) << "operation " << n;
    std::string report;
    if (n % 16 == 0 || result.outcome == WEB_SITE_WRITTEN) {
      EXPECT_TRUE(check("site", 40, &report)) << "operation " << n << "\n" << report;
    }
    if (result.outcome == WEB_SITE_WRITTEN) break;
    ++failed_runs;
  }
  EXPECT_GT(failed_runs, 40);  // every page, the folder and the swap failed in turn
  EXPECT_EQ(beside("site"), std::vector<std::string>{"site"});
}

TEST_F(WebSiteTest, TheMenuItemAsksWritesAndTells) {
  keys("ENTER ENTER");
  run_web_site();
  EXPECT_TRUE(shown("FAMILY WEB SITE"));
  EXPECT_TRUE(shown("FOLDER: SAMPLE10-WEB"));
  EXPECT_TRUE(shown("TITLE: SAMPLE10"));
  EXPECT_TRUE(shown("HIDE LIVING PERSONS (Y/N): Y"));
  EXPECT_TRUE(shown("Is the Information correct? Y"));
  EXPECT_TRUE(shown("41 PAGES WRITTEN TO SAMPLE10-WEB"));
  EXPECT_TRUE(shown("Press <ENTER> to continue"));
  EXPECT_TRUE(fs::exists("SAMPLE10-WEB/40.html"));
  EXPECT_TRUE(holds(get("SAMPLE10-WEB/index.html"), "<h1>SAMPLE10</h1>"));

  // ESC while the pages are written stops, and the old site stays.
  keys("\"N\" ENTER ENTER \"New title\" ENTER ENTER ENTER ~ESC ENTER ESC");
  run_web_site();
  EXPECT_TRUE(shown("STOPPED: THE FOLDER IS AS IT WAS."));
  EXPECT_TRUE(holds(get("SAMPLE10-WEB/index.html"), "<h1>SAMPLE10</h1>"));
  EXPECT_EQ(beside("SAMPLE10-WEB"), std::vector<std::string>{"SAMPLE10-WEB"});

  // A folder of the user's: refused with a message, and the questions again.
  fs::create_directory("MINE");
  keys("\"N\" ENTER \"MINE\" ENTER ENTER \"N\" ENTER ENTER ENTER ESC");
  run_web_site();
  EXPECT_TRUE(shown("MINE EXISTS AND WAS NOT WRITTEN BY WEB SITE:"));
  EXPECT_TRUE(shown("IT IS LEFT AS IT IS. CHOOSE ANOTHER FOLDER."));
  EXPECT_TRUE(shown("FOLDER: MINE"));
  EXPECT_TRUE(shown("HIDE LIVING PERSONS (Y/N): N"));
  EXPECT_TRUE(fs::is_empty("MINE"));
}

}  // namespace
