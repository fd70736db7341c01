// The sample tree SAMPLE10 that ships with the suite: every file reads in its
// exact layout, the family links hold together, and the settings files name
// the tree and send printouts to the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "shared/data/dos_file.h"
#include "shared/data/records.h"

namespace {

// Builds a path into the source tree's sample folder, so these tests read the shipped files
// themselves rather than the scratch copies the scripted tests use.
std::string sample(const std::string& name) {
  return (std::filesystem::path(KINFOLIO_TEST_SOURCE_DIR) / "sample" / name).string();
}

// Reads the whole file in binary mode so CR LF pairs stay as stored; a file that cannot be opened
// yields an empty string, which the emptiness assertion below catches.
std::string raw(const std::string& name) {
  std::ifstream in(sample(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SampleTree, EveryLineEndsWithCarriageReturnAndLineFeed) {
  for (const char* name : {"SAMPLE10.NAM", "SAMPLE10.GEN", "SAMPLE10.ADR", "SAMPLE10.BIO",
                           "SAMPLE10.REF", "SAMPLE10.DAT", "KINFO.DAT"}) {
    std::string text = raw(name);
    // Stops on an empty file before substr takes its last two bytes.
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << name;
    // Every LF in the file must be preceded by a CR; a bare LF at byte 0 also fails, through the i
    // > 0 test.
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << name << " byte " << i;
      }
    }
  }
}

TEST(SampleTree, SettingsFiles) {
  EXPECT_EQ(raw("KINFO.DAT"),
            "SAMPLE10\r\n0\r\nCAUSE OF DEATH\r\nOCCUPATION\r\nCHURCH AFFILIATION\r\n\r\n\r\n"
            "N\r\nY\r\nN\r\nSCREEN\r\n");
  // The tree's own settings: six heading lines and a Y, the same bytes setup writes for a new
  // tree.
  EXPECT_EQ(raw("SAMPLE10.DAT"), "CAUSE OF DEATH\r\nOCCUPATION\r\nCHURCH AFFILIATION\r\n\r\n\r\n\r\nY\r\n");
}

TEST(SampleTree, FamilyLinksHoldTogether) {
  std::map<std::string, NameRecord> names;
  DosFile* file = dos_open(sample("SAMPLE10.NAM").c_str(), "r");
  ASSERT_NE(file, nullptr);
  NameRecord name;
  std::set<std::string> flags;
  // A repeated number would silently overwrite its map entry, so the count is checked before
  // storing.
  while (read_name_record(file, &name) == 0) {
    EXPECT_EQ(names.count(name.number), 0u) << "duplicate number " << name.number;
    names[name.number] = name;
    flags.insert(name.flag);
  }
  dos_close(file);
  EXPECT_GE(names.size(), 35u);
  // Only the empty flag and "A" occur in the sample.
  EXPECT_EQ(flags, (std::set<std::string>{"", "A"}));

  std::map<std::string, GenealogyRecord> people;
  file = dos_open(sample("SAMPLE10.GEN").c_str(), "r");
  ASSERT_NE(file, nullptr);
  GenealogyRecord record;
  while (read_genealogy_record(file, &record) == 0) people[record.number] = record;
  dos_close(file);
  // Equal counts, plus the lookup below, mean every genealogy record has a name record.
  EXPECT_EQ(people.size(), names.size());

  for (const auto& [number, person] : people) {
    ASSERT_EQ(names.count(number), 1u) << number;
    // The birth date is held in both files.
    EXPECT_STREQ(person.birth_date, names[number].birth_date) << number;
    EXPECT_TRUE(std::strcmp(person.sex, "M") == 0 || std::strcmp(person.sex, "F") == 0) << number;
    if (person.father[0] != '\0') {
      EXPECT_STREQ(people[person.father].sex, "M") << number;
    }
    if (person.mother[0] != '\0') {
      EXPECT_STREQ(people[person.mother].sex, "F") << number;
    }
    for (const Marriage& m : person.marriages) {
      // An empty spouse slot must also have no marriage place.
      if (m.spouse[0] == '\0') {
        EXPECT_STREQ(m.place, "") << number;
        continue;
      }
      // Each marriage stands in both spouses' records, with the same place and date.
      bool found = false;
      // Looks for the mirror marriage in the spouse's own record.
      for (const Marriage& back : people[m.spouse].marriages) {
        if (std::strcmp(back.spouse, number.c_str()) == 0) {
          found = true;
          EXPECT_STREQ(back.place, m.place) << number;
          EXPECT_STREQ(back.date, m.date) << number;
        }
      }
      EXPECT_TRUE(found) << number << " married to " << m.spouse;
    }
  }
}

TEST(SampleTree, AddressesBiographiesAndReferencesBelongToPersons) {
  std::set<std::string> known;
  DosFile* file = dos_open(sample("SAMPLE10.NAM").c_str(), "r");
  ASSERT_NE(file, nullptr);
  NameRecord name;
  while (read_name_record(file, &name) == 0) known.insert(name.number);
  dos_close(file);

  file = dos_open(sample("SAMPLE10.ADR").c_str(), "r");
  ASSERT_NE(file, nullptr);
  AddressRecord address;
  int addresses = 0;
  while (read_address_record(file, &address) == 0) {
    EXPECT_EQ(known.count(address.number), 1u) << address.number;
    EXPECT_NE(address.label_name[0], '\0');
    ++addresses;
  }
  dos_close(file);
  EXPECT_GE(addresses, 10);

  for (const char* blocks : {"SAMPLE10.BIO", "SAMPLE10.REF"}) {
    file = dos_open(sample(blocks).c_str(), "r");
    ASSERT_NE(file, nullptr);
    char number[NUMBER_SIZE];
    int count = 0;
    // read_block_start yields 0 for each block and fills its person number; read_block_line
    // returns '\n' after each text line and '|' at the block's end, which must close every block
    // with at least one line.
    while (read_block_start(file, number) == 0) {
      EXPECT_EQ(known.count(number), 1u) << blocks << " " << number;
      char line[BLOCK_LINE_SIZE];
      int lines = 0;
      int end;
      while ((end = read_block_line(file, line, sizeof line)) == '\n') ++lines;
      EXPECT_EQ(end, '|') << blocks << " " << number;
      EXPECT_GT(lines, 0) << blocks << " " << number;
      ++count;
    }
    dos_close(file);
    EXPECT_GE(count, 3) << blocks;
  }
}

}  // namespace
