// The reference file maker (see import_kept.h).
//
// It reads the file in whole records and decides, line by line, what the
// other makers took: a line they took stays out (its original beside the
// field when the field holds less), and so do the lines that continue it;
// a line they did not take is kept with everything under it, under the
// path of the nearest line they took (its anchor). The rules here follow
// those of the other makers exactly (the first NAME, TITL, BIRT, DEAT,
// ADDR, the first DATE and PLAC of an event, two phones, ...), so that
// every line of the file is in a field or in the reference file.
//
// Three passes over an index of where the records begin: the first finds,
// from the records' first lines and the persons' FAMC lines, the records
// of the tree's block and the FAMC links of each person; the second reads
// the other records and makes the tree's block and the lines of each
// family; the third writes the tree's block and then each person's block
// with the lines of the families the person keeps.
#include "gedcom/import_kept.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "gedcom/export_lines.h"
#include "gedcom/gedcom_tags.h"
#include "gedcom/import_dates.h"
#include "gedcom/import_families.h"
#include "gedcom/import_identifiers.h"
#include "gedcom/import_kinfolio.h"
#include "gedcom/import_makers.h"
#include "gedcom/import_reader.h"
#include "gedcom/kept_text.h"
#include "gedcom/kept_values.h"
#include "shared/console/screen.h"
#include "shared/data/kept_lines.h"

std::vector<ImportedLinks> imported_links;
unsigned long import_kept_lines = 0;
unsigned long import_families = 0;
unsigned long import_persons = 0;

namespace {

// True when the tag field `field` (GEDCOM_TAG_SIZE bytes, as every tag
// this file compares) holds `tag`: its bytes and its end compared at once.
template <size_t N>
bool equal(const char* field, const char (&tag)[N]) {
  static_assert(N <= GEDCOM_TAG_SIZE);
  return std::memcmp(field, tag, N) == 0;
}

// One line of a record: the tag as the makers see it, the rest as the file has it.
struct GedcomRecordLine {
  int level;
  char tag[GEDCOM_TAG_SIZE];
  std::string_view full_tag, xref, value;
};
using Record = std::vector<GedcomRecordLine>;

// Where each record begins: the offsets of the level-0 lines of the text (as
// read_gedcom_line reads levels: a line without a number is level 0), and
// the text's end last. Lines before the first record start a record too.
std::vector<size_t> record_starts(const std::string& text) {
  std::vector<size_t> starts;
  size_t at = 0;
  const size_t size = text.size();
  while (at < size) {
    while (at < size && (text[at] == '\n' || text[at] == '\r')) ++at;
    if (at >= size) break;
    size_t p = at;
    while (p < size && text[p] == ' ') ++p;
    if (p < size && (text[p] == '-' || text[p] == '+')) ++p;
    size_t digits = p;
    while (digits < size && text[digits] == '0') ++digits;
    const bool level_zero = digits == size || text[digits] < '1' || text[digits] > '9';
    if (level_zero || starts.empty()) starts.push_back(at);
    const char* end = static_cast<const char*>(std::memchr(text.data() + at, '\n', size - at));
    const char* cr = static_cast<const char*>(std::memchr(text.data() + at, '\r', (end ? end : text.data() + size) - (text.data() + at)));
    if (cr != nullptr) end = cr;
    if (end == nullptr) break;
    at = static_cast<size_t>(end - text.data()) + 1;
  }
  starts.push_back(size);
  return starts;
}

// Reads the record of the text between two record starts.
void read_record(const std::string& text, size_t start, size_t end, Record* record) {
  record->clear();
  GedcomSource source{&text, start};
  for (;;) {
    // The line end before the next record (the LF of a CR LF) is not a line.
    while (source.position < end && (text[source.position] == '\n' || text[source.position] == '\r')) {
      ++source.position;
    }
    if (source.position >= end || read_gedcom_line(&source) == -1) break;
    GedcomRecordLine line{gedcom_line.level, {}, gedcom_text.tag, gedcom_text.xref, gedcom_text.value};
    std::memcpy(line.tag, gedcom_line.tag, sizeof line.tag);
    record->push_back(line);
  }
}

// The level-0 line of the record at `start` alone (its tag and id).
GedcomRecordLine first_line(const std::string& text, size_t start) {
  GedcomSource source{&text, start};
  read_gedcom_line(&source);
  GedcomRecordLine line{gedcom_line.level, {}, gedcom_text.tag, gedcom_text.xref, gedcom_text.value};
  std::memcpy(line.tag, gedcom_line.tag, sizeof line.tag);
  return line;
}

// The end of the lines under record line i.
size_t subtree_end(const Record& r, size_t i) {
  size_t k = i + 1;
  while (k < r.size() && r[k].level > r[i].level) ++k;
  return k;
}

bool is_blank_text(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Text that was not decoded may hold "|" and control characters, which a
// block line cannot: they are kept as "\{hex}".
std::string safe_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '|' || static_cast<unsigned char>(c) < ' ') {
      append_tree_text(static_cast<unsigned char>(c), &out);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Record ids of the tree's block and the tree's form of pointers.
class Resolver {
 public:
  void clear() {
    ids_.clear();
    used_.clear();
    unnamed_ = 0;
  }
  // Gives the record `id` of the file its id in the tree's block: never I or
  // F with digits only, never beginning with "#", and unique.
  // The persons and families of the file are known by then: a pointer to
  // this record is told from one to a person or family at once.
  void add(std::string_view file_id) {
    std::string id = safe_text(file_id);
    if (ids_.count(id) != 0) return;
    std::string kept = id;
    while (kept.empty() || kept[0] == '#' || looks_like_export_id(kept) || used_.count(kept) != 0) {
      kept = "R" + kept;
    }
    used_.insert(kept);
    const std::string pointer = "@" + std::string(file_id) + "@";
    unsigned husband, wife;
    const bool shadowed = find_person_by_identifier(pointer.c_str()) != 0 ||
                          find_family_partners(family_key(pointer), &husband, &wife);
    ids_.emplace(id, Entry{kept, std::string(file_id), shadowed});
  }
  // An id for a record that the file gives none (GEDCOM gives every record
  // but the header and the trailer one): unused by the file's records, so
  // that an export writes it and an import of that export keeps it.
  const std::string& name_unnamed() {
    std::string kept;
    do {
      kept = "R" + std::to_string(++unnamed_);
    } while (used_.count(kept) != 0 || ids_.count(kept) != 0);
    used_.insert(kept);
    const auto added = ids_.emplace(kept, Entry{kept, kept, false}).first;
    return added->second.kept;
  }
  std::string record_id(std::string_view file_id) const {
    auto found = ids_.find(safe_text(file_id));
    return found == ids_.end() ? safe_text(file_id) : found->second.kept;
  }
  // A value as a kept line holds it: a pointer in the tree's form (to a
  // person, else a family, else a record of the tree's block).
  std::string value(std::string_view value) const {
    if (!is_pointer_value(value)) return safe_text(value);
    std::string_view id = value.substr(1, value.size() - 2);
    auto found = ids_.find(safe_text(id));
    // Most pointers name a source or a note: one look-up.
    if (found != ids_.end() && !found->second.shadowed && found->second.file_id == id) {
      return "@" + found->second.kept + "@";
    }
    std::string text(value);
    if (unsigned person = find_person_by_identifier(text.c_str())) return "@#I" + std::to_string(person) + "@";
    unsigned husband, wife;
    if (find_family_partners(family_key(value), &husband, &wife)) {
      return "@#F" + std::to_string(husband) + "," + std::to_string(wife) + "@";
    }
    if (found != ids_.end()) return "@" + found->second.kept + "@";
    return "@#X" + safe_text(id) + "@";
  }

 private:
  struct Entry {
    std::string kept;     // the record's id in the tree's block
    std::string file_id;  // as the file has it
    bool shadowed;        // a person or family has the same id
  };
  static bool looks_like_export_id(const std::string& id) {
    return id.size() >= 2 && (id[0] == 'I' || id[0] == 'F' || id[0] == 'i' || id[0] == 'f') &&
           std::all_of(id.begin() + 1, id.end(), [](char c) { return c >= '0' && c <= '9'; });
  }
  std::unordered_map<std::string, Entry> ids_;  // file id (safe text) -> its record
  unsigned unnamed_ = 0;                         // ids given to records without one
  std::unordered_set<std::string> used_;
};

// How a kept text holds GEDCOM's "@": doubled, as a file writes it (the
// value of a kept GEDCOM line, so that no text reads as a pointer), single
// (an original or a note: the text as it is meant), or as it stands (a
// date, whose "@#DJULIAN@" is no text).
enum class AtSigns { kDoubled, kSingle, kAsWritten };

// A text of the file in the form the export writes it back, so that our
// import of our export keeps the same: without blanks at its end (a GEDCOM
// line ends in none), a control character a blank and "|" kept aside (as
// the decoding makes them), "@" as `at` says.
std::string kept_text(std::string_view text, AtSigns at) {
  std::string out;
  out.reserve(text.size() + 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) < ' ' || c == 127) {
      out.push_back(' ');
    } else if (c == '|') {
      append_tree_text('|', &out);
    } else if (c == '@' && at != AtSigns::kAsWritten) {
      if (i + 1 < text.size() && text[i + 1] == '@') ++i;
      out.append(at == AtSigns::kDoubled ? "@@" : "@");
    } else {
      out.push_back(c);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

bool is_digits(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The level of the line an anchor names: its tags below the record (INDI
// 0, NAME 1, BIRT PLAC 2, FAMS s 1, FAM s 0, FAM s MARR DATE 2, HEAD 0,
// TOP -1).
int anchor_depth(std::string_view anchor) {
  if (anchor == "TOP") return -1;
  if (anchor == "INDI" || anchor == "HEAD") return 0;
  int tags = 0;
  for (size_t at = 0; at <= anchor.size();) {
    size_t end = anchor.find(' ', at);
    if (end == std::string_view::npos) end = anchor.size();
    if (!is_digits(anchor.substr(at, end - at))) ++tags;
    at = end + 1;
  }
  return anchor.rfind("FAM ", 0) == 0 ? tags - 1 : tags;
}

// Where a group or an original stands in its block: the person's own lines
// first (in the order of the record the export writes), then the block's
// own anchor (the record's further lines and notes, in file order), then
// the families the person keeps, by spouse, each in the order of its
// record; the header after the tree's records.
struct AnchorKey {
  int section;      // 0 before the block's own lines, 1 after them
  unsigned spouse;  // FAM s: s
  int rank;         // the line's place in its record
  unsigned number;  // FAMS s: s; FAM s CHIL c: c
  bool operator<(const AnchorKey& o) const {
    if (section != o.section) return section < o.section;
    if (spouse != o.spouse) return spouse < o.spouse;
    if (rank != o.rank) return rank < o.rank;
    return number < o.number;
  }
};

AnchorKey anchor_key(std::string_view path) {
  static const char* const kPersonLines[] = {"NAME", "TITL", "SEX",  "BIRT", "BIRT DATE", "BIRT PLAC", "DEAT",
                                             "DEAT DATE", "DEAT PLAC", "ALIA", "ADDR", "PHON", "INFO", "MISC",
                                             "BIO", "FATH", "MOTH", "MARR", "FAMI", "PARE", "SIBL", "FAMC", "FAMS"};
  static const char* const kFamilyLines[] = {"", "HUSB", "WIFE", "MARR", "MARR DATE", "MARR PLAC", "CHIL"};
  // The words, with the numbers taken out.
  std::string tags;
  unsigned numbers[2] = {0, 0};
  int count = 0;
  for (size_t at = 0; at <= path.size();) {
    size_t end = path.find(' ', at);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view word = path.substr(at, end - at);
    if (is_digits(word)) {
      if (count < 2) numbers[count] = person_number_in_range(std::string(word).c_str());
      ++count;
    } else {
      if (!tags.empty()) tags += ' ';
      tags += word;
    }
    at = end + 1;
  }
  if (tags == "HEAD") return {1, 0, 0, 0};
  if (tags.rfind("FAM", 0) == 0 && (tags.size() == 3 || tags[3] == ' ') && count >= 1) {
    const std::string rest = tags.size() > 4 ? tags.substr(4) : "";
    for (int rank = 0; rank < static_cast<int>(std::size(kFamilyLines)); ++rank) {
      if (rest == kFamilyLines[rank]) return {1, numbers[0], rank, numbers[1]};
    }
    return {1, numbers[0], 99, 0};
  }
  for (int rank = 0; rank < static_cast<int>(std::size(kPersonLines)); ++rank) {
    if (tags == kPersonLines[rank]) return {0, 0, rank, numbers[0]};
  }
  return {0, 0, 99, 0};
}

// The block of one person (or the tree's block, or the families a person
// keeps) as it is collected: originals, the groups of other anchors than
// the block's own, and the block's own lines (kept lines and notes in file
// order). It is written in one order whatever the order of the file, so
// that the same content always gives the same block.
class BlockBuilder {
 public:
  BlockBuilder(const Resolver& resolver, const char* own_anchor) : resolver_(resolver), own_(own_anchor) {}

  // Keeps record lines [from, to) under `where` as the export writes them
  // back (keep_line).
  void keep(const std::string& where, const Record& r, size_t from, size_t to) {
    std::vector<std::string>& out = lines_of(where);
    const size_t before = out.size();
    const int level = anchor_depth(where) + 1;
    const bool person = where == "INDI";
    for (size_t k = from; k < to;) {
      const size_t end = std::min(subtree_end(r, k), to);
      keep_line(r, k, end, level, person, &out);
      k = end;
    }
    if (where == own_ && out.size() > before) {
      own_kept_ = true;
      note_open_ = false;
    }
  }
  // Names the family anchor `where`, lines or not: it exists.
  void name(const std::string& where) { group(where).named = true; }
  void original(const std::string& path, std::string_view value) {
    KeptLine line;
    line.kind = KeptKind::kOriginal;
    line.path = path;
    line.value = std::string(value);
    originals_.push_back({path, {}});
    format_kept_line(line, &originals_.back().second);
  }
  // A note (tree text, one line each, "@" single); a note of empty lines says
  // nothing and is left out.
  void note(const std::vector<std::string>& note_lines) {
    if (std::all_of(note_lines.begin(), note_lines.end(), [](const std::string& l) { return l.empty(); })) return;
    if (note_open_) own_lines_.push_back("_");
    for (const std::string& text : note_lines) {
      const std::string plain = has_escapes(text) ? plain_text(text) : text;
      if (plain != text) {
        KeptLine line;
        line.kind = KeptKind::kNoteOriginal;
        line.value = text;
        format_kept_line(line, &own_lines_);
      }
      own_lines_.push_back(plain);
    }
    note_open_ = true;
  }
  // Takes the groups and originals of `other` (the families a person keeps).
  void add(BlockBuilder&& other) {
    for (auto& o : other.originals_) originals_.push_back(std::move(o));
    for (Group& g : other.groups_) {
      Group& mine = group(g.anchor);
      mine.named = mine.named || g.named;
      mine.lines.insert(mine.lines.end(), g.lines.begin(), g.lines.end());
    }
  }
  bool empty() const { return originals_.empty() && groups_.empty() && own_lines_.empty(); }

  // The block's text (each line ended by "\n"): the originals, then the
  // groups before the block's own lines, those, and the groups after them,
  // each in its order.
  std::string text() const {
    std::string out;
    auto put = [&out](const std::vector<std::string>& lines) {
      for (const std::string& line : lines) {
        out += line;
        out += '\n';
      }
    };
    std::vector<size_t> order(originals_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (order.size() > 1) {
      std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return anchor_key(originals_[a].first) < anchor_key(originals_[b].first);
      });
    }
    for (size_t i : order) put(originals_[i].second);
    order.resize(groups_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<AnchorKey> keys;
    keys.reserve(groups_.size());
    for (const Group& g : groups_) keys.push_back(anchor_key(g.anchor));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    const std::string* anchor = &own_;  // the anchor the lines stand under
    auto put_group = [&](const Group& g) {
      if (g.lines.empty() && !g.named) return;
      out += "_@";
      out += g.anchor;
      out += '\n';
      anchor = &g.anchor;
      put(g.lines);
    };
    size_t next = 0;
    for (; next < order.size() && keys[order[next]].section == 0; ++next) put_group(groups_[order[next]]);
    if (!own_lines_.empty()) {
      if (own_kept_ && *anchor != own_) {
        out += "_@";
        out += own_;
        out += '\n';
      }
      put(own_lines_);
    }
    for (; next < order.size(); ++next) put_group(groups_[order[next]]);
    return out;
  }

 private:
  struct Group {
    std::string anchor;
    std::vector<std::string> lines;
    bool named = false;
  };
  Group& group(const std::string& anchor) {
    for (Group& g : groups_) {
      if (g.anchor == anchor) return g;
    }
    groups_.push_back({anchor, {}, false});
    return groups_.back();
  }
  std::vector<std::string>& lines_of(const std::string& where) {
    return where == own_ ? own_lines_ : group(where).lines;
  }

  // Appends line k (whose lines end at `end`) at `level` with the lines under
  // it, as the export writes them back: its CONC lines joined to the text
  // they go on, its CONT lines right after it, the lines under them at
  // their depth, the tag as it may be written ("_COMM" for COMM), a further
  // NAME of a person with its slashes as written (`person`: k is a line of
  // the person's record, not of a family's). A line
  // that says nothing (no text, no line kept under it, neither an event nor
  // an extension, nor a record) and a pointer to nothing are left out with
  // what is under them. Returns false when the line was left out.
  bool keep_line(const Record& r, size_t k, size_t end, int level, bool person, std::vector<std::string>* out) const {
    const GedcomRecordLine& line = r[k];
    KeptLine kept;
    kept.kind = KeptKind::kGedcom;
    kept.level = level;
    kept.tag = kept_tag(line.full_tag);
    if (level == 0 && !line.xref.empty()) kept.id = resolver_.record_id(line.xref);
    const size_t first_out = out->size();
    if (k + 1 == end) {  // a line alone: most are
      if (!kept_value(line.value, &kept)) return false;
      if (person && level == 1 && kept.tag == "NAME") kept.value = standard_personal_name(kept.value);
      if (kept.value.empty() && says_nothing(kept)) return false;
      format_kept_line(kept, out);
      ++import_kept_lines;
      return true;
    }
    // Its text: the value, CONC lines joined, CONT lines further lines.
    std::string text(line.value);
    std::vector<std::string> more;  // the CONT lines' text
    std::vector<size_t> under;      // the other lines under it
    for (size_t c = k + 1; c < end; c = std::min(subtree_end(r, c), end)) {
      const std::string_view tag = r[c].full_tag;
      if (tag == "CONC" || tag == "_CONC") {
        (more.empty() ? text : more.back()) += r[c].value;
      } else if (tag == "CONT" || tag == "_CONT") {
        more.emplace_back(r[c].value);
      } else {
        under.push_back(c);
      }
    }
    if (more.empty() && text.size() == line.value.size()) {
      if (!kept_value(text, &kept)) return false;
    } else {
      kept.value = kept_text(text, kept.tag == "DATE" ? AtSigns::kAsWritten : AtSigns::kDoubled);
    }
    if (person && level == 1 && kept.tag == "NAME") kept.value = standard_personal_name(kept.value);
    format_kept_line(kept, out);
    size_t lines = 1;
    for (const std::string& piece : more) {
      KeptLine cont;
      cont.kind = KeptKind::kGedcom;
      cont.level = level + 1;
      cont.tag = "CONT";
      cont.value = kept_text(piece, AtSigns::kDoubled);
      format_kept_line(cont, out);
      ++lines;
    }
    bool any_under = false;
    for (size_t c : under) {
      if (keep_line(r, c, std::min(subtree_end(r, c), end), level + 1, person, out)) any_under = true;
    }
    if (!any_under && more.empty() && kept.value.empty() && says_nothing(kept)) {
      out->resize(first_out);
      return false;
    }
    import_kept_lines += lines;
    return true;
  }
  // The value of a kept line: a pointer in the tree's form, or text; false
  // for a pointer to nothing.
  bool kept_value(std::string_view value, KeptLine* kept) const {
    if (is_pointer_value(value)) {
      kept->value = resolver_.value(value);
      return kept->value.rfind("@#X", 0) != 0;
    }
    kept->value = kept_text(value, kept->tag == "DATE" ? AtSigns::kAsWritten : AtSigns::kDoubled);
    return true;
  }
  static bool says_nothing(const KeptLine& line) {
    return !(line.level == 0 && !line.id.empty()) && !is_extension_gedcom_tag(line.tag) &&
           !is_gedcom_event_tag(line.tag);
  }
  static std::string kept_tag(std::string_view tag) {
    if (tag == "_CONT") return "CONT";
    if (tag == "_CONC") return "CONC";
    return written_gedcom_tag(tag);
  }

  const Resolver& resolver_;
  std::string own_;
  std::vector<std::pair<std::string, std::vector<std::string>>> originals_;  // path, block lines
  std::vector<Group> groups_;
  std::vector<std::string> own_lines_;
  bool own_kept_ = false;   // a kept line among the block's own lines
  bool note_open_ = false;  // the block's own lines end with a note
};

// Everything the maker collects before it writes.
struct Collected {
  Resolver resolver;
  std::unordered_set<std::string> famc;                  // "child|@family@" of the persons' FAMC lines
  std::unordered_map<unsigned, BlockBuilder> families;  // the families' lines, by their keeper
  std::unordered_map<size_t, std::string> unnamed;       // record start -> id given, for records without
  std::string tree_block;
};

const ImportedLinks& links_of(unsigned person) {
  static const ImportedLinks kNone;
  return person < imported_links.size() ? imported_links[person] : kNone;
}

bool has_spouse(unsigned person, unsigned spouse) {
  const ImportedLinks& links = links_of(person);
  return std::find(std::begin(links.spouses), std::end(links.spouses), spouse) != std::end(links.spouses);
}

// A couple that a marriage slot of either partner links.
bool couple_held(unsigned husband, unsigned wife) {
  return husband != 0 && wife != 0 && (has_spouse(husband, wife) || has_spouse(wife, husband));
}

bool has_date_or_place(const Record& r, size_t i) {
  for (size_t k = i + 1; k < subtree_end(r, i); ++k) {
    if (r[k].level == r[i].level + 1 && (equal(r[k].tag, "DATE") || equal(r[k].tag, "PLAC"))) return true;
  }
  return false;
}

// The originals of an event the tree holds (its first DATE and PLAC at the
// level below it) and its other lines under `path`. "Y" (the event took
// place) needs none: an event written from the tree says as much.
void keep_event(BlockBuilder& b, const std::string& path, const Record& r, size_t i) {
  const std::string value = kept_text(r[i].value, AtSigns::kSingle);
  if (!value.empty() && value != "Y") b.original(path, value);
  const size_t end = subtree_end(r, i);
  bool dated = false, placed = false;
  for (size_t k = i + 1; k < end;) {
    const size_t k_end = subtree_end(r, k);
    const bool below = r[k].level == r[i].level + 1;
    char field[GEDCOM_VALUE_SIZE];
    if (below && equal(r[k].tag, "DATE") && !dated) {
      dated = true;
      // The field as date_field makes it, from the value the reader gives.
      const std::string original = kept_text(r[k].value, AtSigns::kSingle);
      field_value_of(original, field);
      char converted[GEDCOM_VALUE_SIZE];
      std::memcpy(converted, field, sizeof converted);
      convert_gedcom_date_text(converted);
      char date[DATE_SIZE];
      squeeze_copy(date, converted, DATE_SIZE);
      if (has_escapes(original) || std::strcmp(date, field) != 0) b.original(path + " DATE", original);
      if (k + 1 < k_end) b.keep(path + " DATE", r, k + 1, k_end);
    } else if (below && equal(r[k].tag, "PLAC") && !placed) {
      placed = true;
      const std::string original = kept_text(r[k].value, AtSigns::kSingle);
      field_value_of(original, field);
      char place[PLACE_SIZE];
      squeeze_copy(place, field, PLACE_SIZE);
      if (has_escapes(original) || std::strcmp(place, field) != 0) b.original(path + " PLAC", original);
      if (k + 1 < k_end) b.keep(path + " PLAC", r, k + 1, k_end);
    } else {
      b.keep(path, r, k, k_end);
    }
    k = k_end;
  }
}

// Lines under a line the tree holds: those `taken` stays out (with what is
// under them), the others are kept under `path`.
template <class Taken>
void keep_sub_lines(BlockBuilder& b, const std::string& path, const Record& r, size_t i, Taken taken) {
  const size_t end = subtree_end(r, i);
  for (size_t k = i + 1; k < end;) {
    const size_t k_end = subtree_end(r, k);
    if (!(r[k].level == r[i].level + 1 && taken(r[k]))) b.keep(path, r, k, k_end);
    k = k_end;
  }
}

// A NOTE that goes into the block as note text: text only, with CONT and
// CONC lines (also the _CONT and _CONC of a tag that takes none). Fills
// `lines` with its lines (CONC joined, "@@" as "@", as kept_text makes
// them).
bool plain_note(const Record& r, size_t i, std::vector<std::string>* lines) {
  if (is_pointer_value(r[i].value)) return false;
  std::vector<std::string> raw(1, std::string(r[i].value));
  const size_t end = subtree_end(r, i);
  for (size_t k = i + 1; k < end; ++k) {
    if (r[k].level != r[i].level + 1) return false;
    if (r[k].full_tag == "CONT" || r[k].full_tag == "_CONT") {
      raw.emplace_back(r[k].value);
    } else if (r[k].full_tag == "CONC" || r[k].full_tag == "_CONC") {
      raw.back() += r[k].value;
    } else {
      return false;
    }
  }
  lines->clear();
  for (const std::string& text : raw) {
    lines->push_back(kept_text(text, AtSigns::kSingle));
    if (!lines->back().empty() && lines->back()[0] == '_') return false;  // it would read as a kept line
  }
  return true;
}

// True when NAME line i (its lines end at `end`) is exactly what the export
// writes for the tree name `name` (add_name): our own export's, or one of
// that form; keeping nothing of it loses nothing.
bool written_by_export(const Record& r, size_t i, size_t end, const char* name) {
  const GedcomName form = gedcom_name(name);
  if (r[i].value != form.value) return false;
  if (form.suffix.empty()) return end == i + 1;
  return end == i + 2 && r[i + 1].level == r[i].level + 1 && r[i + 1].full_tag == "NSFX" &&
         r[i + 1].value == form.suffix;
}

// The block of person `person` from its INDI record.
void keep_person(BlockBuilder& b, const Record& r, unsigned person) {
  // The lines the other makers take: the first of several.
  size_t name_at = 0, title_at = 0;
  for (size_t i = 1; i < r.size(); ++i) {
    if (r[i].level != 1) continue;
    if (name_at == 0 && equal(r[i].tag, "NAME")) name_at = i;
    if (title_at == 0 && equal(r[i].tag, "TITL")) title_at = i;
  }
  char name[NAME_SIZE] = "";
  name_list_name(name_at != 0 ? r[name_at].value : std::string_view(), "", name);
  const bool title_taken = title_at != 0 && title_follows(name);
  int births = 0, deaths = 0, addresses = 0, phones = 0, infos = 0;
  bool aliased = false;
  const ImportedLinks& links = links_of(person);

  for (size_t i = 1; i < r.size();) {
    const size_t end = subtree_end(r, i);
    const GedcomRecordLine& line = r[i];
    const char* tag = line.tag;
    if (line.level != 1) {  // a line without a level-1 line above it
      b.keep("INDI", r, i, end);
      i = end;
      continue;
    }
    auto all = [](const GedcomRecordLine&) { return false; };
    if (equal(tag, "NAME") && i == name_at) {
      // The NAME and its lines as the export writes them for the name the
      // import makes need nothing; any other is kept whole beside it.
      char made[NAME_SIZE];
      name_list_name(line.value, title_taken ? r[title_at].value : std::string_view(), made);
      if (title_taken || !written_by_export(r, i, end, made)) {
        // Its slashes as the export writes them (one pair at most).
        const std::string value = standard_personal_name(kept_text(line.value, AtSigns::kSingle));
        if (!value.empty() || end > i + 1 || title_taken) b.original("NAME", value);
        if (title_taken) b.original("TITL", kept_text(r[title_at].value, AtSigns::kSingle));
        keep_sub_lines(b, "NAME", r, i, all);
      }
    } else if (equal(tag, "TITL") && i == title_at && title_taken) {
      keep_sub_lines(b, "TITL", r, i, all);
    } else if ((equal(tag, "BIRT") && ++births == 1) || (equal(tag, "DEAT") && ++deaths == 1)) {
      // An event that gives the fields nothing is kept whole.
      if (has_date_or_place(r, i)) {
        keep_event(b, tag, r, i);
      } else {
        b.keep("INDI", r, i, end);
      }
    } else if (equal(tag, "FAMS") || equal(tag, "FAMC")) {
      unsigned husband = 0, wife = 0;
      const bool known = find_family_partners(family_key(line.value), &husband, &wife);
      if (equal(tag, "FAMS") && known && (husband == person || wife == person)) {
        keep_sub_lines(b, "FAMS " + std::to_string(husband == person ? wife : husband), r, i, all);
      } else if (equal(tag, "FAMC") && known && (husband == 0 || links.father == husband) &&
                 (wife == 0 || links.mother == wife)) {
        keep_sub_lines(b, "FAMC", r, i, all);
      } else {
        b.keep("INDI", r, i, end);  // a further family (adoption), or one the file lacks
      }
    } else if ((equal(tag, "FATH") || equal(tag, "MOTH")) && !is_blank_text(line.value) &&
               find_person_by_identifier(std::string(line.value).c_str()) != 0) {
      keep_sub_lines(b, tag, r, i, all);
    } else if (equal(tag, "MARR")) {  // a marriage of the person's own, in our older form
      keep_sub_lines(b, "MARR", r, i, [](const GedcomRecordLine& l) {
        return equal(l.tag, "SPOU") || equal(l.tag, "DATE") || equal(l.tag, "PLAC");
      });
    } else if (equal(tag, "ADDR") && ++addresses == 1) {
      int continued = 0;
      keep_sub_lines(b, "ADDR", r, i, [&continued](const GedcomRecordLine& l) {
        return equal(l.tag, "ADDR") && ++continued <= 2;  // city and zip
      });
    } else if (equal(tag, "ALIA") && !aliased && !is_pointer_value(line.value)) {
      aliased = true;
      keep_sub_lines(b, "ALIA", r, i, all);
    } else if ((equal(tag, "PHON") && ++phones <= 2) || (equal(tag, "INFO") && ++infos == 1) ||
               equal(tag, "SEX") || equal(tag, "MISC")) {
      keep_sub_lines(b, tag, r, i, all);
    } else if (equal(tag, "BIO")) {
      keep_sub_lines(b, "BIO", r, i, [](const GedcomRecordLine& l) {
        return equal(l.tag, "BIO") || l.full_tag == "CONC";
      });
    } else if (equal(tag, "FAMI") || equal(tag, "PARE")) {
      keep_sub_lines(b, tag, r, i, [](const GedcomRecordLine& l) { return equal(l.tag, "RFN"); });
    } else if (equal(tag, "SIBL")) {
      keep_sub_lines(b, tag, r, i, [](const GedcomRecordLine& l) { return equal(l.tag, "OLD"); });
    } else if (std::vector<std::string> note; equal(tag, "NOTE") && plain_note(r, i, &note)) {
      b.note(note);
      import_kept_lines += end - i;
    } else {
      b.keep("INDI", r, i, end);
    }
    i = end;
  }
}

// The lines of a FAM record that names a partner, for the block of its
// keeper (the husband, else the wife): `keeper` and `spouse` set.
void keep_family(const Collected& c, const Record& r, unsigned husband, unsigned wife, BlockBuilder& b) {
  const unsigned keeper = husband != 0 ? husband : wife;
  const unsigned spouse = keeper == husband ? wife : husband;
  const std::string family = "FAM " + std::to_string(spouse);
  const bool held = couple_held(husband, wife);
  const std::string key = family_key("@" + std::string(r[0].xref) + "@");
  // A family that neither a marriage slot nor a child's parents hold is
  // named, lines or not: it exists.
  bool represented = held;
  for (size_t i = 1; i < r.size() && !represented; ++i) {
    if (r[i].level != 1 || !equal(r[i].tag, "CHIL")) continue;
    const unsigned child = find_person_by_identifier(std::string(r[i].value).c_str());
    const ImportedLinks& links = links_of(child);
    represented = child != 0 && (husband == 0 || links.father == husband) && (wife == 0 || links.mother == wife);
  }
  if (!represented) b.name(family);
  int marriages = 0;
  auto all = [](const GedcomRecordLine&) { return false; };
  for (size_t i = 1; i < r.size();) {
    const size_t end = subtree_end(r, i);
    const GedcomRecordLine& line = r[i];
    if (line.level != 1) {
      b.keep(family, r, i, end);
    } else if (equal(line.tag, "HUSB") || equal(line.tag, "WIFE")) {
      keep_sub_lines(b, family + " " + line.tag, r, i, [](const GedcomRecordLine& l) {
        return equal(l.tag, "RFN") || equal(l.tag, "OTHE");
      });
    } else if (equal(line.tag, "CHIL")) {
      const unsigned child = find_person_by_identifier(std::string(line.value).c_str());
      const ImportedLinks& links = links_of(child);
      const bool linked = child != 0 && (husband == 0 || links.father == husband) && (wife == 0 || links.mother == wife);
      if (linked || (child != 0 && c.famc.count(std::to_string(child) + "|" + key) != 0)) {
        keep_sub_lines(b, family + " CHIL " + std::to_string(child), r, i, all);
      } else {
        b.keep(family, r, i, end);
      }
    } else if (equal(line.tag, "MARR") && ++marriages == 1 && held) {
      keep_event(b, family + " MARR", r, i);
    } else {
      b.keep(family, r, i, end);
    }
    i = end;
  }
}

// The header's own lines: what the export writes anew is left out.
void keep_header(BlockBuilder& b, const Record& r) {
  static const char* const kWrittenAnew[] = {"SOUR", "DEST", "DATE", "FILE", "CHAR", "GEDC"};
  for (size_t i = 1; i < r.size();) {
    const size_t end = subtree_end(r, i);
    int item;
    bool anew = r[i].level == 1 && equal(r[i].tag, "MISC") && misc_label(std::string(r[i].value).c_str(), &item);
    for (const char* tag : kWrittenAnew) anew = anew || (r[i].level == 1 && r[i].full_tag == tag);
    if (!anew) b.keep("HEAD", r, i, end);
    i = end;
  }
}

bool is_person(const Record& r) { return equal(r[0].tag, "INDI"); }

bool family_with_partners(const Record& r, unsigned* husband, unsigned* wife) {
  if (!equal(r[0].tag, "FAM")) return false;
  return find_family_partners(family_key("@" + std::string(r[0].xref) + "@"), husband, wife) &&
         *husband != *wife;
}

// The records of the tree's block: all but the header, persons, families
// with partners, the trailer (and the FAMI records of our older form).
bool in_tree_block(const Record& r) {
  unsigned husband, wife;
  return !is_person(r) && !family_with_partners(r, &husband, &wife) && !equal(r[0].tag, "HEAD") &&
         !equal(r[0].tag, "TRLR") && !equal(r[0].tag, "FAMI");
}

void write_block(DosFile* out, unsigned number, const std::string& text) {
  if (text.empty()) return;
  std::string block = "\n|" + std::to_string(number) + "\n";
  block += text;
  block += "|\n";
  dos_write(out, block.data(), block.size());
}

}  // namespace

int make_references(const std::string& text, const char* file_name, DosFile* out) {
  console_printf("\n\tMaking '%s'\n", file_name);
  import_kept_lines = 0;
  import_families = 0;
  import_persons = 0;
  Collected c;
  Record r;
  const std::vector<size_t> starts = record_starts(text);
  // The records of the tree's block and the persons' FAMC links, from the
  // records' first lines and, in a person's record, its FAMC lines.
  unsigned ordinal = 0;
  std::vector<size_t> unnamed;  // records of the tree's block without an id
  for (size_t k = 0; k + 1 < starts.size(); ++k) {
    const GedcomRecordLine first = first_line(text, starts[k]);
    if (first.level != 0) continue;  // lines before the first record
    if (equal(first.tag, "FAM")) ++import_families;
    if (equal(first.tag, "INDI")) {
      ++import_persons;
      const unsigned person = import_person_number(++ordinal);
      // Only the lines that hold "FAMC" are read.
      const std::string_view body(text.data() + starts[k], starts[k + 1] - starts[k]);
      for (size_t at = body.find("FAMC"); at != std::string_view::npos; at = body.find("FAMC", at + 4)) {
        const size_t line_start = body.find_last_of("\r\n", at);
        const GedcomRecordLine line = first_line(text, starts[k] + (line_start == std::string_view::npos ? 0 : line_start + 1));
        if (line.level == 1 && equal(line.tag, "FAMC")) {
          c.famc.insert(std::to_string(person) + "|" + family_key(line.value));
        }
      }
    } else if (!first.xref.empty() && !equal(first.tag, "HEAD") && !equal(first.tag, "TRLR") &&
               !equal(first.tag, "FAMI")) {
      unsigned husband, wife;
      read_record(text, starts[k], starts[k + 1], &r);
      if (!family_with_partners(r, &husband, &wife)) c.resolver.add(r[0].xref);
    } else if (first.xref.empty() && !equal(first.tag, "HEAD") && !equal(first.tag, "TRLR")) {
      read_record(text, starts[k], starts[k + 1], &r);
      if (in_tree_block(r)) unnamed.push_back(starts[k]);
    }
  }
  // Ids for them once every id of the file is known.
  for (size_t start : unnamed) c.unnamed.emplace(start, c.resolver.name_unnamed());
  // The tree's block and the families' lines.
  {
    BlockBuilder tree(c.resolver, "TOP");
    Record header;
    for (size_t k = 0; k + 1 < starts.size(); ++k) {
      const GedcomRecordLine first = first_line(text, starts[k]);
      if (equal(first.tag, "INDI") && first.level == 0) continue;
      read_record(text, starts[k], starts[k + 1], &r);
      unsigned husband, wife;
      if (r[0].level != 0) {
        tree.keep("TOP", r, 0, r.size());
      } else if (equal(r[0].tag, "HEAD")) {
        header = r;
      } else if (family_with_partners(r, &husband, &wife)) {
        const unsigned keeper = husband != 0 ? husband : wife;
        auto found = c.families.try_emplace(keeper, c.resolver, "").first;
        keep_family(c, r, husband, wife, found->second);
      } else if (in_tree_block(r)) {
        if (auto id = c.unnamed.find(starts[k]); id != c.unnamed.end()) r[0].xref = id->second;
        tree.keep("TOP", r, 0, r.size());
      }
    }
    if (!header.empty()) keep_header(tree, header);
    c.tree_block = tree.text();
  }
  write_block(out, 0, c.tree_block);
  // The persons.
  unsigned person = 0;
  char shown[NAME_SIZE] = "";
  bool open = false;
  for (size_t k = 0; k + 1 < starts.size(); ++k) {
    const GedcomRecordLine first = first_line(text, starts[k]);
    if (first.level != 0 || !equal(first.tag, "INDI")) continue;
    read_record(text, starts[k], starts[k + 1], &r);
    if (open) show_person_progress(person, shown, false);
    if (!next_person(&person)) return -1;
    shown[0] = '\0';
    for (const GedcomRecordLine& line : r) {
      if (line.level == 1 && equal(line.tag, "NAME")) {
        char value[GEDCOM_VALUE_SIZE];
        field_value_of(line.value, value);
        shown_name(shown, value);
        break;
      }
    }
    BlockBuilder b(c.resolver, "INDI");
    keep_person(b, r, person);
    auto family = c.families.find(person);
    if (family != c.families.end()) b.add(std::move(family->second));
    open = !b.empty();
    if (open) write_block(out, person, b.text());
  }
  if (open) show_person_progress(person, shown, true);
  if (import_cancelled) return -1;
  return dos_flush(out) == 0 ? 0 : -1;
}
