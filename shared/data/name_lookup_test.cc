// Name lookup: by name, by number and by both, with the cache and its index,
// with the cache alone, and by reading the file; the word search.
#include "shared/data/name_lookup.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shared/data/configuration.h"
#include "shared/data/test_scratch.h"

namespace {

using NameLookupTest = ScratchTest;

// Person 7 is there three times: "7", "007" and "7" again.
const char kNames[] =
    "John SMITH|12|3 MAR 1850|x\r\n"
    "Mary JONES|7||\r\n"
    "John SMITH|13|1 JAN 1880|\r\n"
    "Ann BROWN|007|1900|a\r\n"
    "Peter SMITH|7|5 MAY 1905|b\r\n"
    "Mary JONES|20||\r\n";

// The four strings a lookup leaves behind: the name and number buffers and the two found_*
// globals. The defaulted == compares all four, so a case fails if any one of them differs.
struct Answer {
  std::string name, number, birth, flag;
  bool operator==(const Answer&) const = default;
};

// Lets a failing EXPECT_EQ print an Answer as [name|number|birth|flag].
std::ostream& operator<<(std::ostream& out, const Answer& a) {
  return out << "[" << a.name << "|" << a.number << "|" << a.birth << "|" << a.flag << "]";
}

using Lookup = void (*)(char*, char*);

// Copies the query into buffers of the sizes the lookups take. It sets found_birth_date and
// found_subgroup_flag to "old" and "o" first, so the Answer shows whether the lookup wrote them.
// For number "0" or "" they stay "old" and "o"; for a failed lookup of another number they become
// "".
Answer ask(Lookup lookup, const char* name, const char* number) {
  char name_buffer[NAME_SIZE];
  char number_buffer[NUMBER_SIZE];
  std::snprintf(name_buffer, sizeof name_buffer, "%s", name);
  std::snprintf(number_buffer, sizeof number_buffer, "%s", number);
  std::snprintf(found_birth_date, sizeof found_birth_date, "old");
  std::snprintf(found_subgroup_flag, sizeof found_subgroup_flag, "o");
  lookup(name_buffer, number_buffer);
  return {name_buffer, number_buffer, found_birth_date, found_subgroup_flag};
}

// Chooses which column of kCases applies.
enum Mode { kIndexed, kScanned };

struct Case {
  const char* name;
  const char* number;
  Answer indexed;  // with the cache and its index
  Answer scanned;  // from the file, or from the cache without index
};

// One name list gives two answers for a number that appears more than once. Example: number 7 is
// held by Mary JONES, then by Peter SMITH. The index answers Peter, while the scan from the start
// answers Mary. "JOHN SMITH" is not found, so names compare with case. A name that exists with a
// number it lacks ("John SMITH"/"7") keeps the name and empties the number, the birth date and the
// flag.
const Case kCases[] = {
    {"John SMITH", "", {"John SMITH", "12", "3 MAR 1850", "x"}, {"John SMITH", "12", "3 MAR 1850", "x"}},
    {"JOHN SMITH", "", {"JOHN SMITH", "", "", ""}, {"JOHN SMITH", "", "", ""}},
    {"", "12", {"John SMITH", "12", "3 MAR 1850", "x"}, {"John SMITH", "12", "3 MAR 1850", "x"}},
    {"John SMITH", "13", {"John SMITH", "13", "1 JAN 1880", ""}, {"John SMITH", "13", "1 JAN 1880", ""}},
    {"John SMITH", "7", {"John SMITH", "", "", ""}, {"John SMITH", "", "", ""}},
    // The index keeps the later record of a number; the scan finds the first.
    {"", "7", {"Peter SMITH", "7", "5 MAY 1905", "b"}, {"Mary JONES", "7", "", ""}},
    // "007" is compared as text; with the index the scan starts at the last
    // record of value 7, after Ann's line, and finds nothing.
    {"", "007", {"", "", "", ""}, {"Ann BROWN", "007", "1900", "a"}},
    {"Ann BROWN", "007", {"Ann BROWN", "007", "1900", "a"}, {"Ann BROWN", "007", "1900", "a"}},
    {"Ann BROWN", "7", {"Ann BROWN", "", "", ""}, {"Ann BROWN", "", "", ""}},
    {"Mary JONES", "", {"Mary JONES", "7", "", ""}, {"Mary JONES", "7", "", ""}},
    {"Mary JONES", "20", {"Mary JONES", "20", "", ""}, {"Mary JONES", "20", "", ""}},
    {"", "99", {"", "", "", ""}, {"", "", "", ""}},
    {"Nobody", "", {"Nobody", "", "", ""}, {"Nobody", "", "", ""}},
    // Number 0 or nothing at all: only the number is emptied.
    {"", "0", {"", "", "old", "o"}, {"", "", "old", "o"}},
    {"", "", {"", "", "old", "o"}, {"", "", "old", "o"}},
    {"", "00", {"", "", "old", "o"}, {"", "", "old", "o"}},
};

// Runs each case through both lookup_person and lookup_person_by_scan against one expected Answer,
// so the two functions must agree in every mode.
void check_all(Mode mode, const char* what) {
  for (const Case& c : kCases) {
    const Answer& expected = mode == kIndexed ? c.indexed : c.scanned;
    EXPECT_EQ(ask(lookup_person, c.name, c.number), expected) << what << ": " << c.name << "/" << c.number;
    EXPECT_EQ(ask(lookup_person_by_scan, c.name, c.number), expected)
        << what << " (scan): " << c.name << "/" << c.number;
  }
}

TEST_F(NameLookupTest, WithCacheAndIndex) {
  put("SAMPLE10.NAM", kNames);
  ASSERT_TRUE(load_name_cache());
  EXPECT_TRUE(name_cache_has_index());
  check_all(kIndexed, "indexed");
}

// KINFOLIO_FREE_MEMORY=0 makes free_memory_bytes report nothing free, so load_name_cache refuses
// and both lookups read the file.
TEST_F(NameLookupTest, WithoutCacheTheFileIsRead) {
  put("SAMPLE10.NAM", kNames);
  ::setenv("KINFOLIO_FREE_MEMORY", "0", 1);
  EXPECT_FALSE(load_name_cache());
  check_all(kScanned, "file");
}

// A record numbered 10000 makes the cache drop its index, and the scanned column applies. The
// 10000 record is still found by its number.
TEST_F(NameLookupTest, ANumberOf10000GivesUpTheIndex) {
  put("SAMPLE10.NAM", std::string(kNames) + "Big NUMBER|10000||\r\n");
  ASSERT_TRUE(load_name_cache());
  EXPECT_FALSE(name_cache_has_index());
  check_all(kScanned, "cache without index");
  EXPECT_EQ(ask(lookup_person, "", "10000"), (Answer{"Big NUMBER", "10000", "", ""}));
}

// Worked numbers: with kNames of L bytes, 50000+L free bytes is refused and 50000+L+1 is accepted,
// so the cache needs more than the file length plus 50000. With the variable unset, free memory
// reports above 2^32.
TEST_F(NameLookupTest, CacheNeedsTheFileLengthPlusTheReserve) {
  put("SAMPLE10.NAM", kNames);
  unsigned long length = std::strlen(kNames);
  ::setenv("KINFOLIO_FREE_MEMORY", std::to_string(50000 + length).c_str(), 1);
  EXPECT_FALSE(load_name_cache());
  ::setenv("KINFOLIO_FREE_MEMORY", std::to_string(50000 + length + 1).c_str(), 1);
  EXPECT_TRUE(load_name_cache());
  ::unsetenv("KINFOLIO_FREE_MEMORY");
  EXPECT_GT(free_memory_bytes(), 1UL << 32);
}

// With no name list nothing is found: the name is kept, and the number, birth date and flag are
// emptied.
TEST_F(NameLookupTest, MissingFile) {
  EXPECT_FALSE(load_name_cache());
  EXPECT_EQ(ask(lookup_person, "", "12"), (Answer{"", "", "", ""}));
  EXPECT_EQ(ask(lookup_person, "John", ""), (Answer{"John", "", "", ""}));
}

// After the first lookup, answers come from the copy of the file as it stood then. A line appended
// to name_file is seen only after release_name_cache.
TEST_F(NameLookupTest, TheCacheMirrorsTheFileUntilReleased) {
  put("SAMPLE10.NAM", kNames);
  EXPECT_EQ(ask(lookup_person, "", "21").number, "");
  DosFile* f = dos_open(name_file, "a");
  dos_puts("New PERSON|21||\n", f);
  dos_close(f);
  EXPECT_EQ(ask(lookup_person, "", "21").number, "");
  release_name_cache();
  EXPECT_EQ(ask(lookup_person, "", "21"), (Answer{"New PERSON", "21", "", ""}));
}

// The map answers against the plain scan on awkward files: lines without
// flag, a last line without its end, a zero byte, duplicates of every kind.
TEST_F(NameLookupTest, MapsAgreeWithTheScanOnAwkwardFiles) {
  std::string generated;
  unsigned seed = 12345;
  // A fixed-seed linear congruential generator, so the generated file is the same on every run. It
  // returns the bits from 16 up, modulo `range`.
  auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  // Includes an empty name, a lower-case duplicate of Ann, numbers that differ only by leading
  // zeros, an empty number and a non-digit one, so duplicates of every kind occur.
  const char* names[] = {"Ann", "Bob", "Cid", "", "ann"};
  const char* numbers[] = {"1", "01", "2", "7", "007", "", "x", "9999", "3"};
  for (int i = 0; i < 300; ++i) {
    generated += std::string(names[next(5)]) + "|" + numbers[next(9)];
    // One line in four stops after the number with "|" and has no date or flag.
    generated += next(4) == 0 ? "|\r\n" : "|d" + std::to_string(i) + "|f\r\n";
  }
  // The files are: a last line without its line end, a three-field line, a zero byte kept by the
  // explicit length 14, a Ctrl-Z before a further line, a last record with an empty number, and
  // the generated file.
  std::string files[] = {
      std::string(kNames) + "Tail ONLY|30|1 JAN 1900",
      std::string(kNames) + "Three FIELDS|31|\r\nAfter|32||\r\n",
      std::string("Nul\0Byte|5||\r\n", 14) + kNames,
      std::string(kNames) + "\x1A" "Ghost|40||\r\n",
      std::string(kNames) + "No NUMBER||1900|x",
      generated,
  };
  // Every name crossed with every number gives 11 × 13 = 143 queries.
  std::vector<std::pair<std::string, std::string>> queries;
  for (const char* n : {"", "Ann", "Bob", "ann", "Tail ONLY", "Three FIELDS", "After", "NulByte",
                        "Ghost", "Mary JONES", "Cid"}) {
    for (const char* k : {"", "1", "01", "7", "007", "9999", "5", "30", "31", "32", "40", "x", "3"}) {
      queries.emplace_back(n, k);
    }
  }
  for (const std::string& file : files) {
    put("SAMPLE10.NAM", file);
    // Each file is tried with the cache and with free memory 0. The release comes first so that no
    // cache of the previous file answers.
    for (bool cached : {true, false}) {
      release_name_cache();
      if (!cached) ::setenv("KINFOLIO_FREE_MEMORY", "0", 1);
      for (const auto& [n, k] : queries) {
        EXPECT_EQ(ask(lookup_person, n.c_str(), k.c_str()),
                  ask(lookup_person_by_scan, n.c_str(), k.c_str()))
            << (cached ? "cached " : "file ") << n << "/" << k;
      }
      ::unsetenv("KINFOLIO_FREE_MEMORY");
    }
    // The cache and the file give the same answers wherever the index
    // does not decide between duplicates: the last lines are found both ways.
    release_name_cache();
    Answer from_cache = ask(lookup_person, "Tail ONLY", "");
    ::setenv("KINFOLIO_FREE_MEMORY", "0", 1);
    EXPECT_EQ(ask(lookup_person, "Tail ONLY", ""), from_cache);
    ::unsetenv("KINFOLIO_FREE_MEMORY");
  }
  // The last line, which has no line end, is found by its number with its date and an empty flag.
  put("SAMPLE10.NAM", files[0]);
  release_name_cache();
  EXPECT_EQ(ask(lookup_person, "", "30"), (Answer{"Tail ONLY", "30", "1 JAN 1900", ""}));
  put("SAMPLE10.NAM", files[1]);
  release_name_cache();
  EXPECT_EQ(ask(lookup_person, "", "32"), (Answer{"After", "32", "", ""}));
  put("SAMPLE10.NAM", files[3]);
  release_name_cache();
  // Text after a Ctrl-Z inside the file is read on, like the rest of the file.
  EXPECT_EQ(ask(lookup_person, "Ghost", "").number, "40");
}

// Examples traced: "?jo smi" gives 12, the first John SMITH. "?smi jo" fails because the order
// counts. Doubled, trailing or leading blanks give "". "?ann" gives "007", the number as the file
// writes it. "Mary", without "?", is left as it is. "?n sm 1" fails because only the name is
// searched.
TEST_F(NameLookupTest, FindByWords) {
  put("SAMPLE10.NAM", kNames);
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {
      {"?jo smi", "12"},   {"?smi jo", ""},      {"?", ""},          {"?jo  smi", ""},
      {"?jo smi ", ""},    {"? jo", ""},         {"?MARY", "7"},     {"?ann", "007"},
      {"?h s", "12"},      {"?pet smith", "7"},  {"?nobody", ""},    {"Mary", "Mary"},
      {"?n sm 1", ""},     {"?y j", "7"},
  };
  for (const Case& c : cases) {
    char text[NAME_SIZE];
    std::snprintf(text, sizeof text, "%s", c.text);
    find_by_words(text);
    EXPECT_STREQ(text, c.result) << c.text;
  }
  // With the name list gone, a search gives "".
  std::remove("SAMPLE10.NAM");
  char text[NAME_SIZE] = "?jo";
  find_by_words(text);
  EXPECT_STREQ(text, "");
}

TEST_F(NameLookupTest, FindByWordsReadsLastLinesAndShortLines) {
  // "Ann|1" has no bar after its number and "Cid|3" has no line end; both are still found.
  put("SAMPLE10.NAM", "Ann|1\r\nBob|2|\r\nCid|3");
  for (auto [text, result] : {std::pair{"?bob", "2"}, {"?cid", "3"}, {"?ann", "1"}}) {
    char buffer[NAME_SIZE];
    std::snprintf(buffer, sizeof buffer, "%s", text);
    find_by_words(buffer);
    EXPECT_STREQ(buffer, result) << text;
  }
}

// A repeated word needs two separate places ("JOHN JOHN" fails on "John" but matches "John
// Johnson"). The name is matched without regard to case ("OHN" in "john"). An empty pattern
// matches nothing, and punctuation is matched as it stands. A single tab separates words, while
// two tabs fail.
TEST_F(NameLookupTest, NameMatchesWords) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"JO SMI", "John SMITH", true},       {"SMI JO", "John SMITH", false},
      {"JOHN JOHN", "John", false},         {"JOHN JOHN", "John Johnson", true},
      {"OHN", "john", true},                {"", "John", false},
      {"J.", "J. SMITH", true},             {"SMITH,", "John SMITH, Jr.", true},
      {"A\tB", "AB", true},                 {"A\t\tB", "AB", false},
      {"\xE9T", "\xE9T", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(name_matches_words(c.pattern, c.name), c.match) << c.pattern << " in " << c.name;
  }
}

}  // namespace
