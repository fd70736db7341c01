// The name list window's reading position, in memory and in the file.
#include "shared/data/name_list_source.h"

#include <cstdlib>

#include "shared/data/test_scratch.h"

namespace {

class NameListSourceTest : public ScratchTest {
 protected:
  // Opens the name list in memory or, with memory short, in the file.
  void open(bool in_memory) {
    if (in_memory) ::unsetenv("KINFOLIO_FREE_MEMORY");
    else ::setenv("KINFOLIO_FREE_MEMORY", "1000", 1);
    name_list_source_open(&source, "SAMPLE10.NAM");
    ASSERT_EQ(source.in_memory, in_memory);
  }
  void TearDown() override {
    name_list_source_close(&source);
    ScratchTest::TearDown();
  }
  // Number of the next record, or "end".
  std::string next() {
    NameRecord record;
    if (name_list_source_read(&source, &record) != 0) return "end";
    return record.number;
  }
  void skip(int count) {
    for (int i = 0; i < count; ++i) next();
  }
  static std::string records(int count, const char* line_end) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
      text += "Person " + std::to_string(i) + "|" + std::to_string(i) + "|1900|" + line_end;
    }
    return text;
  }
  NameListSource source;
};

TEST_F(NameListSourceTest, MovesBackByRecordsInMemoryAndInTheFile) {
  struct Case {
    int read_first;   // records read before moving
    bool from_end;
    int back;
    const char* next;
  } cases[] = {
      {20, false, 11, "10"},  // Up on the last row of a page showing 11-20
      {20, false, 9, "12"},   // Down
      {20, false, 20, "1"},   // PgUp
      {10, false, 20, "1"},   // stops at the start
      {0, true, 10, "16"},    // End: the last ten
      {0, true, 1, "25"},
      {0, false, 3, "1"},
  };
  for (bool in_memory : {true, false}) {
    for (const char* line_end : {"\r\n", "\n", "\r"}) {
      // Old DOS files end with a Ctrl-Z, which ends the list in both places.
      for (const char* tail : {"", "\x1A", "\x1A\x1A"}) {
        put("SAMPLE10.NAM", records(25, line_end) + tail);
        for (const Case& c : cases) {
          open(in_memory);
          skip(c.read_first);
          if (c.from_end) name_list_source_to_end(&source);
          name_list_source_move_back(&source, c.back);
          EXPECT_EQ(next(), c.next) << (in_memory ? "memory " : "file ")
                                    << (line_end[0] != '\r' ? "LF " : line_end[1] ? "CRLF " : "CR ")
                                    << (tail[0] != '\0' ? "Ctrl-Z " : "") << c.read_first << " back "
                                    << c.back;
        }
      }
    }
  }
}

TEST_F(NameListSourceTest, TextAfterACtrlZIsMoreOfTheList) {
  for (bool in_memory : {true, false}) {
    put("SAMPLE10.NAM", records(12, "\r\n") + "\x1A" "Late|99||\r\n\x1A");
    open(in_memory);
    skip(12);
    EXPECT_EQ(next(), "99") << in_memory;
    EXPECT_EQ(next(), "end") << in_memory;
    name_list_source_to_end(&source);
    name_list_source_move_back(&source, 2);
    EXPECT_EQ(next(), "12") << in_memory;
    EXPECT_EQ(next(), "99") << in_memory;
  }
}

TEST_F(NameListSourceTest, ReadsRecordsAlikeInBothPlaces) {
  // A record without a flag field, a long name, extra fields, and a last
  // line without its line end.
  put("SAMPLE10.NAM",
      "Mary JONES|7|\r\nA name that is far longer than thirty characters|8|1 MAY 1900|x\r\n"
      "Tom|9||y|extra\r\nLast|10||z");
  for (bool in_memory : {true, false}) {
    open(in_memory);
    NameRecord record;
    ASSERT_EQ(name_list_source_read(&source, &record), 0);
    EXPECT_STREQ(record.name, "Mary JONES");
    EXPECT_STREQ(record.birth_date, "");
    EXPECT_STREQ(record.flag, "");
    ASSERT_EQ(name_list_source_read(&source, &record), 0);
    EXPECT_STREQ(record.name, "A name that is far longer than");
    EXPECT_STREQ(record.number, "8");
    EXPECT_STREQ(record.flag, "x");
    ASSERT_EQ(name_list_source_read(&source, &record), 0);
    EXPECT_STREQ(record.number, "9");
    EXPECT_STREQ(record.flag, "y");
    ASSERT_EQ(name_list_source_read(&source, &record), 0);
    EXPECT_STREQ(record.number, "10");
    EXPECT_STREQ(record.flag, "z");
    EXPECT_EQ(name_list_source_read(&source, &record), DOS_EOF);
    name_list_source_to_end(&source);
    name_list_source_move_back(&source, 2);
    EXPECT_EQ(next(), "9") << in_memory;
    EXPECT_EQ(next(), "10") << in_memory;
    EXPECT_EQ(next(), "end") << in_memory;
  }
}

TEST_F(NameListSourceTest, LastLineCutShortCountsOnlyWithItsNumber) {
  struct Case {
    const char* text;
    const char* last;  // number of the last record read
  } cases[] = {
      {"A|1||\nB|2", "2"},
      {"A|1||\nB|2|3 MAY", "2"},
      {"A|1||\nB|", "1"},
      {"A|1||\nB", "1"},
  };
  for (bool in_memory : {true, false}) {
    for (const Case& c : cases) {
      put("SAMPLE10.NAM", c.text);
      open(in_memory);
      std::string last;
      for (std::string n = next(); n != "end"; n = next()) last = n;
      EXPECT_EQ(last, c.last) << c.text << (in_memory ? "" : " (file)");
    }
  }
}

TEST_F(NameListSourceTest, MissingFileIsAnEmptyList) {
  for (bool in_memory : {true, false}) {
    if (in_memory) ::unsetenv("KINFOLIO_FREE_MEMORY");
    else ::setenv("KINFOLIO_FREE_MEMORY", "1000", 1);
    name_list_source_open(&source, "SAMPLE10.NAM");
    name_list_source_move_back(&source, 5);
    EXPECT_EQ(next(), "end");
  }
}

}  // namespace
