// The lines an import kept, written back by the export (see export_kept.h).
//
// A group of kept lines hangs under its anchor by levels: a line's parent is
// the nearest line above it with a smaller level, the anchor when there is
// none. Anchors are looked up again for every group, since adding lines to
// a record moves the lines already in it.
#include "gedcom/export_kept.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gedcom/export_lines.h"
#include "gedcom/gedcom_dates.h"
#include "gedcom/kept_text.h"
#include "gedcom/kept_values.h"
#include "shared/data/records.h"

namespace {

constexpr const char* kFullName = "Full name - ";  // an older import's full name, a note line

std::string single_at_signs(std::string text) {
  for (size_t at = text.find("@@"); at != std::string::npos; at = text.find("@@", at + 1)) text.erase(at, 1);
  return text;
}

std::string family_pointer(const ExportFamily& family) { return "@F" + std::to_string(family.index) + "@"; }

// A kept value as the export writes it: a pointer made the export's, text in
// UTF-8. False when the line is to be left out (it points to nothing).
bool export_value(const std::string& value, const ExportFamilies& families, std::string* out) {
  const KeptPointer pointer = parse_kept_pointer(value);
  switch (pointer.kind) {
    case KeptPointerKind::kNone:
      // A kept value holds GEDCOM's "@@" for "@"; the writer doubles it again.
      *out = tree_text_to_utf8(single_at_signs(value));
      return true;
    case KeptPointerKind::kPerson:
      *out = "@I" + std::to_string(pointer.person) + "@";
      return true;
    case KeptPointerKind::kFamily:
      if (const ExportFamily* family = families.find(pointer.person, pointer.partner, true)) {
        *out = family_pointer(*family);
        return true;
      }
      return false;
    case KeptPointerKind::kRecord:
      *out = "@" + pointer.id + "@";
      return true;
    case KeptPointerKind::kDead:
      break;
  }
  return false;
}

GedcomNode* child(GedcomNode& node, const std::string& tag, const std::string* value = nullptr) {
  for (GedcomNode& line : node.children) {
    if (line.tag == tag && (value == nullptr || line.value == *value)) return &line;
  }
  return nullptr;
}

GedcomNode& child_or_new(GedcomNode& node, const std::string& tag) {
  if (GedcomNode* found = child(node, tag)) return *found;
  return node.add(tag);
}

// Hangs the lines of a group under `anchor` by their levels. A kept DATE goes
// out in the standard's form, with the value as kept in a _PHRASE line when
// that differs. A CHIL line naming a child the family lists already gives
// its lines to that line.
void hang(GedcomNode& anchor, const std::vector<KeptLine>& lines, const ExportFamilies& families, bool day_first) {
  std::vector<std::pair<int, GedcomNode*>> open;
  int left_out_below = -1;
  for (const KeptLine& line : lines) {
    if (left_out_below >= 0 && line.level > left_out_below) continue;
    left_out_below = -1;
    std::string value;
    if (!export_value(line.value, families, &value)) {
      left_out_below = line.level;
      continue;
    }
    while (!open.empty() && open.back().first >= line.level) open.pop_back();
    GedcomNode& parent = open.empty() ? anchor : *open.back().second;
    GedcomNode* node = nullptr;
    if (line.tag == "CHIL" && is_gedcom_pointer(value)) node = child(parent, "CHIL", &value);
    if (node == nullptr) node = &parent.add(line.tag, value);
    if (line.tag == "DATE") {
      const std::string plain = plain_text(line.value);
      const std::string standard = gedcom_date_value(plain, day_first);
      if (!standard.empty() && standard != plain) {
        node->value = utf8_from_cp437(standard);
        node->add("_PHRASE", value);
      }
    }
    open.push_back({line.level, node});
  }
}

// Replaces the DATE under `event` by the original date (the field still
// holds what the import made of it): in the standard's form, with the
// original as a _PHRASE line when that differs (our import takes the phrase
// again, so the field comes back the same).
void put_original_date(GedcomNode& event, const std::string& original) {
  const std::string plain = plain_text(original);
  std::string standard = gedcom_date_value(plain, false);
  GedcomNode date{{}, "DATE", utf8_from_cp437(standard.empty() ? plain : standard), {}};
  if (!standard.empty() && standard != plain) date.add("_PHRASE", tree_text_to_utf8(original));
  if (GedcomNode* present = child(event, "DATE")) {
    *present = date;
  } else {
    event.children.push_back(date);
  }
}

// The originals of an event the tree holds: its value, its date and place.
// An event whose fields the import left empty (a date it could not read)
// is made for its original.
void put_event_originals(GedcomNode& parent, const std::string& tag, const KeptBlock& block,
                         const std::string& path, const char* date, const char* place) {
  const std::string* value = block.original(path);
  const std::string* original_date = kept_original(block, path + " DATE", date);
  const std::string* original_place = kept_original(block, path + " PLAC", place);
  GedcomNode* event = child(parent, tag);
  if (event == nullptr && original_date == nullptr && original_place == nullptr) return;
  if (event == nullptr) event = &parent.add(tag);
  if (value != nullptr) event->value = tree_text_to_utf8(*value);
  if (original_date != nullptr) put_original_date(*event, *original_date);
  if (original_place != nullptr) {
    if (GedcomNode* plac = child(*event, "PLAC")) {
      plac->value = tree_text_to_utf8(*original_place);
    } else {
      event->add("PLAC", tree_text_to_utf8(*original_place));
    }
  }
}

// "FAM 12 MARR DATE": the spouse (12) and what follows ("MARR DATE").
bool family_anchor(const std::string& anchor, unsigned* spouse, std::string* rest) {
  if (anchor.rfind("FAM ", 0) != 0) return false;
  const size_t end = anchor.find(' ', 4);
  const std::string number = anchor.substr(4, end == std::string::npos ? std::string::npos : end - 4);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
  // A number no person can have (a damaged line) names nobody.
  *spouse = person_number_in_range(number.c_str());
  *rest = end == std::string::npos ? "" : anchor.substr(end + 1);
  return true;
}

unsigned number_of(const char* text) { return person_number_in_range(text); }

bool is_person_number(unsigned n) { return n >= 1 && n <= HIGHEST_PERSON_NUMBER; }

// A family that lists the person as a child from a kept CHIL line: its
// FAMC, unless a kept FAMC line (or the tree's parents) gave it already.
void add_child_links(GedcomNode& indi, unsigned self, const ExportFamilies& families) {
  for (int index : families.child_in(self)) {
    const std::string value = family_pointer(families.families[static_cast<size_t>(index)]);
    if (child(indi, "FAMC", &value) == nullptr) indi.add("FAMC", value);
  }
}

// A note as a NOTE line (its lines as CONT lines), each line in its original
// letters where the line is still what the import made of them.
void add_note(GedcomNode& indi, const KeptNote& note) {
  std::string text;
  bool first = true;
  for (const auto& [line, original] : note) {
    if (line.rfind(kFullName, 0) == 0) continue;  // an older import's full name
    // A pointer alone: an older import kept it for a note record it dropped.
    if (is_gedcom_pointer(line)) continue;
    if (!first) text += "\n";
    first = false;
    text += !original.empty() && plain_text(original) == line ? tree_text_to_utf8(original) : utf8_from_cp437(line);
  }
  if (!first) indi.add("NOTE", text);
}

char sex_of(const ExportGenealogy& genealogy, unsigned person) {
  const GenealogyRecord* record = genealogy.find(std::to_string(person).c_str());
  return record == nullptr ? 0 : record->sex[0];
}

// The family of `person` and `spouse` (0: the one-parent family of
// `person`), added when the export has none: the woman as wife.
int family_of(ExportFamilies* families, const ExportGenealogy& genealogy, unsigned person, unsigned spouse) {
  if (const ExportFamily* family = families->find(person, spouse, true)) {
    return static_cast<int>(family - families->families.data());
  }
  const bool wife = sex_of(genealogy, person) == 'F' || (spouse != 0 && sex_of(genealogy, spouse) == 'M');
  return wife ? families->add(spouse, person) : families->add(person, spouse);
}

}  // namespace

void ExportKept::load(const std::vector<unsigned>& persons, const ExportBlocks& references,
                      const ExportGenealogy& genealogy, ExportFamilies* families) {
  persons_.clear();
  record_ids_.clear();
  tree_ = {};
  if (const std::vector<std::string>* lines = references.find(TREE_BLOCK)) {
    tree_ = read_kept_block(*lines, "TOP");
    for (const KeptGroup& group : tree_.groups) {
      for (const std::string& id : kept_record_ids(group.lines)) record_ids_.push_back(id);
    }
  }
  for (unsigned person : persons) {
    const std::vector<std::string>* lines = references.find(std::to_string(person).c_str());
    if (lines == nullptr) continue;
    KeptBlock& block = persons_[person] = read_kept_block(*lines);
    for (const KeptGroup& group : block.groups) {
      unsigned spouse = 0;
      std::string rest;
      if (family_anchor(group.anchor, &spouse, &rest)) {
        const int family = family_of(families, genealogy, person, spouse);
        // A kept CHIL line: the family's child, with a FAMC of his own.
        for (const KeptLine& line : group.lines) {
          const KeptPointer pointer = parse_kept_pointer(line.value);
          if (rest.empty() && line.level == 1 && line.tag == "CHIL" && pointer.kind == KeptPointerKind::kPerson &&
              is_person_number(pointer.person)) {
            families->add_child(family, pointer.person);
          }
        }
      } else if (group.anchor == "INDI") {
        // A further family of which the person is a child.
        for (const KeptLine& line : group.lines) {
          const KeptPointer pointer = parse_kept_pointer(line.value);
          if (line.level != 1 || line.tag != "FAMC" || pointer.kind != KeptPointerKind::kFamily) continue;
          if (!is_person_number(pointer.person) && !is_person_number(pointer.partner)) continue;
          if (pointer.person > HIGHEST_PERSON_NUMBER || pointer.partner > HIGHEST_PERSON_NUMBER) continue;
          const int family = family_of(families, genealogy, pointer.person, pointer.partner);
          families->add_child(family, person);
        }
      }
    }
  }
}

const KeptBlock* ExportKept::person(unsigned number) const {
  auto found = persons_.find(number);
  return found == persons_.end() ? nullptr : &found->second;
}

bool ExportKept::add_name(GedcomNode& indi, unsigned self, const char* name) const {
  const KeptBlock* block = person(self);
  if (block == nullptr) return false;
  std::string value, title;
  if (kept_person_name(*block, name, &value, &title)) {
    indi.add("NAME", tree_text_to_utf8(value));
    if (!title.empty()) indi.add("TITL", tree_text_to_utf8(title));
    return true;
  }
  // An older import's full name, while the name list holds what it made of it.
  for (const KeptNote& note : block->notes) {
    for (const auto& [line, original] : note) {
      if (line.rfind(kFullName, 0) != 0) continue;
      char made[NAME_SIZE];
      name_list_name(line.substr(std::strlen(kFullName)), "", made);
      if (std::strcmp(made, name) != 0) return false;
      indi.add("NAME", utf8_from_cp437(line.substr(std::strlen(kFullName))));
      return true;
    }
  }
  return false;
}

void ExportKept::add_to_person(GedcomNode& indi, unsigned self, const GenealogyRecord& record,
                               const ExportFamilies& families, bool has_sex, bool day_first) const {
  const KeptBlock* block = person(self);
  if (block == nullptr) {
    add_child_links(indi, self, families);
    return;
  }
  put_event_originals(indi, "BIRT", *block, "BIRT", record.birth_date, record.birth_place);
  put_event_originals(indi, "DEAT", *block, "DEAT", record.death_date, record.death_place);
  // The name's parts belong to the kept name; with another name they go.
  const GedcomNode* name = child(indi, "NAME");
  const bool kept_name = name != nullptr && block->original("NAME") != nullptr &&
                         name->value == tree_text_to_utf8(*block->original("NAME"));
  // Notes and groups in the block's order, so that they come back in it.
  for (const auto& [is_note, index] : block->order) {
    if (is_note) {
      add_note(indi, block->notes[index]);
      continue;
    }
    const KeptGroup& group = block->groups[index];
    unsigned spouse;
    std::string rest;
    if (family_anchor(group.anchor, &spouse, &rest)) continue;  // in the family's record
    GedcomNode* anchor = &indi;
    const std::string& where = group.anchor;
    if (where == "NAME") {
      if (!kept_name) continue;
      anchor = child(indi, "NAME");
    } else if (where == "TITL" || where == "SEX") {
      anchor = &child_or_new(indi, where);
    } else if (where == "BIRT" || where == "DEAT") {
      anchor = &child_or_new(indi, where);
    } else if (where == "BIRT DATE" || where == "BIRT PLAC" || where == "DEAT DATE" || where == "DEAT PLAC") {
      GedcomNode* event = child(indi, where.substr(0, 4));
      anchor = event == nullptr ? nullptr : child(*event, where.substr(5));
    } else if (where == "FAMC") {
      const ExportFamily* family = families.find(number_of(record.father), number_of(record.mother), false);
      const std::string value = family == nullptr ? "" : family_pointer(*family);
      anchor = family == nullptr ? nullptr : child(indi, "FAMC", &value);
    } else if (where.rfind("FAMS ", 0) == 0) {
      const std::vector<unsigned> numbers = kept_path_numbers(where);
      const ExportFamily* family = numbers.empty() ? nullptr : families.find(self, numbers[0], true);
      const std::string value = family == nullptr ? "" : family_pointer(*family);
      anchor = family == nullptr ? nullptr : child(indi, "FAMS", &value);
    }
    if (anchor == nullptr) continue;  // the line it stood under is gone
    std::vector<KeptLine> lines = group.lines;
    // A kept SEX gives way to the tree's.
    if (has_sex && where == "INDI") {
      lines.erase(std::remove_if(lines.begin(), lines.end(),
                                 [](const KeptLine& l) { return l.level == 1 && l.tag == "SEX"; }),
                  lines.end());
    }
    hang(*anchor, lines, families, day_first);
  }
  add_child_links(indi, self, families);
}

void ExportKept::add_to_family(GedcomNode& fam, const ExportFamily& family, const ExportGenealogy& genealogy,
                               const ExportFamilies& families, bool day_first) const {
  const std::string husband = std::to_string(family.husband);
  const std::string wife = std::to_string(family.wife);
  const Marriage* marriage = family.couple ? genealogy.find_marriage(husband.c_str(), wife.c_str()) : nullptr;
  // The family's lines stand in the block of one partner, naming the other.
  const std::pair<unsigned, unsigned> sides[] = {{family.husband, family.wife}, {family.wife, family.husband}};
  for (const auto& [keeper, other] : sides) {
    if (keeper == 0) continue;
    const KeptBlock* block = person(keeper);
    if (block == nullptr) continue;
    const std::string path = "FAM " + std::to_string(other) + " MARR";
    if (marriage != nullptr) put_event_originals(fam, "MARR", *block, path, marriage->date, marriage->place);
    for (const KeptGroup& group : block->groups) {
      unsigned spouse;
      std::string rest;
      if (!family_anchor(group.anchor, &spouse, &rest) || spouse != other) continue;
      GedcomNode* anchor = &fam;
      if (rest == "MARR") {
        anchor = &child_or_new(fam, "MARR");
      } else if (rest == "MARR DATE" || rest == "MARR PLAC") {
        GedcomNode* event = child(fam, "MARR");
        anchor = event == nullptr ? nullptr : child(*event, rest.substr(5));
      } else if (rest == "HUSB" || rest == "WIFE") {
        anchor = child(fam, rest);
      } else if (rest.rfind("CHIL ", 0) == 0) {
        const std::vector<unsigned> numbers = kept_path_numbers(rest);
        const std::string value = numbers.empty() ? "" : "@I" + std::to_string(numbers[0]) + "@";
        anchor = child(fam, "CHIL", &value);
      } else if (!rest.empty()) {
        anchor = nullptr;
      }
      if (anchor != nullptr) hang(*anchor, group.lines, families, day_first);
    }
  }
}

std::vector<GedcomNode> ExportKept::records(const ExportFamilies& families, bool day_first) const {
  std::vector<GedcomNode> out;
  for (const KeptGroup& group : tree_.groups) {
    if (group.anchor != "TOP") continue;
    // Each level-0 line begins a record; the lines up to the next are its own.
    size_t start = 0;
    while (start < group.lines.size()) {
      size_t end = start + 1;
      while (end < group.lines.size() && group.lines[end].level > 0) ++end;
      const KeptLine& top = group.lines[start];
      // A record without id (an extension of its file, "0 _PUBLISH") too.
      if (top.level == 0) {
        std::string value;
        if (export_value(top.value, families, &value)) {
          GedcomNode record{top.id, top.tag, value, {}};
          hang(record, std::vector<KeptLine>(group.lines.begin() + static_cast<long>(start) + 1,
                                             group.lines.begin() + static_cast<long>(end)),
               families, day_first);
          out.push_back(std::move(record));
        }
      }
      start = end;
    }
  }
  return out;
}

void ExportKept::add_to_header(GedcomNode& head, const ExportFamilies& families, bool day_first) const {
  // The header has one submitter: the one it names (in its place), or the
  // export's.
  const std::string kept_submitter = submitter();
  bool submitter_written = false;
  for (const KeptGroup& group : tree_.groups) {
    if (group.anchor != "HEAD") continue;
    std::vector<KeptLine> lines;
    for (const KeptLine& line : group.lines) {
      if (line.level == 1 && line.tag == "SUBM") {
        const KeptPointer pointer = parse_kept_pointer(line.value);
        if (submitter_written || pointer.kind != KeptPointerKind::kRecord || pointer.id != kept_submitter) continue;
        submitter_written = true;
      }
      lines.push_back(line);
    }
    hang(head, lines, families, day_first);
  }
}

std::string ExportKept::submitter() const {
  for (const KeptGroup& group : tree_.groups) {
    if (group.anchor != "HEAD") continue;
    for (const KeptLine& line : group.lines) {
      const KeptPointer pointer = parse_kept_pointer(line.value);
      if (line.level == 1 && line.tag == "SUBM" && pointer.kind == KeptPointerKind::kRecord &&
          std::find(record_ids_.begin(), record_ids_.end(), pointer.id) != record_ids_.end()) {
        return pointer.id;
      }
    }
  }
  return "";
}

void ExportKept::collect_tags(std::vector<std::string>* tags) const {
  for (const auto& [number, block] : persons_) {
    for (const KeptGroup& group : block.groups) {
      for (const KeptLine& line : group.lines) {
        const bool level_one = group.anchor == "INDI" && line.level == 1;
        if (!level_one && line.tag != "CAUS") continue;
        if (std::find(tags->begin(), tags->end(), line.tag) == tags->end()) tags->push_back(line.tag);
      }
    }
  }
}
