// The family-links store: reading and writing the current record, lookups
// with and without the index and without the copy, the sex inferred from
// links, and completing one-sided marriages. The lookups answered from the
// tables made at load are held against the plain scans, over the copy and
// over the file, on hand-made and on generated trees.
#include "shared/data/family_links.h"

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "shared/data/configuration.h"
#include "shared/data/family_links_tables.h"
#include "shared/data/field_reader.h"
#include "shared/data/test_scratch.h"

namespace {

using FamilyLinksTest = ScratchTest;

// One genealogy line: number, birth date, father, mother, spouses (number,
// place, date each), sex.
struct Line {
  std::string number;
  std::string birth;
  std::string father;
  std::string mother;
  std::vector<std::string> spouses;  // "number" or "number/place/date"
  std::string sex;
  bool sex_field = true;
};

std::string text_of(const Line& l) {
  std::string s = l.number + "|" + l.birth + "|||" + "|" + l.father + "|" + l.mother + "|";
  for (size_t j = 0; j < 4; ++j) {
    std::string slot = j < l.spouses.size() ? l.spouses[j] : "";
    size_t a = slot.find('/');
    if (a == std::string::npos) {
      s += slot + "|||";
    } else {
      size_t b = slot.find('/', a + 1);
      s += slot.substr(0, a) + "|" + slot.substr(a + 1, b - a - 1) + "|" + slot.substr(b + 1) + "|";
    }
  }
  s += "||||";
  s += l.sex_field ? "|" + l.sex : "";
  return s + "\r\n";
}

void put_tree(const std::vector<Line>& lines, const std::string& tail = "") {
  std::string text;
  for (const Line& l : lines) text += text_of(l);
  std::ofstream("SAMPLE10.GEN", std::ios::binary) << text + tail;
}

// What a lookup left in the current record, in one comparable string.
std::string current() {
  const GenealogyRecord& r = current_genealogy;
  std::string s = std::string(r.birth_date) + "/" + r.birth_place + "/" + r.death_date + "/" +
                  r.death_place + "/" + r.father + "/" + r.mother;
  for (const Marriage& m : r.marriages) s += std::string("/") + m.spouse + "," + m.place + "," + m.date;
  for (const auto& item : r.misc) s += std::string("/") + item;
  return s + "/sex=" + r.sex;
}

struct Answer {
  bool found;
  std::string sex;
  std::string birth;
};

Answer find(bool (*how)(const char*), const char* number) {
  bool found = how(number);
  return {found, current_genealogy.sex, current_genealogy.birth_date};
}

// Lookups without the copy: only a few bytes of memory are free.
void without_copy() {
  release_family_links();
  ::setenv("KINFOLIO_FREE_MEMORY", "1000", 1);
}

// Persons whose sex comes from links. 80 is named by three records that
// disagree: 81 (father, before 80's record), 82 (mother, before it) and 83
// (father, after it). 5 has two records.
std::vector<Line> inference_tree() {
  return {
      {"5", "FIRST", "", "", {}, "M"},
      {"11", "", "10", "20", {}, "M"},
      {"31", "", "", "", {"30"}, "F"},
      {"41", "", "", "", {"40"}, "M"},
      {"51", "", "", "", {"50"}, ""},
      {"61", "", "60", "", {}, ""},
      {"81", "", "80", "", {}, ""},
      {"82", "", "", "80", {}, ""},
      {"10", "TEN", "", "", {}, ""},
      {"20", "", "", "", {}, ""},
      {"30", "", "", "", {}, ""},
      {"40", "", "", "", {}, ""},
      {"50", "", "", "", {}, ""},
      {"60", "", "", "", {}, "X"},
      {"70", "", "", "", {}, ""},
      {"80", "", "", "", {}, ""},
      {"71", "", "70", "", {}, ""},
      {"83", "", "80", "", {}, ""},
      {"91", "", "", "90", {}, ""},
      {"5", "SECOND", "", "", {}, "F"},
  };
}

TEST_F(FamilyLinksTest, SexAndRecordFoundWithAndWithoutIndexAndCopy) {
  struct Case {
    const char* number;
    Answer with_index;  // the copy with its index
    Answer no_index;    // a number 10000 in the file (the copy without index), or no copy
  } cases[] = {
      {"10", {true, "M", "TEN"}, {true, "M", "TEN"}},  // named as father
      {"20", {true, "F", ""}, {true, "F", ""}},        // as mother
      {"30", {true, "M", ""}, {true, "M", ""}},        // as spouse by a woman
      {"40", {true, "F", ""}, {true, "F", ""}},        // as spouse by a man
      {"50", {true, "", ""}, {true, "", ""}},          // as spouse, no sex there
      {"60", {true, "X", ""}, {true, "X", ""}},        // own sex kept
      {"70", {true, "M", ""}, {true, "M", ""}},        // decided after the record: second pass
      {"80", {true, "M", ""}, {true, "F", ""}},        // first of the file / last before
      {"5", {true, "F", "SECOND"}, {true, "M", "FIRST"}},  // index: last record; scan: first
      {"90", {false, "F", ""}, {false, "F", ""}},      // no record, sex still inferred
      {"95", {false, "", ""}, {false, "", ""}},
      {"", {false, "", ""}, {false, "", ""}},
      {"010", {false, "", ""}, {false, "", ""}},       // numbers compare as text
  };
  for (bool index : {true, false}) {
    std::vector<Line> tree = inference_tree();
    if (!index) tree.push_back({"10000", "", "", "", {}, "M"});
    put_tree(tree);
    for (int way = 0; way < 3; ++way) {
      release_family_links();
      ::unsetenv("KINFOLIO_FREE_MEMORY");
      if (way == 2) without_copy();
      // way 0: the tables; way 1: the scan over the copy; way 2: the file,
      // which has no index and so answers as the copy without one.
      bool (*how)(const char*) = way == 1 ? find_person_record_by_scan : [](const char* n) { return find_person_record(n); };
      EXPECT_EQ(load_family_links(), way != 2);
      for (const Case& c : cases) {
        const Answer& want = index && way != 2 ? c.with_index : c.no_index;
        Answer got = find(how, c.number);
        EXPECT_EQ(got.found, want.found) << c.number << " index " << index << " way " << way;
        EXPECT_EQ(got.sex, want.sex) << c.number << " index " << index << " way " << way;
        EXPECT_EQ(got.birth, want.birth) << c.number << " index " << index << " way " << way;
      }
    }
  }
}

TEST_F(FamilyLinksTest, WithoutTheIndexTheFileGivesWhatTheCopyGives) {
  // The file (no copy) against the copy without index, for the disagreeing tree.
  std::vector<Line> tree = inference_tree();
  tree.push_back({"10000", "", "", "", {}, "M"});
  put_tree(tree);
  for (int n = 0; n <= 100; ++n) {
    std::string number = std::to_string(n);
    release_family_links();
    ::unsetenv("KINFOLIO_FREE_MEMORY");
    bool in_copy = find_person_record(number.c_str());
    std::string copy_record = current();
    without_copy();
    EXPECT_EQ(find_person_record(number.c_str()), in_copy) << number;
    EXPECT_EQ(current(), copy_record) << number;
  }
}

TEST_F(FamilyLinksTest, TheCopyNeedsFiftyThousandBytesBesideIt) {
  put_tree(inference_tree());
  long size = dos_file_length("SAMPLE10.GEN");
  std::string enough = std::to_string(50000 + size + 1);
  std::string short_by_one = std::to_string(50000 + size);
  ::setenv("KINFOLIO_FREE_MEMORY", short_by_one.c_str(), 1);
  EXPECT_FALSE(load_family_links());
  ::setenv("KINFOLIO_FREE_MEMORY", "10", 1);
  EXPECT_FALSE(load_family_links());
  EXPECT_TRUE(find_person_record("10"));  // from the file
  EXPECT_STREQ(current_genealogy.sex, "M");
  ::setenv("KINFOLIO_FREE_MEMORY", enough.c_str(), 1);
  EXPECT_TRUE(load_family_links());
  ::unsetenv("KINFOLIO_FREE_MEMORY");

  // A missing file: nothing found, nothing held.
  release_family_links();
  std::remove("SAMPLE10.GEN");
  EXPECT_FALSE(load_family_links());
  EXPECT_FALSE(find_person_record("10"));
  EXPECT_EQ(current(), "//////,,/,,/,,/,,//////sex=");
  EXPECT_EQ(complete_spouses("10"), 0);
}

TEST_F(FamilyLinksTest, ARecordIsWholeOnlyWithItsLineEnd) {
  std::vector<Line> tree = {{"1", "", "", "", {}, "M"}, {"2", "", "1", "", {}, "F"}};
  put_tree(tree, "3||||||||||||||||||||||||M");  // no line end
  for (bool copy : {true, false}) {
    release_family_links();
    if (!copy) without_copy();
    EXPECT_TRUE(find_person_record("2")) << copy;
    EXPECT_FALSE(find_person_record("3")) << copy;
  }
  // The same line without its sex field: the read ends at the end of the file.
  put("T.GEN", "||||||||||||||||||||||||");
  DosFile* f = dos_open("T.GEN", "r");
  GenealogyRecord r;
  EXPECT_EQ(next_family_record(f, &r, nullptr), DOS_EOF);
  dos_close(f);
}

TEST_F(FamilyLinksTest, ReadingRecordsOfTheStore) {
  put("T.GEN",
      "12|3 MAR 1850|Springfield|12 JAN 1920|Boston|4|5|13|Boston|1 JUN 1875||||||||||FARMER|||||M|extra\r\n"
      "\r\n"
      "13|||||||||||||||||||||||\r\n"
      "14||||||||||||||||||||||||\r\n"
      "15|||");
  DosFile* f = dos_open("T.GEN", "r");
  GenealogyRecord r;
  long offset = -1;
  ASSERT_EQ(next_family_record(f, &r, &offset), 0);
  EXPECT_EQ(offset, 0);
  EXPECT_STREQ(r.birth_place, "Springfield");
  EXPECT_STREQ(r.marriages[0].date, "1 JUN 1875");
  EXPECT_STREQ(r.misc[0], "FARMER");
  EXPECT_STREQ(r.sex, "M");
  ASSERT_EQ(next_family_record(f, &r, &offset), 0);  // the empty line is passed over
  EXPECT_STREQ(r.number, "13");
  EXPECT_STREQ(r.sex, "");  // the last item ends the line: no sex
  ASSERT_EQ(next_family_record(f, &r, nullptr), 0);
  EXPECT_STREQ(r.number, "14");
  EXPECT_STREQ(r.sex, "");
  EXPECT_EQ(next_family_record(f, &r, nullptr), DOS_EOF);  // 15 lacks its line end
  dos_close(f);
  set_genealogy_name(0, "Old NAME");
  EXPECT_STREQ(genealogy_names[0], "Old NAME");
  clear_genealogy_record();
  EXPECT_STREQ(genealogy_names[0], "");
  EXPECT_EQ(current(), "//////,,/,,/,,/,,//////sex=");
}

TEST_F(FamilyLinksTest, WritingEmptiesZeroNumbersAndUpperCasesTheSex) {
  GenealogyRecord r{};
  std::snprintf(r.number, NUMBER_SIZE, "12");
  std::snprintf(r.birth_date, DATE_SIZE, "1 JAN 1900");
  std::snprintf(r.father, NUMBER_SIZE, "0");
  std::snprintf(r.mother, NUMBER_SIZE, "7");
  std::snprintf(r.marriages[0].spouse, NUMBER_SIZE, "00000");
  std::snprintf(r.marriages[0].place, PLACE_SIZE, "Kept");
  std::snprintf(r.marriages[1].spouse, NUMBER_SIZE, "abc");
  std::snprintf(r.marriages[2].spouse, NUMBER_SIZE, "65536");  // 0 as a 16-bit value
  std::snprintf(r.marriages[3].spouse, NUMBER_SIZE, "65535");
  std::snprintf(r.misc[4], MISC_ITEM_SIZE, "ITEM");
  std::snprintf(r.sex, FLAG_SIZE, "f");
  tidy_genealogy_record(&r);
  DosFile* f = dos_open("T.GEN", "w");
  EXPECT_EQ(write_genealogy_record(f, &r), 0);
  ASSERT_EQ(dos_close(f), 0);
  EXPECT_EQ(get("T.GEN"), "12|1 JAN 1900|||||7||Kept||||||||65535|||||||ITEM|F\r\n");
  EXPECT_STREQ(r.father, "");
  EXPECT_STREQ(r.sex, "F");
}

// Spouses of `number` after its lookup and complete_spouses, and the count.
std::string completed(int (*how)(const char*), const char* number) {
  find_person_record(number);
  int added = how(number);
  std::string s = std::to_string(added);
  for (const Marriage& m : current_genealogy.marriages) s += std::string(" ") + m.spouse + "," + m.place + "," + m.date;
  return s;
}

TEST_F(FamilyLinksTest, CompletingOneSidedMarriages) {
  put_tree({
      {"1", "", "", "", {"2", "3", "4", "5"}, "M"},        // four already
      {"6", "", "", "", {"1/Kent/1 MAY 1900"}, "F"},     // one more naming 1
      {"10", "", "", "", {}, "M"},                       // named by five
      {"11", "", "", "", {"9", "10/York/2 JUN 1901"}, "F"},
      {"12", "", "", "", {"10"}, "F"},
      {"13", "", "", "", {"10"}, "F"},
      {"14", "", "", "", {"10", "10/Twice/"}, "F"},      // the first slot naming 10 counts
      {"15", "", "", "", {"10"}, "F"},
      {"20", "", "", "", {"21/Own/"}, "M"},              // lists 21 already
      {"21", "", "", "", {"20/Other/"}, "F"},
      {"22", "", "", "", {"20/Bath/3 JUL 1902"}, "F"},
  });
  struct Case {
    const char* number;
    const char* want;
  } cases[] = {
      {"1", "0 2,, 3,, 4,, 5,,"},
      {"10", "4 11,York,2 JUN 1901 12,, 13,, 14,,"},
      {"20", "1 21,Own, 22,Bath,3 JUL 1902 ,, ,,"},
      {"30", "0 ,, ,, ,, ,,"},
      {"", "0 ,, ,, ,, ,,"},
  };
  for (int way = 0; way < 3; ++way) {
    release_family_links();
    ::unsetenv("KINFOLIO_FREE_MEMORY");
    if (way == 2) without_copy();
    ASSERT_EQ(load_family_links(), way != 2);
    for (const Case& c : cases) {
      EXPECT_EQ(completed(way == 1 ? complete_spouses_by_scan : complete_spouses, c.number), c.want)
          << c.number << " way " << way;
    }
  }
}

TEST_F(FamilyLinksTest, ChildrenByFatherOrMotherOnceEachInFileOrder) {
  put_tree({
      {"40000", "", "7", "8", {}, "M"},
      {"3", "", "8", "7", {}, "F"},
      {"40000", "", "7", "", {}, "M"},  // a second record of the same person
      {"4", "", "007", "", {}, ""},     // 7 by value
      {"5", "", "9", "9", {}, ""},
  });
  ASSERT_TRUE(load_family_links());
  std::vector<unsigned> children;
  EXPECT_EQ(family_children(7, &children), 3);
  EXPECT_EQ(children, (std::vector<unsigned>{40000, 3, 4}));
  EXPECT_EQ(family_children(8, &children), 2);
  EXPECT_EQ(children, (std::vector<unsigned>{40000, 3}));
  EXPECT_EQ(family_children(9, &children), 1);
  EXPECT_EQ(family_children(40000, &children), 0);
  EXPECT_EQ(family_children(70000, &children), 0);
  unsigned father = 1;
  unsigned mother = 1;
  EXPECT_TRUE(family_parents(4, &father, &mother));
  EXPECT_EQ(father, 7u);
  EXPECT_EQ(mother, 0u);
  EXPECT_FALSE(family_parents(7, &father, &mother));
  EXPECT_EQ(father, 0u);
}

TEST_F(FamilyLinksTest, EveryRecordWalkedAndTheOneALookupFinds) {
  const std::vector<Line> lines = {
      {"12", "1900", "", "", {}, "M"},
      {"3", "", "", "", {}, "F"},
      {"12", "1901", "", "", {}, "M"},  // the index finds the last of a number
      {"07", "1902", "", "", {}, ""},  // 7 by value, but no lookup finds it
  };
  put_tree(lines, "8|cut short");
  std::vector<std::pair<std::string, long>> walked;
  EXPECT_FALSE(family_records([&](const GenealogyRecord& r, long at) { walked.push_back({r.number, at}); }));
  ASSERT_TRUE(load_family_links());
  EXPECT_TRUE(family_records([&](const GenealogyRecord& r, long at) {
    walked.push_back({std::string(r.number) + "/" + r.birth_date, at});
  }));
  long at = 0;
  std::vector<std::pair<std::string, long>> want;
  for (const Line& l : lines) {
    want.push_back({l.number + "/" + l.birth, at});
    at += static_cast<long>(text_of(l).size()) - 1;  // the copy holds no CR
  }
  EXPECT_EQ(walked, want);  // the last line, without its line end, is no record
  EXPECT_EQ(family_record_offset(12), want[2].second);
  EXPECT_EQ(family_record_offset(3), want[1].second);
  EXPECT_EQ(family_record_offset(7), -1);
  EXPECT_EQ(family_record_offset(8), -1);
  EXPECT_EQ(family_record_offset(70000), -1);
  ASSERT_TRUE(find_person_record("12"));
  EXPECT_STREQ(current_genealogy.birth_date, "1901");
}

// A parent's number as family_parents gives it: 1..65,535, else 0.
unsigned person_value(const char* text) {
  long value = read_number(text);
  return value > 0 && value < FAMILY_PERSON_NUMBERS ? static_cast<unsigned>(value) : 0;
}

// Generated trees, damaged ones too: the tables answer what the scans find,
// for every number and for texts that are not plain numbers.
std::string random_number(std::mt19937& rng, bool big) {
  static const char* const odd[] = {"", "", "007", "0", "abc", " 3", "-2", "00000"};
  int pick = static_cast<int>(rng() % 20);
  if (pick < 2) return odd[rng() % 8];
  if (big && pick == 2) return std::to_string(10000 + rng() % 5);
  return std::to_string(1 + rng() % 24);
}

std::string random_tree(std::mt19937& rng) {
  static const char* const sexes[] = {"", "", "M", "F", "M", "F", "X", "m"};
  bool big = rng() % 2 == 0;
  std::string text;
  int lines = 1 + static_cast<int>(rng() % 40);
  for (int i = 0; i < lines; ++i) {
    Line l;
    l.number = random_number(rng, big);
    if (rng() % 2) l.father = random_number(rng, big);
    if (rng() % 2) l.mother = random_number(rng, big);
    int spouses = static_cast<int>(rng() % 5);
    for (int j = 0; j < spouses; ++j) l.spouses.push_back(random_number(rng, big) + "/P" + std::to_string(i) + "/D" + std::to_string(j));
    l.sex = sexes[rng() % 8];
    l.sex_field = rng() % 8 != 0;
    std::string line = text_of(l);
    int damage = static_cast<int>(rng() % 30);
    if (damage == 0) line = line.substr(0, line.size() / 2) + "\r\n";  // too few fields
    if (damage == 1) line = "\r\n";                                      // an empty line
    text += line;
  }
  if (rng() % 4 == 0) text += "7||||3";  // a last line without its line end
  return text;
}

TEST_F(FamilyLinksTest, TablesAgreeWithTheScansOnGeneratedTrees) {
  std::mt19937 rng(12);
  std::vector<std::string> queries;
  for (int n = 0; n <= 26; ++n) queries.push_back(std::to_string(n));
  for (const char* odd : {"10000", "10003", "007", "abc", " 3", "-2", "00000", "65535"}) queries.push_back(odd);
  for (int tree = 0; tree < 300; ++tree) {
    std::string text = random_tree(rng);
    put("SAMPLE10.GEN", text);
    release_family_links();
    ASSERT_TRUE(load_family_links());
    for (const std::string& q : queries) {
      const char* number = q.c_str();
      bool scan_found = find_person_record_by_scan(number);
      std::string scanned = current();
      int scan_added = complete_spouses_by_scan(number);
      std::string scan_completed = current();
      bool found = find_person_record(number);
      EXPECT_EQ(found, scan_found) << "tree " << tree << " number '" << q << "'\n" << text;
      EXPECT_EQ(current(), scanned) << "tree " << tree << " number '" << q << "'\n" << text;
      if (long n = plain_number(number); n >= 0) {
        unsigned father = 0;
        unsigned mother = 0;
        EXPECT_EQ(family_parents(static_cast<unsigned>(n), &father, &mother), found) << q << "\n" << text;
        EXPECT_EQ(father, person_value(current_genealogy.father)) << q << "\n" << text;
        EXPECT_EQ(mother, person_value(current_genealogy.mother)) << q << "\n" << text;
      }
      EXPECT_EQ(complete_spouses(number), scan_added) << "tree " << tree << " number '" << q << "'\n" << text;
      EXPECT_EQ(current(), scan_completed) << "tree " << tree << " number '" << q << "'\n" << text;
      if (HasFailure()) return;
    }
  }
}

}  // namespace
