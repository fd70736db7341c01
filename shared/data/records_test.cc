// Record layouts of the person files: byte-exact writing, reading back, the
// optional trailing fields, cut-off last lines and blocks.
#include "shared/data/records.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shared/data/field_reader.h"
#include "shared/data/test_scratch.h"

namespace {

using RecordsTest = ScratchTest;


// snprintf with "%s" copies the value and cuts it to size-1 characters, always ending it with a
// NUL; for example, a 4-byte field given "abcdef" holds "abc".
void set(char* field, size_t size, const char* value) { std::snprintf(field, size, "%s", value); }
// sizeof(field) is the array's byte size only when field is an array member; a pointer argument
// would give the pointer's size instead.
#define SET(field, value) set(field, sizeof(field), value)

// Each value is cut to its own field's size, so an over-long argument still yields a terminated
// field.
NameRecord name_record(const char* name, const char* number, const char* date, const char* flag) {
  NameRecord r;
  SET(r.name, name);
  SET(r.number, number);
  SET(r.birth_date, date);
  SET(r.flag, flag);
  return r;
}

// Every name record of a file, with the reader's result for the read that
// ended the loop.
std::vector<NameRecord> read_names(const char* file_name) {
  std::vector<NameRecord> records;
  // A file that cannot be opened gives an empty list, the same as a file with no records.
  DosFile* f = dos_open(file_name, "r");
  if (f == nullptr) return records;
  // One record is reused for every read; the loop ends at the first result other than 0, such as
  // DOS_EOF.
  NameRecord r;
  while (read_name_record(f, &r) == 0) records.push_back(r);
  dos_close(f);
  return records;
}

// Fields are joined with "/", so an empty field shows as two adjacent slashes; for example, a name
// record with an empty date and flag reads "Mary JONES/7//".
std::string describe(const NameRecord& r) {
  return std::string(r.name) + "/" + r.number + "/" + r.birth_date + "/" + r.flag;
}

std::vector<std::string> describe_all(const std::vector<NameRecord>& records) {
  std::vector<std::string> out;
  for (const NameRecord& r : records) out.push_back(describe(r));
  return out;
}

TEST_F(RecordsTest, NameRecordsWriteAndReadBack) {
  DosFile* f = dos_open("T.NAM", "w");
  ASSERT_NE(f, nullptr);
  NameRecord written[] = {name_record("John Henry SMITH, Jr.", "12", "3 MAR 1850", "x"),
                          name_record("Mary JONES", "7", "", "")};
  for (const NameRecord& r : written) EXPECT_EQ(write_name_record(f, &r), 0);
  ASSERT_EQ(dos_close(f), 0);
  // Fields are separated by "|" and each record ends with "\r\n"; empty date and flag fields are
  // still written, which gives the two trailing separators of the second line.
  EXPECT_EQ(get("T.NAM"), "John Henry SMITH, Jr.|12|3 MAR 1850|x\r\nMary JONES|7||\r\n");
  EXPECT_EQ(describe_all(read_names("T.NAM")),
            (std::vector<std::string>{"John Henry SMITH, Jr./12/3 MAR 1850/x", "Mary JONES/7//"}));
}

// Each case is raw file bytes and the records the reader must return; describe turns each record
// into one comparable string.
TEST_F(RecordsTest, NameRecordLines) {
  struct Case {
    const char* what;
    std::string disk;
    std::vector<std::string> records;
  } cases[] = {
      {"all four fields", "John SMITH|12||x\r\n", {"John SMITH/12//x"}},
      {"a line ending after the date: empty flag, next line intact",
       "Mary JONES|7|\r\nAnn|8|1900|f\r\n",
       {"Mary JONES/7//", "Ann/8/1900/f"}},
      {"extra fields are skipped with the rest of the line",
       "Bob|3|1 JAN 1900|ab|extra|more\r\nCid|4||\r\n",
       {"Bob/3/1 JAN 1900/a", "Cid/4//"}},
      {"long fields are cut",
       std::string(35, 'L') + "|1234567|1234567890123|yz\r\n",
       {std::string(30, 'L') + "/12345/12345678901/y"}},
      {"a last line without its line end is kept", "Ann|8|1900|f\r\nBob|9|2 FEB 1901|g",
       {"Ann/8/1900/f", "Bob/9/2 FEB 1901/g"}},
      {"... also when it ends inside the date", "Bob|9|2 FEB", {"Bob/9/2 FEB/"}},
      {"... and right after the number", "Bob|9", {"Bob/9//"}},
      {"an empty last line is no record", "Ann|8||\r\n\r\n", {"Ann/8//"}},
      {"an empty line never joins the next record", "Ann|1|1900|\r\n\r\nBob SMITH|2|3 MAR 1901|\r\n",
       {"Ann/1/1900/", "Bob SMITH/2/3 MAR 1901/"}},
      {"nor does a short line", "Ann|1\r\nBob|2||x\r\n", {"Ann/1//", "Bob/2//x"}},
      {"a last line that ends before the number is no record", "Ann|8||\r\nBob|", {"Ann/8//"}},
      {"a last line of only a name is no record", "Ann|8||\r\nBob", {"Ann/8//"}},
      {"a cut-off last line without a number is no record", "Ann|8||\r\nBob||1900|x", {"Ann/8//"}},
      {"an old file ending in Ctrl-Z", "Ann|8||\r\n\x1A", {"Ann/8//"}},
  };
  // put replaces the file's bytes exactly, so every case starts from its own disk text.
  for (const Case& c : cases) {
    put("T.NAM", c.disk);
    EXPECT_EQ(describe_all(read_names("T.NAM")), c.records) << c.what;
  }
}

// The {} zero-fills every byte, so the memcmp after reading back also compares the bytes after
// each field's terminator; the read target is zero-filled for the same reason.
GenealogyRecord sample_genealogy() {
  GenealogyRecord r{};
  SET(r.number, "12");
  SET(r.birth_date, "3 MAR 1850");
  SET(r.birth_place, "Springfield");
  SET(r.death_date, "12 JAN 1920");
  SET(r.death_place, "Boston");
  SET(r.father, "4");
  SET(r.mother, "5");
  SET(r.marriages[0].spouse, "13");
  SET(r.marriages[0].place, "Boston");
  SET(r.marriages[0].date, "1 JUN 1875");
  SET(r.misc[0], "FARMER");
  SET(r.sex, "M");
  return r;
}

// The line has 25 fields and 24 separators, with the sex field last; every field not set in
// sample_genealogy is written empty, not left out.
const char kGenealogyLine[] =
    "12|3 MAR 1850|Springfield|12 JAN 1920|Boston|4|5|13|Boston|1 JUN 1875||||||||||FARMER|||||M";

// Before Eve's record is added, Ctrl-Z bytes at the end of the old file are dropped; a line end is
// then supplied only when the last line has none, and a lone CR already counts as one.
TEST_F(RecordsTest, AppendedNameRecordStartsALineOfItsOwn) {
  struct Case {
    const char* before;  // nullptr: no file
    const char* after;
  } cases[] = {
      {nullptr, "Eve|6||\r\n"},
      {"Ann|1||\r\n", "Ann|1||\r\nEve|6||\r\n"},
      {"Ann|1||", "Ann|1||\r\nEve|6||\r\n"},  // last line without its line end
      {"Ann|1||\r", "Ann|1||\rEve|6||\r\n"},  // a lone CR ends it already
      {"Ann|1||\r\n\x1A", "Ann|1||\r\nEve|6||\r\n"},
      {"Ann|1||\x1A\x1A", "Ann|1||\r\nEve|6||\r\n"},
  };
  for (const Case& c : cases) {
    // The file is removed first, so the case without a file starts with none, and
    // append_name_record must create it.
    std::remove("T.NAM");
    if (c.before != nullptr) put("T.NAM", c.before);
    NameRecord eve = name_record("Eve", "6", "", "");
    EXPECT_EQ(append_name_record("T.NAM", &eve), 0);
    EXPECT_EQ(get("T.NAM"), c.after) << (c.before ? c.before : "(none)");
  }
}

// The cases fix how text is turned into a number: leading spaces and a sign are accepted, reading
// stops at the first non-digit, and text without digits gives 0. Values above 65535 are kept, and
// a number too long to hold gives PERSON_NUMBER_SATURATION.
TEST_F(RecordsTest, PersonNumberValues) {
  struct Case {
    const char* text;
    long value;
  } cases[] = {
      {"12", 12},        {"", 0},         {"x", 0},       {"0", 0},     {"00042", 42},
      {"  7", 7},        {"7x", 7},       {"-5", -5},     {"+9", 9},    {"65535", 65535},
      {"99999", 99999},  {"123456789012", PERSON_NUMBER_SATURATION},
  };
  for (const Case& c : cases) EXPECT_EQ(person_number_value(c.text), c.value) << c.text;
}

TEST_F(RecordsTest, GenealogyRecordWritesAndReadsBack) {
  GenealogyRecord written = sample_genealogy();
  DosFile* f = dos_open("T.GEN", "w");
  ASSERT_EQ(write_genealogy_record(f, &written), 0);
  ASSERT_EQ(dos_close(f), 0);
  EXPECT_EQ(get("T.GEN"), std::string(kGenealogyLine) + "\r\n");

  GenealogyRecord read{};
  f = dos_open("T.GEN", "r");
  ASSERT_EQ(read_genealogy_record(f, &read), 0);
  EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);
  // After the only line, the next read reports DOS_EOF rather than an empty record.
  EXPECT_EQ(read_genealogy_record(f, &read), DOS_EOF);
  dos_close(f);
}

// In the first case the last item separator never appears, so "e" is not taken as the sex. In the
// second, the sex field keeps only its first character and the rest of the line is skipped, so the
// next line is still read as its own record.
TEST_F(RecordsTest, GenealogySexIsReadOnlyAfterTheLastItemSeparator) {
  struct Case {
    std::string line;
    const char* sex;
    const char* next_number;  // the record after it
  } cases[] = {
      {"12|||||||||||||||||||a|b|c|d|e\r\n20||||||||||||||||||||||||F\r\n", "", "20"},
      {"12||||||||||||||||||||||||Fx|junk\r\n20||||||||||||||||||||||||\r\n", "F", "20"},
      {"12||||||||||||||||||||||||M", "M", nullptr},
  };
  for (const Case& c : cases) {
    put("T.GEN", c.line);
    DosFile* f = dos_open("T.GEN", "r");
    GenealogyRecord r;
    ASSERT_EQ(read_genealogy_record(f, &r), 0) << c.line;
    EXPECT_STREQ(r.number, "12");
    EXPECT_STREQ(r.sex, c.sex) << c.line;
    if (c.next_number) {
      ASSERT_EQ(read_genealogy_record(f, &r), 0) << c.line;
      EXPECT_STREQ(r.number, c.next_number);
    }
    EXPECT_EQ(read_genealogy_record(f, &r), DOS_EOF) << c.line;
    dos_close(f);
  }
}

// A genealogy line cut off inside a field keeps the fields read so far; every later field, through
// the last misc item, reads as empty.
TEST_F(RecordsTest, CutOffLastLinesOfGenealogyAndAddressFiles) {
  put("T.GEN", "12|3 MAR 1850|Spring");
  DosFile* f = dos_open("T.GEN", "r");
  GenealogyRecord g;
  ASSERT_EQ(read_genealogy_record(f, &g), 0);
  EXPECT_STREQ(g.birth_place, "Spring");
  EXPECT_STREQ(g.death_date, "");
  EXPECT_STREQ(g.misc[4], "");
  EXPECT_EQ(read_genealogy_record(f, &g), DOS_EOF);
  dos_close(f);

  // The second line starts with an empty number field, so it is no record, and the reader reports
  // DOS_EOF for it.
  put("T.ADR", "5|Ann|Street\r\n|no number");
  f = dos_open("T.ADR", "r");
  AddressRecord a;
  ASSERT_EQ(read_address_record(f, &a), 0);
  EXPECT_STREQ(a.number, "5");
  EXPECT_STREQ(a.street, "Street");
  // The line end after the street ends the record: the next line's fields
  // are its own (and a cut last line without a number is none).
  EXPECT_STREQ(a.city, "");
  EXPECT_STREQ(a.zip, "");
  EXPECT_EQ(read_address_record(f, &a), DOS_EOF);
  dos_close(f);

  // A line that ends after the label still counts as a record, because its number was read.
  put("T.ADR", "5|Ann\r\n");
  f = dos_open("T.ADR", "r");
  EXPECT_EQ(read_address_record(f, &a), 0);  // the number was read
  EXPECT_EQ(read_address_record(f, &a), DOS_EOF);
  dos_close(f);
}

TEST_F(RecordsTest, AddressRecordWritesAndReadsBack) {
  AddressRecord written{};
  SET(written.number, "12");
  SET(written.label_name, "John Smith");
  SET(written.street, "12 Oak St");
  SET(written.city, "Springfield");
  SET(written.zip, "SP1 2AB");
  SET(written.home_phone, "555-1234");
  SET(written.memo, "Church elder");
  DosFile* f = dos_open("T.ADR", "w");
  ASSERT_EQ(write_address_record(f, &written), 0);
  ASSERT_EQ(dos_close(f), 0);
  // The work phone is written as an empty field between the home phone and the memo, so the memo
  // stays in the eighth field.
  EXPECT_EQ(get("T.ADR"), "12|John Smith|12 Oak St|Springfield|SP1 2AB|555-1234||Church elder\r\n");
  AddressRecord read{};
  f = dos_open("T.ADR", "r");
  ASSERT_EQ(read_address_record(f, &read), 0);
  EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);
  dos_close(f);
}

// The first line checks that a 70-character memo is cut to 64 and later fields are skipped; the
// second line ends after the work phone, so its memo is empty; the third shows that the previous
// cuts did not shift its fields.
TEST_F(RecordsTest, AddressMemoRules) {
  std::string memo70(70, 'm');
  put("T.ADR", "1|a|b|c|d|e|f|" + memo70 + "|extra\r\n" +  // memo cut, extra skipped
                   "2|a|b|c|d|e|f\r\n" +                      // no memo field at all
                   "3|a|b|c|d|e|f|short\r\n");
  AddressRecord r;
  DosFile* f = dos_open("T.ADR", "r");
  ASSERT_EQ(read_address_record(f, &r), 0);
  EXPECT_EQ(std::string(r.memo), std::string(64, 'm'));
  ASSERT_EQ(read_address_record(f, &r), 0);
  EXPECT_STREQ(r.number, "2");
  EXPECT_STREQ(r.work_phone, "f");
  EXPECT_STREQ(r.memo, "");
  ASSERT_EQ(read_address_record(f, &r), 0);
  EXPECT_STREQ(r.number, "3");
  EXPECT_STREQ(r.memo, "short");
  EXPECT_EQ(read_address_record(f, &r), DOS_EOF);
  dos_close(f);

  put("T.ADR", "1|a|b|c|d|e|f|" + memo70 + "\r\n");
  f = dos_open("T.ADR", "r");
  // With a limit of 56, the memo keeps 55 characters, one less than the limit, since the limit
  // includes the terminator.
  ASSERT_EQ(read_address_record(f, &r, 56), 0);
  EXPECT_EQ(std::string(r.memo), std::string(55, 'm'));
  dos_close(f);
}

TEST_F(RecordsTest, RecordNumberSearch) {
  put("T.GEN", "7|a|b\r\n12|c\r\n");
  DosFile* f = dos_open("T.GEN", "r");
  char number[NUMBER_SIZE];
  // read_record_number reads only the number and returns the character that ended it; skip_line
  // then moves to the next line without parsing the rest.
  EXPECT_EQ(read_record_number(f, number), '|');
  EXPECT_STREQ(number, "7");
  skip_line(f);
  EXPECT_EQ(read_record_number(f, number), '|');
  EXPECT_STREQ(number, "12");
  dos_close(f);
}

// read_block_start takes the blank line and the "|number" line that open a block. Each following
// line is then returned with '\n', with '|' when a "|" on it closes the block, or with DOS_EOF
// when the file ends inside it.
TEST_F(RecordsTest, WholeBlockLinesAreNeverCut) {
  // A kept GEDCOM line is longer than a biography line may be; a tab and
  // byte 255 are dropped as the field reader drops them; the text before a
  // closing "|" on its line, and a line cut off by the end, end the block.
  const std::string long_line(300, 'x');
  // The string is split after "\xff" so that the hex escape does not also take the following 'c'.
  put("T.REF", "\r\n|7\r\n" + long_line + "\r\na\tb\xff" "c\r\ntail|\r\n|8\r\ncut");
  DosFile* f = dos_open("T.REF", "r");
  char number[NUMBER_SIZE];
  std::string line;
  ASSERT_EQ(read_block_start(f, number), 0);
  EXPECT_EQ(read_whole_block_line(f, &line), '\n');
  EXPECT_EQ(line, long_line);
  EXPECT_EQ(read_whole_block_line(f, &line), '\n');
  EXPECT_EQ(line, "abc");
  EXPECT_EQ(read_whole_block_line(f, &line), '|');
  EXPECT_EQ(line, "tail");
  ASSERT_EQ(read_block_start(f, number), 0);
  EXPECT_STREQ(number, "8");
  EXPECT_EQ(read_whole_block_line(f, &line), DOS_EOF);
  EXPECT_EQ(line, "cut");
  dos_close(f);
}

// Only the first two lines are passed, so "Moved | away" is never written; the empty line is
// written as a blank line inside the block.
TEST_F(RecordsTest, BlocksWriteAndReadBack) {
  const char* lines[] = {"Born on a farm.", "", "Moved | away"};
  DosFile* f = dos_open("T.BIO", "w");
  ASSERT_EQ(write_block(f, "42", lines, 2), 0);
  ASSERT_EQ(write_block(f, "57", nullptr, 0), 0);
  ASSERT_EQ(dos_close(f), 0);
  // Each block is a blank line, "|number", its lines, and a closing "|" line; a block without
  // lines has only the opening and closing lines.
  EXPECT_EQ(get("T.BIO"), "\r\n|42\r\nBorn on a farm.\r\n\r\n|\r\n\r\n|57\r\n|\r\n");

  f = dos_open("T.BIO", "r");
  char number[NUMBER_SIZE];
  char line[BLOCK_LINE_SIZE];
  ASSERT_EQ(read_block_start(f, number), 0);
  EXPECT_STREQ(number, "42");
  EXPECT_EQ(read_block_line(f, line, sizeof line), '\n');
  EXPECT_STREQ(line, "Born on a farm.");
  EXPECT_EQ(read_block_line(f, line, sizeof line), '\n');
  EXPECT_STREQ(line, "");
  // The closing line returns '|' with an empty line of text.
  EXPECT_EQ(read_block_line(f, line, sizeof line), '|');
  ASSERT_EQ(read_block_start(f, number), 0);
  EXPECT_STREQ(number, "57");
  EXPECT_EQ(read_block_line(f, line, sizeof line), '|');
  EXPECT_EQ(read_block_start(f, number), DOS_EOF);
  dos_close(f);
}

// Block numbers are compared as text, so "012" does not match "12", and its block is skipped by
// skip_block up to the closing line.
TEST_F(RecordsTest, FindingAPersonsBlocks) {
  // Blocks of 12 are found by the plain number only; stray text between
  // blocks is skipped; a person may have several blocks.
  put("T.REF", "junk\r\n|012\r\nnot mine\r\n|\r\n\r\n|12\r\nfirst\r\n|\r\n|7\r\nx\r\n|\r\n"
               "|12\r\nsecond\r\nlast line without end|");
  DosFile* f = dos_open("T.REF", "r");
  std::vector<std::string> text;
  char number[NUMBER_SIZE];
  char line[BLOCK_LINE_SIZE];
  while (read_block_start(f, number) == 0) {
    if (std::strcmp(number, "12") != 0) {
      EXPECT_EQ(skip_block(f), '|');
      continue;
    }
    // A '|' result with empty text is the closing line. A '|' result with text is a last line
    // whose closing "|" follows its text, so that text is kept before the loop stops.
    for (int t; (t = read_block_line(f, line, sizeof line)) != DOS_EOF;) {
      if (t == '|' && line[0] == '\0') break;
      text.push_back(line);
      if (t == '|') break;
    }
  }
  dos_close(f);
  EXPECT_EQ(text, (std::vector<std::string>{"first", "second", "last line without end"}));
}

// A block whose number is the last thing in the file still opens, but its first line read gives
// DOS_EOF. A "|" with no number after it at the end is no block.
TEST_F(RecordsTest, BlockOpenedAtTheVeryEnd) {
  put("T.BIO", "\r\n|42");
  DosFile* f = dos_open("T.BIO", "r");
  char number[NUMBER_SIZE];
  char line[BLOCK_LINE_SIZE];
  ASSERT_EQ(read_block_start(f, number), 0);
  EXPECT_STREQ(number, "42");
  EXPECT_EQ(read_block_line(f, line, sizeof line), DOS_EOF);
  EXPECT_EQ(read_block_start(f, number), DOS_EOF);
  dos_close(f);
  put("T.BIO", "\r\n|");
  f = dos_open("T.BIO", "r");
  EXPECT_EQ(read_block_start(f, number), DOS_EOF);
  dos_close(f);
}

}  // namespace
