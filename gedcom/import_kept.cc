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
bool import_from_kinfolio = false;
unsigned long import_kept_lines = 0;
unsigned long import_families = 0;
unsigned long import_persons = 0;

namespace {

bool equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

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
  }
  // Gives the record `id` of the file its id in the tree's block: never I or
  // F with digits only, never beginning with "#", and unique.
  void add(std::string_view file_id) {
    std::string id = safe_text(file_id);
    if (ids_.count(id) != 0) return;
    std::string kept = id;
    while (kept.empty() || kept[0] == '#' || looks_like_export_id(kept) || used_.count(kept) != 0) {
      kept = "R" + kept;
    }
    used_.insert(kept);
    ids_.emplace(id, kept);
  }
  std::string record_id(std::string_view file_id) const {
    auto found = ids_.find(safe_text(file_id));
    return found == ids_.end() ? safe_text(file_id) : found->second;
  }
  // A value as a kept line holds it: a pointer in the tree's form.
  std::string value(std::string_view value) const {
    if (!is_pointer_value(value)) return safe_text(value);
    std::string text(value);
    std::string_view id = value.substr(1, value.size() - 2);
    if (unsigned person = find_person_by_identifier(text.c_str())) return "@#I" + std::to_string(person) + "@";
    unsigned husband, wife;
    if (find_family_partners(family_key(value), &husband, &wife)) {
      return "@#F" + std::to_string(husband) + "," + std::to_string(wife) + "@";
    }
    auto found = ids_.find(safe_text(id));
    if (found != ids_.end()) return "@" + found->second + "@";
    return "@#X" + safe_text(id) + "@";
  }

 private:
  static bool looks_like_export_id(const std::string& id) {
    return id.size() >= 2 && (id[0] == 'I' || id[0] == 'F' || id[0] == 'i' || id[0] == 'f') &&
           std::all_of(id.begin() + 1, id.end(), [](char c) { return c >= '0' && c <= '9'; });
  }
  std::unordered_map<std::string, std::string> ids_;  // file id -> kept id
  std::unordered_set<std::string> used_;
};

// The block lines of one person, one family or the tree's block.
class BlockBuilder {
 public:
  BlockBuilder(const Resolver& resolver, const char* first_anchor)
      : resolver_(resolver), anchor_(first_anchor) {}

  std::vector<std::string> lines;

  // Makes `where` the anchor of the lines that follow.
  void at(const std::string& where) {
    if (where != anchor_) {
      lines.push_back("_@" + where);
      anchor_ = where;
    }
    note_open_ = false;
  }
  // Keeps record lines [from, to) under `where`.
  void keep(const std::string& where, const Record& r, size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
      at(where);
      KeptLine line;
      line.kind = KeptKind::kGedcom;
      line.level = std::max(r[k].level, 0);
      line.tag = safe_text(r[k].full_tag);
      line.value = resolver_.value(r[k].value);
      if (line.level == 0 && !r[k].xref.empty()) line.id = resolver_.record_id(r[k].xref);
      format_kept_line(line, &lines);
      ++import_kept_lines;
    }
  }
  void original(const std::string& path, std::string_view value) {
    KeptLine line;
    line.kind = KeptKind::kOriginal;
    line.path = path;
    line.value = safe_text(value);
    format_kept_line(line, &lines);
    note_open_ = false;
  }
  // One line of a note (tree text); `first` starts a new note.
  void note_line(const std::string& text, bool first) {
    if (first && note_open_) lines.push_back("_");
    std::string plain = has_escapes(text) ? plain_text(text) : text;
    if (plain != text) {
      KeptLine line;
      line.kind = KeptKind::kNoteOriginal;
      line.value = text;
      format_kept_line(line, &lines);
    }
    lines.push_back(plain);
    note_open_ = true;
  }

 private:
  const Resolver& resolver_;
  std::string anchor_;
  bool note_open_ = false;
};

// Everything the maker collects before it writes.
struct Collected {
  Resolver resolver;
  std::unordered_set<std::string> famc;                  // "child|@family@" of the persons' FAMC lines
  std::unordered_map<unsigned, std::vector<std::string>> family_lines;  // by the family's keeper
  std::vector<std::string> tree_block;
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
  if (!is_blank_text(r[i].value) && r[i].value != "Y") b.original(path, r[i].value);
  const size_t end = subtree_end(r, i);
  bool dated = false, placed = false;
  for (size_t k = i + 1; k < end;) {
    const size_t k_end = subtree_end(r, k);
    const bool below = r[k].level == r[i].level + 1;
    char field[GEDCOM_VALUE_SIZE];
    if (below && equal(r[k].tag, "DATE") && !dated) {
      dated = true;
      // The field as date_field makes it, from the value the reader gives.
      field_value_of(r[k].value, field);
      char converted[GEDCOM_VALUE_SIZE];
      std::memcpy(converted, field, sizeof converted);
      convert_gedcom_date_text(converted);
      char date[DATE_SIZE];
      squeeze_copy(date, converted, DATE_SIZE);
      if (has_escapes(r[k].value) || std::strcmp(date, field) != 0) b.original(path + " DATE", r[k].value);
      if (k + 1 < k_end) b.keep(path + " DATE", r, k + 1, k_end);
    } else if (below && equal(r[k].tag, "PLAC") && !placed) {
      placed = true;
      field_value_of(r[k].value, field);
      char place[PLACE_SIZE];
      squeeze_copy(place, field, PLACE_SIZE);
      if (has_escapes(r[k].value) || std::strcmp(place, field) != 0) b.original(path + " PLAC", r[k].value);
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

// GEDCOM's "@@" as the "@" it stands for (note text is the user's to read).
std::string single_at_signs(std::string text) {
  for (size_t at = text.find("@@"); at != std::string::npos; at = text.find("@@", at + 1)) text.erase(at, 1);
  return text;
}

// A NOTE that goes into the block as note text: text only, with CONT and
// CONC lines. Fills `lines` with its lines (CONC joined, "@@" as "@").
bool plain_note(const Record& r, size_t i, std::vector<std::string>* lines) {
  if (is_pointer_value(r[i].value)) return false;
  lines->assign(1, safe_text(r[i].value));
  const size_t end = subtree_end(r, i);
  for (size_t k = i + 1; k < end; ++k) {
    if (r[k].level != r[i].level + 1) return false;
    if (r[k].full_tag == "CONT") {
      lines->push_back(safe_text(r[k].value));
    } else if (r[k].full_tag == "CONC") {
      lines->back() += safe_text(r[k].value);
    } else {
      return false;
    }
  }
  for (std::string& line : *lines) {
    line = single_at_signs(line);
    if (!line.empty() && line[0] == '_') return false;  // it would read as a kept line
  }
  return true;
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
      bool title_changed = false;
      if (title_taken) {
        char with_title[NAME_SIZE];
        name_list_name(line.value, r[title_at].value, with_title);
        char title[GEDCOM_VALUE_SIZE] = "";
        field_value_of(r[title_at].value, title);
        title_changed = has_escapes(r[title_at].value) || std::string(with_title) != std::string(name) + ", " + title;
      }
      if (!import_from_kinfolio && (name_needs_original(line.value, name) || end > i + 1 || title_changed)) {
        b.original("NAME", line.value);
        if (title_taken) b.original("TITL", r[title_at].value);
      }
      keep_sub_lines(b, "NAME", r, i, all);
    } else if (equal(tag, "TITL") && i == title_at && title_taken) {
      keep_sub_lines(b, "TITL", r, i, all);
    } else if ((equal(tag, "BIRT") && ++births == 1) || (equal(tag, "DEAT") && ++deaths == 1)) {
      // An event that gives the fields nothing is kept whole (in our own
      // export a bare DEAT stands for the cause of death, an item).
      if (has_date_or_place(r, i) || import_from_kinfolio) {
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
      for (size_t n = 0; n < note.size(); ++n) b.note_line(note[n], n == 0);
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
  if (!represented) b.at(family);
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

void write_block(DosFile* out, unsigned number, const std::vector<std::string>& lines,
                 const std::vector<std::string>* more) {
  if (lines.empty() && (more == nullptr || more->empty())) return;
  std::string block = "\n|" + std::to_string(number) + "\n";
  for (const std::string& line : lines) block += line + "\n";
  if (more != nullptr) {
    for (const std::string& line : *more) block += line + "\n";
  }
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
    }
  }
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
        BlockBuilder family(c.resolver, "");
        keep_family(c, r, husband, wife, family);
        std::vector<std::string>& lines = c.family_lines[husband != 0 ? husband : wife];
        lines.insert(lines.end(), family.lines.begin(), family.lines.end());
      } else if (in_tree_block(r)) {
        tree.keep("TOP", r, 0, r.size());
      }
    }
    if (!header.empty()) keep_header(tree, header);
    c.tree_block = std::move(tree.lines);
  }
  write_block(out, 0, c.tree_block, nullptr);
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
    auto family = c.family_lines.find(person);
    write_block(out, person, b.lines, family == c.family_lines.end() ? nullptr : &family->second);
    open = !b.lines.empty() || family != c.family_lines.end();
  }
  if (open) show_person_progress(person, shown, true);
  if (import_cancelled) return -1;
  return dos_flush(out) == 0 ? 0 : -1;
}
