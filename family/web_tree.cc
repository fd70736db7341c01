// The tree as the web site shows it (web_tree.h).
//
// One pass over the name list makes the persons; one lookup per person in
// the family-links store (answered from its tables, no scan) adds the
// genealogy facts; the living rule then looks at children and spouses only
// for the few persons without any date. The biography and reference files
// are walked once, block by block, keeping only where each block's text
// starts, so the texts themselves never sit in memory together.
#include "family/web_tree.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "shared/data/configuration.h"
#include "shared/data/dates.h"
#include "shared/data/family_links.h"
#include "shared/data/records.h"
#include "shared/data/surname_key.h"

namespace {

constexpr size_t kNumbers = 65536;
constexpr int kBlockLineSize = 4096;  // a longer line of a block is cut there

const std::string kLiving = "Living";

// Year, month and day of a date text (0 for each part it lacks).
struct DateParts {
  int year = 0;
  int month = 0;
  int day = 0;
};

DateParts date_parts(const char* text) {
  // The date reader trims its text in place: it gets a copy of the field.
  char copy[DATE_SIZE] = {};
  std::memcpy(copy, text, strnlen(text, DATE_SIZE - 1));
  const Date date = read_date(copy);
  return {date.year, date.month, date.day};
}

bool has_text(const char* text) {
  for (; *text != '\0'; ++text) {
    if (*text != ' ') return true;
  }
  return false;
}

void set_birth(WebPerson* p, const char* date) {
  const DateParts d = date_parts(date);
  if (d.year == 0) return;
  p->born = d.year;
  p->birth_order = (static_cast<long>(d.year) * 100 + d.month) * 100 + d.day;
  // A year of one or two digits is a date misread ("1900-12-25" gives 25):
  // it tells nothing of whether the person may be living.
  if (d.year < 100) return;
  // A birth date without its month or day could be as late as the year's end.
  p->birth_latest = (static_cast<long>(d.year) * 100 + (d.month != 0 ? d.month : 12)) * 100 +
                    (d.day != 0 ? d.day : 31);
}

// The name list's own fields of a person that its sort order looks at.
struct NameListRest {
  std::string number;
  std::string birth_date;
  std::string flag;
};

bool read_name_list(WebTree* tree, std::vector<NameListRest>* rests) {
  DosFile* file = dos_open(name_file, "r");
  if (file == nullptr) return false;
  NameRecord record;
  for (;;) {
    record.flag[0] = '\0';
    if (read_name_record(file, &record) != 0) break;
    const unsigned number = person_number_in_range(record.number);
    if (number == 0 || tree->position[number] >= 0) continue;  // the first one counts
    tree->position[number] = static_cast<int32_t>(tree->persons.size());
    WebPerson person;
    person.number = number;
    person.name = record.name;
    tree->persons.push_back(std::move(person));
    rests->push_back({record.number, record.birth_date, record.flag});
  }
  const bool read = !dos_read_error(file);
  dos_close(file);
  return read;
}

// The genealogy facts of every person; the name list's birth date stands in
// where the genealogy record has none. Notes which records name whom as a
// spouse, so that marriages recorded on one side only are found without a
// scan of the file per person.
void add_genealogy(WebTree* tree, const std::vector<NameListRest>& rests, bool store_held) {
  std::vector<std::pair<uint32_t, uint16_t>> naming;  // (position named, number naming)
  char number[NUMBER_SIZE];
  for (size_t i = 0; i < tree->persons.size(); ++i) {
    WebPerson& p = tree->persons[i];
    std::snprintf(number, sizeof number, "%u", p.number);
    const bool found = store_held && find_person_record(number);
    const GenealogyRecord& r = current_genealogy;
    if (store_held) p.sex = r.sex[0] == 'M' || r.sex[0] == 'F' ? r.sex[0] : 0;
    set_birth(&p, found && has_text(r.birth_date) ? r.birth_date : rests[i].birth_date.c_str());
    if (!found) continue;
    p.death_recorded = has_text(r.death_date);
    p.died = date_parts(r.death_date).year;
    p.father = person_number_in_range(r.father);
    p.mother = person_number_in_range(r.mother);
    for (const Marriage& m : r.marriages) {
      const unsigned spouse = person_number_in_range(m.spouse);
      if (spouse != 0 && tree->position[spouse] >= 0) {
        naming.emplace_back(static_cast<uint32_t>(tree->position[spouse]), static_cast<uint16_t>(p.number));
      }
    }
  }
  std::stable_sort(naming.begin(), naming.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  tree->named_start.assign(tree->persons.size() + 1, 0);
  for (const auto& n : naming) ++tree->named_start[n.first + 1];
  for (size_t i = 0; i < tree->persons.size(); ++i) tree->named_start[i + 1] += tree->named_start[i];
  tree->named_by.reserve(naming.size());
  for (const auto& n : naming) tree->named_by.push_back(n.second);
}

// The spouses of the person at `position`: the own record's and those whose
// records name the person.
std::vector<unsigned> spouses_of(const WebTree& tree, size_t position, const GenealogyRecord& own) {
  std::vector<unsigned> spouses;
  for (const Marriage& m : own.marriages) {
    const unsigned spouse = person_number_in_range(m.spouse);
    if (spouse != 0 && std::find(spouses.begin(), spouses.end(), spouse) == spouses.end()) {
      spouses.push_back(spouse);
    }
  }
  for (uint32_t k = tree.named_start[position]; k < tree.named_start[position + 1]; ++k) {
    if (std::find(spouses.begin(), spouses.end(), tree.named_by[k]) == spouses.end()) {
      spouses.push_back(tree.named_by[k]);
    }
  }
  return spouses;
}

bool born_recently(const WebTree& tree, unsigned number, long cutoff) {
  const WebPerson* p = tree.find(number);
  return p != nullptr && p->birth_latest > cutoff;
}

// With no dates of its own, a person is living when a child or a spouse was
// born recently.
bool relative_born_recently(const WebTree& tree, const WebPerson& p, long cutoff) {
  std::vector<unsigned> children;
  family_children(p.number, &children);
  for (unsigned child : children) {
    if (born_recently(tree, child, cutoff)) return true;
  }
  char text[NUMBER_SIZE];
  std::snprintf(text, sizeof text, "%u", p.number);
  find_person_record(text);
  const size_t position = static_cast<size_t>(tree.position[p.number]);
  for (unsigned spouse : spouses_of(tree, position, current_genealogy)) {
    if (born_recently(tree, spouse, cutoff)) return true;
  }
  return false;
}

void mark_living(WebTree* tree, long today, bool store_held) {
  const long cutoff = today - 1000000;  // the same day 100 years before
  for (WebPerson& p : tree->persons) {
    if (p.death_recorded) continue;
    if (p.birth_latest != 0) {
      p.hidden = p.birth_latest > cutoff;
    } else if (store_held) {
      p.hidden = relative_born_recently(*tree, p, cutoff);
    }
  }
}

// Where each block's text starts in a block file, by person number.
std::vector<BlockPlace> block_places(const char* file_name) {
  std::vector<BlockPlace> places;
  DosFile* file = dos_open(file_name, "r");
  if (file == nullptr) return places;
  char number[NUMBER_SIZE];
  char plain[NUMBER_SIZE];
  while (read_block_start(file, number) == 0) {
    // Blocks are found by the person number written plainly ("12", not "012").
    const unsigned value = person_number_in_range(number);
    std::snprintf(plain, sizeof plain, "%u", value);
    if (value != 0 && std::strcmp(plain, number) == 0) {
      places.push_back({static_cast<uint16_t>(value), dos_tell(file)});
    }
    skip_block(file);
  }
  dos_close(file);
  std::stable_sort(places.begin(), places.end(),
                   [](const BlockPlace& a, const BlockPlace& b) { return a.number < b.number; });
  return places;
}

bool signed_byte_less(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<signed char>(x) < static_cast<signed char>(y);
  });
}

std::vector<const WebPerson*> by_birth(const WebTree& tree, const std::vector<unsigned>& numbers) {
  std::vector<const WebPerson*> persons;
  for (unsigned n : numbers) {
    if (const WebPerson* p = tree.find(n)) persons.push_back(p);
  }
  // Dated first, by date; the undated after them, each group in file order.
  std::stable_sort(persons.begin(), persons.end(), [](const WebPerson* a, const WebPerson* b) {
    if ((a->birth_order == 0) != (b->birth_order == 0)) return a->birth_order != 0;
    return a->birth_order < b->birth_order;
  });
  return persons;
}

// Sort lines of the name list's order, made while the name list's own
// fields are at hand.
std::vector<uint32_t> order_by_surname(const WebTree& tree, const std::vector<NameListRest>& rests) {
  std::vector<std::string> lines(tree.persons.size());
  for (size_t i = 0; i < tree.persons.size(); ++i) {
    const WebPerson& p = tree.persons[i];
    const std::string& name = shown_name(p);
    // As the name list's sort writes it: key|name|number|birth date|flag.
    lines[i] = surname_first_key(name.c_str()) + "|" + name + "|" + rests[i].number + "|" +
               (p.hidden ? "" : rests[i].birth_date) + "|" + (p.hidden ? "" : rests[i].flag);
  }
  std::vector<uint32_t> order(tree.persons.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&lines](uint32_t a, uint32_t b) { return signed_byte_less(lines[a], lines[b]); });
  return order;
}
}  // namespace

const WebPerson* WebTree::find(unsigned number) const {
  if (number >= position.size() || position[number] < 0) return nullptr;
  return &persons[static_cast<size_t>(position[number])];
}

WebTreeResult load_web_tree(bool hide_living, long today, WebTree* tree) {
  *tree = WebTree();
  tree->position.assign(kNumbers, -1);
  std::vector<NameListRest> rests;
  if (!read_name_list(tree, &rests)) return WEB_TREE_NO_NAME_LIST;
  bool store_held = false;
  if (dos_exists(genealogy_file)) {
    store_held = load_family_links();
    if (!store_held) return WEB_TREE_NOT_HELD;
  }
  add_genealogy(tree, rests, store_held);
  if (hide_living) mark_living(tree, today, store_held);
  tree->surname_order = order_by_surname(*tree, rests);
  tree->biographies = block_places(biography_file);
  tree->references = block_places(reference_file);
  return WEB_TREE_LOADED;
}

const std::string& shown_name(const WebPerson& person) {
  return person.hidden ? kLiving : person.name;
}

std::string shown_years(const WebPerson& person) {
  if (person.hidden || (person.born == 0 && person.died == 0)) return "";
  std::string years = person.born != 0 ? std::to_string(person.born) : "";
  years += "-";
  if (person.died != 0) years += std::to_string(person.died);
  return years;
}

std::vector<const WebPerson*> web_children(const WebTree& tree, unsigned number) {
  std::vector<unsigned> children;
  family_children(number, &children);
  return by_birth(tree, children);
}

std::vector<const WebPerson*> web_siblings(const WebTree& tree, const WebPerson& person) {
  std::vector<unsigned> all;
  for (unsigned parent : {person.father, person.mother}) {
    if (parent == 0) continue;
    std::vector<unsigned> children;
    family_children(parent, &children);
    for (unsigned child : children) {
      if (child != person.number && std::find(all.begin(), all.end(), child) == all.end()) {
        all.push_back(child);
      }
    }
  }
  return by_birth(tree, all);
}

std::vector<std::string> web_block_lines(DosFile* file, const std::vector<BlockPlace>& places,
                                         unsigned number) {
  std::vector<std::string> lines;
  if (file == nullptr) return lines;
  auto first = std::lower_bound(places.begin(), places.end(), number,
                                [](const BlockPlace& p, unsigned n) { return p.number < n; });
  std::string line(kBlockLineSize, '\0');
  for (auto at = first; at != places.end() && at->number == number; ++at) {
    if (at != first) lines.emplace_back();
    if (dos_seek(file, at->offset) != 0) break;
    for (;;) {
      const int end = read_block_line(file, line.data(), kBlockLineSize);
      if (end == DOS_EOF || (end == '|' && line[0] == '\0')) break;
      lines.emplace_back(line.c_str());
      if (end == '|') break;
    }
  }
  return lines;
}

std::vector<Marriage> web_marriages(const WebTree& tree, const WebPerson& person,
                                    const GenealogyRecord& own) {
  std::vector<Marriage> marriages;
  const size_t position = static_cast<size_t>(tree.position[person.number]);
  char number[NUMBER_SIZE];
  for (unsigned spouse : spouses_of(tree, position, own)) {
    const Marriage* slot = nullptr;
    for (const Marriage& m : own.marriages) {
      if (person_number_in_range(m.spouse) == spouse) {
        slot = &m;
        break;
      }
    }
    if (slot != nullptr) {
      marriages.push_back(*slot);
      continue;
    }
    // Named only by the spouse's record: its first slot naming the person.
    std::snprintf(number, sizeof number, "%u", spouse);
    find_person_record(number);
    for (const Marriage& m : current_genealogy.marriages) {
      if (person_number_in_range(m.spouse) == person.number) {
        Marriage found = m;
        std::snprintf(found.spouse, sizeof found.spouse, "%u", spouse);
        marriages.push_back(found);
        break;
      }
    }
  }
  return marriages;
}
