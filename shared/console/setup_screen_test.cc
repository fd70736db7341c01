// Adopting a typed base name: the file-name part is cleaned and cut, and the
// new tree's headings come from its settings file or from the defaults.
#include "shared/console/setup_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shared/console/screen_picture.h"
#include "shared/console/screen_test_support.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/test_scratch.h"

namespace {

using namespace knf_test;

class AdoptBaseNameTest : public ScratchTest {};

struct CleaningCase {
  const char* typed;
  const char* adopted;
};

TEST_F(AdoptBaseNameTest, CleansTheFileNamePartOnly) {
  const CleaningCase cases[] = {
      {"MY FAMILY.TXT", "MY_FAMIL"},
      {"C:\\TREES\\JONESFAMILY", "C:\\TREES\\JONESFAM"},
      {"SMITH", "SMITH"},
      {"ABCDEFGH", "ABCDEFGH"},
      {"ABCDEFGHI", "ABCDEFGH"},
      {"A.B.C", "A"},
      {"C:OLD TREE", "C:OLD_TREE"},
      {"MY DIR/ANNA LEE", "MY DIR/ANNA_LEE"},  // blanks in the directory part stay
      {"\xC7T\xE9", "_T_"},                     // codes above 127 become "_"
      {".HIDDEN", ""},
  };
  for (const CleaningCase& c : cases) {
    set_base_name(c.typed);
    adopt_base_name();
    EXPECT_STREQ(base_name, c.adopted) << "typed " << c.typed;
  }
}

TEST_F(AdoptBaseNameTest, ReadsHeadingsAndOrderOfAnExistingTree) {
  put("JONES.DAT", "BURIAL PLACE\r\nTRADE\r\n\r\nMILITARY|extra\r\nNOTES\r\nS\r\nN\r\n");
  std::strcpy(usa_date_format, "Y");
  set_base_name("jones");
  adopt_base_name();
  EXPECT_STREQ(item_headings[0], "BURIAL PLACE");
  EXPECT_STREQ(item_headings[1], "TRADE");
  EXPECT_STREQ(item_headings[2], "");
  EXPECT_STREQ(item_headings[3], "MILITARY");
  EXPECT_STREQ(item_headings[4], "NOTES");
  EXPECT_STREQ(name_list_order, "S");
  EXPECT_STREQ(usa_date_format, "Y");  // the date format line is not adopted
}

TEST_F(AdoptBaseNameTest, NewTreeGetsTheDefaultHeadingsAndKeepsTheOrder) {
  std::strcpy(item_headings[3], "OLD FOURTH");
  std::strcpy(item_headings[4], "OLD FIFTH");
  set_name_list_order("B");
  set_base_name("NEWTREE");
  adopt_base_name();
  EXPECT_STREQ(item_headings[0], "CAUSE OF DEATH");
  EXPECT_STREQ(item_headings[1], "OCCUPATION");
  EXPECT_STREQ(item_headings[2], "CHURCH AFFILIATION");
  EXPECT_STREQ(item_headings[3], "");
  EXPECT_STREQ(item_headings[4], "");
  EXPECT_STREQ(name_list_order, "B");
}

// What setup first shows as the base name and the first heading, on a
// floppy drive, for the configuration files found.
class SetupStartTest : public ScreenTest {};

struct StartCase {
  const char* what;
  const char* kinfo;  // nullptr: no configuration file
  const char* base_shown;
  const char* heading1_shown;
  const char* keys;  // the tree named afresh is adopted at the first key
};

TEST_F(SetupStartTest, OnlyAnUnnamedTreeBringsTheDefaultTreeAndHeadings) {
  const StartCase cases[] = {
      {"no configuration file", nullptr, "SAMPLE10", "", "ESC"},
      {"configuration with an empty base name", "\r\n0\r\n", "B:SAMPLE10", "CAUSE OF DEATH",
       "ESC ESC"},
      {"configuration naming a tree", "JONES\r\n0\r\n", "JONES", "", "ESC"},
  };
  for (const StartCase& c : cases) {
    reset_configuration();
    std::filesystem::remove("KINFO.DAT");
    if (c.kinfo != nullptr) put("KINFO.DAT", c.kinfo);
    current_drive = 'A';
    ScreenKeys& k = keys(c.keys);
    run_setup();
    EXPECT_TRUE(k.all_keys_used()) << c.what;
    ASSERT_FALSE(k.shots.empty()) << c.what;
    const ScreenShot& first = k.shots.front();
    auto field = [&](int row) {
      std::string text = picture(first, 46, row, 76, row);
      text.pop_back();
      while (!text.empty() && text.back() == '_') text.pop_back();
      return text;
    };
    EXPECT_EQ(field(10), c.base_shown) << c.what;
    EXPECT_EQ(field(18), c.heading1_shown) << c.what;
  }
  current_drive = 'C';
}

TEST_F(SetupStartTest, LeavingSetupReleasesTheCopiesOfTheTree) {
  reset_configuration();
  put("SAMPLE10.GEN", "2|||||1||||||||||||||||||M\r\n");
  ASSERT_TRUE(load_family_links());
  std::vector<unsigned> children;
  ASSERT_EQ(family_children(1, &children), 1);
  keys("ESC");
  run_setup();
  EXPECT_EQ(family_children(1, &children), 0);  // the store is gone
}

TEST(SetupScreenImage, PictureIsWellFormedAndMatchesTheLayout) {
  unsigned char image[25 * 80 * 2];
  ASSERT_EQ(build_setup_screen(image), 0);
  auto cell = [&](int column, int row) { return image + ((row - 1) * 80 + (column - 1)) * 2; };
  EXPECT_EQ(cell(2, 1)[0], 0xC9);   // double-line box corner
  EXPECT_EQ(cell(79, 23)[0], 0xBC);
  EXPECT_EQ(cell(2, 9)[0], 0xC7);   // separators joined to the double sides
  EXPECT_EQ(cell(79, 16)[0], 0xB6);
  EXPECT_EQ(cell(40, 5)[1], 0x1F);  // the tree list area is inside the box
  EXPECT_EQ(cell(1, 10)[1], 0x0F);  // black outside the box
  EXPECT_EQ(cell(40, 24)[1], 0x0F);
  // Field cells: "_" in bright white on red, at the field positions.
  const int fields[][3] = {{46, 10, 31}, {76, 11, 1}, {46, 13, 31}, {76, 14, 1}, {76, 15, 1},
                           {46, 18, 31}, {46, 22, 31}};
  for (const auto& f : fields) {
    for (int c = f[0]; c < f[0] + f[2]; ++c) {
      EXPECT_EQ(cell(c, f[1])[0], '_') << c << "," << f[1];
      EXPECT_EQ(cell(c, f[1])[1], 0x4F) << c << "," << f[1];
    }
    EXPECT_EQ(cell(f[0] - 1, f[1])[1], 0x1F);
  }
  std::string title(reinterpret_cast<const char*>(setup_screen_text[0]));
  EXPECT_NE(title.find("SETUP INFORMATION"), std::string::npos);
  EXPECT_NE(std::string(setup_screen_text[16]).find(
                "MISCELLANEOUS INFORMATION TO INCLUDE WITH GENEALOGICAL DATA"),
            std::string::npos);
}

TEST(ScreenPicture, RejectsRowsOfTheWrongWidthAndUnknownKeys) {
  const PictureColour colours[] = {{'a', 0x1F}};
  std::string full(80, 'a');
  std::string text(80, 'x');
  const char* good_text[] = {text.c_str()};
  const char* good_attrs[] = {full.c_str()};
  unsigned char image[80 * 2];
  EXPECT_EQ(build_screen_picture(good_text, good_attrs, 1, colours, 1, image), 0);
  EXPECT_EQ(image[0], 'x');
  EXPECT_EQ(image[1], 0x1F);

  std::string short_text(79, 'x');
  const char* short_rows[] = {short_text.c_str()};
  EXPECT_EQ(build_screen_picture(short_rows, good_attrs, 1, colours, 1, image), -1);
  EXPECT_EQ(image[79 * 2], '?');

  std::string bad_attrs = full;
  bad_attrs[5] = 'z';
  const char* bad_attr_rows[] = {bad_attrs.c_str()};
  EXPECT_EQ(build_screen_picture(good_text, bad_attr_rows, 1, colours, 1, image), -1);
  EXPECT_EQ(image[5 * 2 + 1], 0x07);

  // A glyph outside the table counts as one cell but makes the picture bad.
  std::string odd = "\xE2\x98\xBA" + std::string(79, 'x');  // a smiley, not used by pictures
  const char* odd_rows[] = {odd.c_str()};
  EXPECT_EQ(build_screen_picture(odd_rows, good_attrs, 1, colours, 1, image), -1);
  EXPECT_EQ(image[0], '?');
  EXPECT_EQ(image[2], 'x');
}

TEST(ScreenPicture, MapsBoxGlyphsToTheirCodePageBytes) {
  const struct {
    const char* glyph;
    int byte;
  } cases[] = {{"█", 0xDB}, {"▀", 0xDF}, {"▄", 0xDC}, {"╔", 0xC9}, {"═", 0xCD},
               {"╟", 0xC7}, {"─", 0xC4}, {"╢", 0xB6}, {"A", 'A'},  {"\t", -1}};
  for (const auto& c : cases) {
    int length = 0;
    EXPECT_EQ(picture_glyph_byte(c.glyph, &length), c.byte) << c.glyph;
    EXPECT_EQ(length, static_cast<int>(std::strlen(c.glyph))) << c.glyph;
  }
}

}  // namespace
