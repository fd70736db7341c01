// The reference blocks of a person in the export (see export_references.h).
#include "gedcom/export_references.h"

#include <cctype>
#include <algorithm>
#include <cstring>

#include "gedcom/gedcom_dates.h"

namespace {

// Only the first line that starts with this prefix gives the full name; any later one is read as
// note text.
constexpr const char* kFullName = "Full name - ";

// "_2 DATE 1900" as level, tag, value; false for any other line.
bool kept_line(const std::string& line, ReferenceItem* item) {
  // The level is the digits right after the '_'. The check below allows one or two of them, since
  // i passes 3 once there are three. Example: "_2 DATE 1900" stops at i=2 on a blank, giving level
  // 2, tag "DATE" and value "1900".
  size_t i = 1;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  if (i == 1 || i > 3 || i >= line.size() || line[i] != ' ') return false;
  item->kind = ReferenceItem::kGedcom;
  item->level = std::stoi(line.substr(1, i - 1));
  const size_t tag_start = i + 1;
  size_t tag_end = line.find(' ', tag_start);
  if (tag_end == std::string::npos) tag_end = line.size();
  item->tag = line.substr(tag_start, tag_end - tag_start);
  // A line with nothing after the tag has an empty value, and trailing blanks are cut from the
  // value.
  item->value = tag_end < line.size() ? line.substr(tag_end + 1) : "";
  while (!item->value.empty() && item->value.back() == ' ') item->value.pop_back();
  // Level 0, or two blanks after the level, which leave the tag empty, refuse the line.
  return !item->tag.empty() && item->level >= 1;
}

}  // namespace

PersonReferences read_references(const std::vector<std::string>& lines) {
  PersonReferences out;
  bool in_note = false;
  for (const std::string& line : lines) {
    // Each branch that takes a line closes the current note, so the next text line starts a new
    // note.
    if (out.full_name.empty() && line.rfind(kFullName, 0) == 0) {
      out.full_name = line.substr(std::strlen(kFullName));
      in_note = false;
      continue;
    }
    if (line == "_") {
      in_note = false;
      continue;
    }
    ReferenceItem item;
    // An empty line reads '\0' here and so becomes note text, as does a line such as "_x" that is
    // not a kept line.
    if (line[0] == '_' && kept_line(line, &item)) {
      out.items.push_back(std::move(item));
      in_note = false;
      continue;
    }
    // A line that is a pointer alone is one an earlier import kept in place
    // of a note record it dropped: a pointer to nothing.
    if (is_gedcom_pointer(line)) continue;
    // A run of text lines shares one note item, opened by the first of them.
    if (!in_note) {
      out.items.push_back(ReferenceItem{});
      in_note = true;
    }
    out.items.back().note.push_back(line);
  }
  return out;
}

void add_references(GedcomNode& person, const PersonReferences& references, bool has_sex, bool day_first) {
  struct Open {
    int level;
    GedcomNode* node;
  };
  std::vector<Open> open;
  int skip_below = -1;  // lines deeper than this level are left out
  for (const ReferenceItem& item : references.items) {
    if (item.kind == ReferenceItem::kNote) {
      std::string text;
      for (size_t i = 0; i < item.note.size(); ++i) {
        if (i > 0) text += "\n";
        text += cp437_to_utf8(item.note[i]);
      }
      // After a note, kept lines start again under the person, not under lines kept before the
      // note.
      open.clear();
      open.push_back({1, &person.add("NOTE", text)});
      skip_below = -1;
      continue;
    }
    // While a line is being left out, deeper lines are dropped with it. The first line at its
    // level or above ends the skipping.
    if (skip_below >= 0 && item.level > skip_below) continue;
    skip_below = -1;
    if ((item.level == 1 && item.tag == "SEX" && has_sex) || is_gedcom_pointer(item.value)) {
      skip_below = item.level;
      continue;
    }
    while (!open.empty() && open.back().level >= item.level) open.pop_back();
    GedcomNode& parent = open.empty() ? person : *open.back().node;
    GedcomNode& line = parent.add(item.tag, cp437_to_utf8(item.value));
    if (item.tag == "DATE") {
      const std::string value = gedcom_date_value(item.value, day_first);
      if (value != item.value) {
        line.value = cp437_to_utf8(value);
        // An empty result leaves the DATE line empty with no _PHRASE.
        if (!value.empty()) line.add("_PHRASE", cp437_to_utf8(item.value));
      }
    }
    open.push_back({item.level, &line});
  }
}

void collect_kept_tags(const std::vector<std::string>& block_lines, std::vector<std::string>* tags) {
  ReferenceItem item;
  for (const std::string& line : block_lines) {
    if (line.size() < 4 || line[0] != '_' || !kept_line(line, &item)) continue;
    // CAUS is taken at any level; other tags are taken only at level 1.
    if (item.level != 1 && item.tag != "CAUS") continue;
    if (std::find(tags->begin(), tags->end(), item.tag) == tags->end()) tags->push_back(item.tag);
  }
}
