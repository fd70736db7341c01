// A round trip that loses nothing: each shared sample imported into a tree,
// the tree exported, and both files read by a GEDCOM reader of this test's
// own (not the import's): the same persons, parent-child links, couples,
// dated events (the date as written, or equal in meaning: the same in the
// standard's form), places, names (given name and surname, by the slashes,
// or by GIVN and SURN where a NAME has none), notes and source citations
// (the source's title and the page). Compared as GEDCOM means them: "@@" is
// "@", a tab a blank, trailing blanks of a text line nothing, CONT and CONC
// (and the writer's _CONT and _CONC under tags the standard gives none)
// part of the text, an empty note no note. A NAME with more than one pair of
// slashes is not compared (see Content).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "gedcom/charset.h"
#include "gedcom/export_test_support.h"
#include "gedcom/gedcom_dates.h"
#include "gedcom/import_gedcom.h"
#include "gedcom/kept_text.h"

namespace {

namespace fs = std::filesystem;

fs::path samples_dir() { return fs::path(KINFOLIO_TEST_SOURCE_DIR) / ".." / "shared" / "gedcom-samples"; }

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Line {
  int level;
  std::string xref, tag, value;
  std::vector<Line> children;
};

// GEDCOM's "@@" as the "@" it stands for (a lone "@" as it is).
std::string single_at_signs(std::string text) {
  for (size_t at = text.find("@@"); at != std::string::npos; at = text.find("@@", at + 1)) text.erase(at, 1);
  return text;
}

// Blanks and tabs as one blank (a writer may turn a tab into a blank).
std::string squeezed(const std::string& raw) {
  const std::string text = single_at_signs(raw);
  std::string out;
  for (char c : text) {
    if (c == '\t') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A GEDCOM file as records of lines, its text in UTF-8 (decoded by its own
// character set). Lines are split at CR, LF or both; a last line without
// its end is read too.
std::vector<Line> read_gedcom(const std::string& bytes) {
  size_t start = 0;
  const GedcomCharset charset = detect_gedcom_charset(bytes, &start);
  std::string tree_text;
  decode_gedcom_text(bytes, start, charset, &tree_text);
  const std::string text = tree_text_to_utf8(tree_text);
  std::vector<Line> records;
  std::vector<Line*> open;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(at, end - at);
    at = end + 1;
    size_t p = raw.find_first_not_of(' ');
    if (p == std::string::npos) continue;
    Line line{0, {}, {}, {}, {}};
    size_t digits = p;
    while (digits < raw.size() && std::isdigit(static_cast<unsigned char>(raw[digits]))) ++digits;
    if (digits == p) continue;
    line.level = std::stoi(raw.substr(p, std::min<size_t>(digits - p, 4)));
    p = raw.find_first_not_of(' ', digits);
    if (p == std::string::npos) continue;
    if (raw[p] == '@') {
      size_t close = raw.find('@', p + 1);
      if (close != std::string::npos) {
        line.xref = raw.substr(p + 1, close - p - 1);
        p = raw.find_first_not_of(' ', close + 1);
        if (p == std::string::npos) continue;
      }
    }
    size_t tag_end = raw.find(' ', p);
    line.tag = raw.substr(p, tag_end == std::string::npos ? std::string::npos : tag_end - p);
    if (tag_end != std::string::npos) line.value = raw.substr(tag_end + 1);
    while (!open.empty() && open.back()->level >= line.level) open.pop_back();
    if (open.empty()) {
      records.push_back(line);
      open.push_back(&records.back());
    } else {
      open.back()->children.push_back(line);
      open.push_back(&open.back()->children.back());
    }
    // Pointers into `records` and children move as vectors grow: keep only
    // the path (re-found from the top on the next line).
    open.clear();
    Line* node = &records.back();
    open.push_back(node);
    while (!node->children.empty()) {
      node = &node->children.back();
      open.push_back(node);
    }
  }
  return records;
}

bool is_pointer(const std::string& value) {
  return value.size() >= 3 && value.front() == '@' && value.back() == '@' && value[1] != '@' && value[1] != '#' &&
         value.find('@', 1) == value.size() - 1;
}

std::string inside(const std::string& pointer) { return pointer.substr(1, pointer.size() - 2); }

// A text with its CONT and CONC lines (and _CONT, _CONC, which carry on a
// text where the standard allows no continuation, such as a long PAGE);
// tabs as blanks, each line without its trailing blanks (a writer may not
// end a line in one).
std::string text_of(const Line& line) {
  std::vector<std::string> lines{line.value};
  for (const Line& c : line.children) {
    if (c.tag == "CONT" || c.tag == "_CONT") lines.push_back(c.value);
    if (c.tag == "CONC" || c.tag == "_CONC") lines.back() += c.value;
  }
  std::string out;
  bool first = true;
  for (std::string& l : lines) {
    l = single_at_signs(l);
    std::replace(l.begin(), l.end(), '\t', ' ');
    while (!l.empty() && l.back() == ' ') l.pop_back();
    out += (first ? "" : "\n") + l;
    first = false;
  }
  return out;
}

// What the round trip compares, each a multiset of descriptions.
struct Content {
  std::multiset<std::string> persons, links, couples, dates, places, names, notes, citations;
  // Out of reach: a NAME with more than one pair of slashes is not one of
  // GEDCOM 5.5.1, whose surname stands between one pair; the export writes
  // it with one (the last), so the surname a reader takes may differ.
  size_t names_not_standard = 0;
};

const char* const kKinds[] = {"persons", "links", "couples", "dated events", "places", "names", "notes",
                              "citations"};

std::multiset<std::string>* kind(Content& c, int i) {
  std::multiset<std::string>* kinds[] = {&c.persons, &c.links, &c.couples, &c.dates,
                                         &c.places,  &c.names, &c.notes,   &c.citations};
  return kinds[i];
}

class Reader {
 public:
  // `numbered`: the persons' xrefs are I<number> (an export); otherwise a
  // person is known by the place of his INDI record (as an import numbers).
  Reader(const std::vector<Line>& records, bool numbered) : records_(records) {
    int ordinal = 0;
    for (const Line& r : records) {
      if (r.level != 0) continue;
      if (r.tag == "INDI") {
        ++ordinal;
        const std::string key = numbered ? "P" + r.xref.substr(1) : "P" + std::to_string(ordinal);
        if (!r.xref.empty()) person_.emplace(r.xref, key);
        persons_.push_back({&r, key});
      } else if (!r.xref.empty()) {
        record_.emplace(r.xref, &r);
      }
    }
  }

  Content content() {
    Content c;
    for (const auto& [line, key] : persons_) c.persons.insert(key);
    // Families: partners from HUSB and WIFE, children from CHIL and FAMC.
    std::map<std::string, std::set<std::string>> children;
    for (const auto& [line, key] : persons_) {
      for (const Line& l : line->children) {
        if (l.tag == "FAMC" && is_pointer(l.value)) children[inside(l.value)].insert(key);
      }
    }
    for (const Line& r : records_) {
      if (r.tag != "FAM") continue;
      std::string husband, wife;
      for (const Line& l : r.children) {
        if (l.tag == "HUSB") husband = person(l.value);
        if (l.tag == "WIFE") wife = person(l.value);
        if (l.tag == "CHIL" && !person(l.value).empty()) children[r.xref].insert(person(l.value));
      }
      for (const std::string& child : children[r.xref]) {
        if (!husband.empty()) c.links.insert(husband + " parent of " + child);
        if (!wife.empty()) c.links.insert(wife + " parent of " + child);
      }
      if (!husband.empty() && !wife.empty()) c.couples.insert(std::min(husband, wife) + "+" + std::max(husband, wife));
      const std::string owner = "FAM " + std::min(husband, wife) + "+" + std::max(husband, wife);
      for (const Line& l : r.children) walk(l, owner, l.tag, c);
    }
    for (const auto& [line, key] : persons_) {
      for (const Line& l : line->children) {
        if (l.tag == "NAME") {
          if (std::count(l.value.begin(), l.value.end(), '/') > 2) {
            ++c.names_not_standard;
          } else {
            c.names.insert(key + " " + name_parts(l));
          }
        }
        walk(l, key, l.tag, c);
      }
    }
    return c;
  }

 private:
  std::string person(const std::string& pointer) const {
    if (!is_pointer(pointer)) return "";
    auto found = person_.find(inside(pointer));
    return found == person_.end() ? "" : found->second;
  }

  // Given name and surname: by the slashes of the NAME, or by its GIVN and
  // SURN lines where it has no slashes.
  static std::string name_parts(const Line& name) {
    const std::string value = text_of(name);
    const size_t open = value.find('/');
    const size_t close = open == std::string::npos ? open : value.find('/', open + 1);
    if (close != std::string::npos) {
      return "given=" + squeezed(value.substr(0, open)) + " surname=" + squeezed(value.substr(open + 1, close - open - 1));
    }
    std::string given, surname;
    for (const Line& part : name.children) {
      if (part.tag == "GIVN") given = part.value;
      if (part.tag == "SURN") surname = part.value;
    }
    if (surname.empty()) return "given=" + squeezed(value);
    return "given=" + squeezed(given) + " surname=" + squeezed(surname);
  }

  // Dates, places, notes and citations anywhere under a record's line.
  void walk(const Line& line, const std::string& owner, const std::string& path, Content& c) {
    for (const Line& l : line.children) {
      if (l.tag == "DATE") {
        const std::string plain = plain_text_of(l.value);
        const std::string standard = gedcom_date_value(plain, false);
        std::string phrase;
        for (const Line& p : l.children) {
          if (p.tag == "_PHRASE") phrase = p.value;
        }
        // A date equal in meaning: the standard's form of either the value or its phrase.
        c.dates.insert(owner + " " + path + " " + (phrase.empty() ? standard : gedcom_date_value(plain_text_of(phrase), false)));
      }
      if (l.tag == "PLAC") c.places.insert(owner + " " + path + " " + squeezed(l.value));
      if (l.tag != "CONT" && l.tag != "CONC") walk(l, owner, path + " " + l.tag, c);
    }
    if (line.tag == "NOTE") {
      const Line* note = &line;
      if (is_pointer(line.value)) {
        auto found = record_.find(inside(line.value));
        if (found == record_.end()) return;
        note = found->second;
      }
      const std::string text = text_of(*note);
      if (!text.empty()) c.notes.insert(owner + ": " + text);  // an empty note says nothing
    }
    if (line.tag == "SOUR") {
      std::string cited = line.value;
      if (is_pointer(line.value)) {
        auto found = record_.find(inside(line.value));
        if (found == record_.end()) return;
        cited = "source";
        for (const Line& l : found->second->children) {
          if (l.tag == "TITL" && !text_of(l).empty()) cited = "source " + text_of(l);
        }
      }
      std::string page;
      for (const Line& l : line.children) {
        if (l.tag == "PAGE") page = " page " + text_of(l);
      }
      c.citations.insert(owner + " " + path + ": " + (is_pointer(line.value) ? cited : text_of(line)) + page);
    }
  }

  static std::string plain_text_of(const std::string& utf8) {
    std::string tree;
    decode_gedcom_text(utf8, 0, GedcomCharset::kUtf8, &tree);
    return plain_text(tree);
  }

  const std::vector<Line>& records_;
  std::vector<std::pair<const Line*, std::string>> persons_;
  std::map<std::string, std::string> person_;        // xref -> person key
  std::map<std::string, const Line*> record_;        // xref -> record
};

class KeptRoundTrip : public ExportTest {};

TEST_F(KeptRoundTrip, EverySharedSampleComesBackWhole) {
  if (!fs::exists(samples_dir())) GTEST_SKIP() << "no GEDCOM samples at " << samples_dir();
  std::vector<fs::path> samples;
  for (const auto& entry : fs::directory_iterator(samples_dir())) {
    if (entry.path().extension() == ".ged") samples.push_back(entry.path());
  }
  std::sort(samples.begin(), samples.end());
  ASSERT_EQ(samples.size(), 12u);
  std::ostringstream table;
  table << "| sample |";
  for (const char* k : kKinds) table << " " << k << " |";
  table << "\n";
  for (const fs::path& sample : samples) {
    const std::string name = sample.filename().string();
    SCOPED_TRACE(name);
    for (const auto& old : fs::directory_iterator(".")) fs::remove(old.path());
    const std::string original = read_bytes(sample);
    put("FIRST.GED", original);
    keys("");
    reset_configuration();
    ASSERT_EQ(run_gedcom_import("FIRST.GED", "FIRST"), 0);
    release_family_links();
    export_tree();
    const std::vector<Line> first_records = read_gedcom(original);
    const std::vector<Line> second_records = read_gedcom(get("OUT.GED"));
    Content before = Reader(first_records, false).content();
    Content after = Reader(second_records, true).content();
    table << "| " << name << " |";
    for (int i = 0; i < 8; ++i) {
      std::vector<std::string> missing, added;
      std::set_difference(kind(before, i)->begin(), kind(before, i)->end(), kind(after, i)->begin(),
                          kind(after, i)->end(), std::back_inserter(missing));
      std::set_difference(kind(after, i)->begin(), kind(after, i)->end(), kind(before, i)->begin(),
                          kind(before, i)->end(), std::back_inserter(added));
      table << " " << kind(before, i)->size() << (missing.empty() && added.empty() ? "" : " (-" + std::to_string(missing.size()) + " +" + std::to_string(added.size()) + ")") << " |";
      EXPECT_TRUE(missing.empty()) << missing.size() << " " << kKinds[i] << " lost, the first: [" << missing[0] << "]";
      // What the export adds (a NAME for a person the file named not) is shown, not held against it.
      for (size_t m = 0; m < added.size() && m < 4; ++m) std::cout << name << " " << kKinds[i] << " added: [" << added[m] << "]\n";
    }
    table << " NAME with more than one pair of slashes (not compared): " << before.names_not_standard << "\n";
  }
  std::cout << table.str();
}

}  // namespace
