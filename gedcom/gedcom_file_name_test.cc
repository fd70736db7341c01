// GEDCOM file names typed into the dialogs: "~", the screen's letters and
// the system's, folders taken as spelled, and the export's free name.
#include "gedcom/gedcom_file_name.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shared/data/test_scratch.h"

namespace {

using GedcomFileNameTest = ScratchTest;

TEST_F(GedcomFileNameTest, TypedNamesBecomeHostPaths) {
  const char* const saved = std::getenv("HOME");
  const std::string old_home = saved != nullptr ? saved : "";
  setenv("HOME", "/home/ann", 1);
  const struct {
    const char* typed;
    const char* host;
  } cases[] = {
      {"~/Downloads/kennedy.ged", "/home/ann/Downloads/kennedy.ged"},
      {"~", "/home/ann"},
      {"~ann.ged", "~ann.ged"},  // no folder: a file of that name here
      {"Family Tree.ged  ", "Family Tree.ged"},
      {"   ", ""},
      {"M\x81LLER.GED", "M\xC3\xBCLLER.GED"},  // the screen's u umlaut, in UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(gedcom_host_name(c.typed), c.host) << c.typed;
  EXPECT_EQ(gedcom_shown_name("M\xC3\xBCLLER.GED"), "M\x81LLER.GED");
  EXPECT_EQ(gedcom_shown_name("\xE2\x82\xAC-\xFF.ged"), "?-?.ged");  // no euro sign; a broken byte
  if (saved != nullptr) {
    setenv("HOME", old_home.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

TEST_F(GedcomFileNameTest, AFolderIsTakenAsSpelledABareNameInAnyCase) {
  std::filesystem::create_directory("Trees");
  put("Trees/Smith.ged", "0 HEAD\r\n");
  put("kennedy.ged", "0 HEAD\r\n");
  EXPECT_TRUE(gedcom_file_exists("Trees/Smith.ged"));
  EXPECT_FALSE(gedcom_file_exists("trees/Smith.ged"));
  EXPECT_FALSE(gedcom_file_exists("Trees/SMITH.GED"));
  EXPECT_TRUE(gedcom_file_exists("KENNEDY.GED"));
  EXPECT_FALSE(gedcom_file_exists(""));
}

TEST_F(GedcomFileNameTest, TheSuggestionIsAFreeName) {
  EXPECT_EQ(suggested_gedcom_name("KENNEDY"), "KENNEDY.GED");
  put("kennedy.ged", "");
  EXPECT_EQ(suggested_gedcom_name("KENNEDY"), "KENNEDY-1.GED");
  put("KENNEDY-1.GED", "");
  put("kennedy-2.GED", "");
  EXPECT_EQ(suggested_gedcom_name("KENNEDY"), "KENNEDY-3.GED");
}

}  // namespace
