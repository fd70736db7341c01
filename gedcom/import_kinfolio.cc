// Our own export read back (see import_kinfolio.h).
//
// The decoded text is split into records of lines (level, xref, tag,
// value); each record is rewritten into the older forms the makers read,
// and the text is put together again. Two passes: the first finds the
// header's headings and the families that hold a marriage, the second
// rewrites.
#include "gedcom/import_kinfolio.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gedcom/export_lines.h"
#include "gedcom/gedcom_items.h"
#include "shared/data/configuration.h"
#include "shared/data/number_reader.h"

namespace {

struct Line {
  int level;
  std::string xref;
  std::string tag;
  std::string value;
};

struct Tables {
  KinfolioSettings settings;
  std::unordered_map<unsigned, AddressRecord> addresses;  // by person number
  std::unordered_map<unsigned, std::string> flags;
  std::vector<unsigned> numbers;  // by ordinal - 1; empty: numbers are ordinals
  std::unordered_set<std::string> typed_dates;  // dates as typed that the date conversion would change
};
Tables tables;

// A line as the makers' reader splits it (a level, an optional "@xref@",
// the tag, the value after one blank).
Line split(const std::string& text) {
  Line line{0, {}, {}, {}};
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t digits = i;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  line.level = digits > i && digits - i < 4 ? std::stoi(text.substr(i, digits - i)) : 0;
  i = digits;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '@') {
    const size_t close = text.find('@', i + 1);
    if (close != std::string::npos) {
      line.xref = text.substr(i + 1, close - i - 1);
      i = close + 1;
      while (i < text.size() && text[i] == ' ') ++i;
    }
  }
  const size_t tag_end = text.find(' ', i);
  line.tag = text.substr(i, tag_end == std::string::npos ? std::string::npos : tag_end - i);
  if (tag_end != std::string::npos) line.value = text.substr(tag_end + 1);
  return line;
}

// A text value as the field holds it: GEDCOM's "@@" is one "@" (the lines
// that go on to the makers keep "@@", which their reader reads so).
std::string single_at_signs(std::string text) {
  for (size_t at = text.find("@@"); at != std::string::npos; at = text.find("@@", at + 1)) text.erase(at, 1);
  return text;
}

std::string joined(const Line& line) {
  std::string out = std::to_string(line.level) + " ";
  if (!line.xref.empty()) out += "@" + line.xref + "@ ";
  out += line.tag;
  if (!line.value.empty()) out += " " + line.value;
  return out;
}

using Record = std::vector<Line>;


bool is_our_header(const Record& head) {
  if (head.empty() || head[0].level != 0 || head[0].tag != "HEAD") return false;
  for (const Line& line : head) {
    if (line.level == 1 && line.tag == "SOUR") return line.value == "KINFOLIO";
  }
  return false;
}

// The index after the lines under line `i`.
size_t end_of(const Record& record, size_t i) {
  size_t j = i + 1;
  while (j < record.size() && record[j].level > record[i].level) ++j;
  return j;
}

// The value of a text line with its CONT lines, as the lines of a field.
std::vector<std::string> text_lines(const Record& r, size_t i) {
  std::vector<std::string> lines{r[i].value};
  for (size_t j = i + 1; j < end_of(r, i); ++j) {
    if (r[j].level == r[i].level + 1 && r[j].tag == "CONT") lines.push_back(r[j].value);
    if (r[j].level == r[i].level + 1 && r[j].tag == "CONC") lines.back() += r[j].value;
  }
  return lines;
}

void copy_field(char* field, size_t size, const std::string& text) {
  std::snprintf(field, size, "%s", single_at_signs(text).c_str());
}

struct Reader {
  ItemForm items[5];
  char headings[5][CONFIG_TEXT_SIZE] = {};
  std::set<std::string> married;  // families with a MARR line
  std::set<std::string> ours;     // the export's own submitter
};

std::string misc_line(int item, const std::string& value) {
  return "LABEL" + std::to_string(item + 1) + ": " + value;
}

int item_of(const Reader& reader, const std::string& tag, const std::string& type) {
  for (int i = 0; i < 5; ++i) {
    const ItemForm& form = reader.items[i];
    if (form.tag != tag) continue;
    if (tag != "FACT" || form.type == type) return i;
  }
  return -1;
}

// The residence that holds the address book entry: the first RESI with an
// ADDR, a phone or a note, and nothing that other residences hold.
bool address_of(const Record& r, size_t i, AddressRecord* a) {
  *a = AddressRecord{};
  int phones = 0;
  for (size_t j = i + 1; j < end_of(r, i); ++j) {
    const Line& line = r[j];
    if (line.level != r[i].level + 1) continue;
    if (line.tag == "ADDR") {
      const std::vector<std::string> lines = text_lines(r, j);
      copy_field(a->street, sizeof a->street, lines[0]);
      if (lines.size() > 1) copy_field(a->city, sizeof a->city, lines[1]);
      if (lines.size() > 2) copy_field(a->zip, sizeof a->zip, lines[2]);
      for (size_t k = j + 1; k < end_of(r, j); ++k) {
        if (r[k].tag == "_NAME") copy_field(a->label_name, sizeof a->label_name, r[k].value);
      }
    } else if (line.tag == "PHON") {
      bool work = false;
      for (size_t k = j + 1; k < end_of(r, j); ++k) work = work || r[k].tag == "_WORK";
      if (work || phones == 1) {
        copy_field(a->work_phone, sizeof a->work_phone, line.value);
      } else {
        copy_field(a->home_phone, sizeof a->home_phone, line.value);
      }
      ++phones;
    } else if (line.tag == "NOTE") {
      copy_field(a->memo, sizeof a->memo, line.value);
    } else {
      return false;  // a residence of another kind (a date, a place): not ours
    }
  }
  return true;
}

bool is_typed_date(const std::string& tag) { return tag == "_PHRASE" || tag == "_TYPED"; }

// The value of a DATE line: its _PHRASE (a date as written, which the makers
// convert as any) or its _TYPED (the date field as typed, which they take as
// it stands) when it has one.
void typed_date(const Record& r, size_t i, Line* date) {
  for (size_t k = i + 1; k < end_of(r, i); ++k) {
    if (r[k].level != date->level + 1 || !is_typed_date(r[k].tag)) continue;
    // The phrase is text (its "@" doubled), the DATE value is not.
    date->value = single_at_signs(r[k].value);
    if (r[k].tag == "_TYPED") tables.typed_dates.insert(date->value);
  }
}

// The lines under a DATE line but its _PHRASE or _TYPED.
void date_lines(const Record& r, size_t i, std::vector<std::string>* out) {
  for (size_t k = i + 1; k < end_of(r, i); ++k) {
    if (!(r[k].level == r[i].level + 1 && is_typed_date(r[k].tag))) out->push_back(joined(r[k]));
  }
}

void rewrite_person(const Reader& reader, const Record& r, unsigned number, std::vector<std::string>* out) {
  std::vector<std::string> items;
  bool has_address = false;
  for (size_t i = 0; i < r.size(); ++i) {
    Line line = r[i];
    const Line* parent = nullptr;
    for (size_t k = i; k-- > 0;) {
      if (r[k].level < line.level) {
        parent = &r[k];
        break;
      }
    }
    if (line.tag == "DATE") {
      typed_date(r, i, &line);
      out->push_back(joined(line));
      date_lines(r, i, out);
      i = end_of(r, i) - 1;
      continue;
    } else if (line.level == 1 && line.tag == "DEAT" && line.value.empty() && i + 1 < end_of(r, i) &&
               item_of(reader, "CAUS", "") >= 0) {
      // A death the export wrote for the cause of death alone (an item)
      // goes with it: it came from no event of the tree.
      bool cause_alone = true;
      for (size_t k = i + 1; k < end_of(r, i); ++k) cause_alone = cause_alone && r[k].level == 2 && r[k].tag == "CAUS";
      if (cause_alone) {
        for (size_t k = i + 1; k < end_of(r, i); ++k) items.push_back(misc_line(item_of(reader, "CAUS", ""), r[k].value));
        i = end_of(r, i) - 1;
        continue;
      }
    } else if (line.level == 2 && line.tag == "CAUS" && parent != nullptr && parent->tag == "DEAT") {
      const int item = item_of(reader, "CAUS", "");
      if (item >= 0) {
        items.push_back(misc_line(item, line.value));
        i = end_of(r, i) - 1;
        continue;
      }
    } else if (line.level == 1 && (line.tag == "FACT" || item_of(reader, line.tag, "") >= 0)) {
      std::string type;
      for (size_t k = i + 1; k < end_of(r, i); ++k) {
        if (r[k].level == 2 && r[k].tag == "TYPE") type = r[k].value;
      }
      const int item = item_of(reader, line.tag, type);
      if (item >= 0 && end_of(r, i) == i + 1 + (line.tag == "FACT" ? 1u : 0u)) {
        items.push_back(misc_line(item, line.value));
        i = end_of(r, i) - 1;
        continue;
      }
    } else if (line.level == 1 && line.tag == "RESI" && !has_address) {
      AddressRecord a;
      if (address_of(r, i, &a)) {
        has_address = true;
        std::snprintf(a.number, sizeof a.number, "%u", number);
        tables.addresses[number] = a;
        i = end_of(r, i) - 1;
        continue;
      }
    } else if (line.level == 1 && line.tag == "_FLAG") {
      tables.flags[number] = single_at_signs(line.value);
      continue;
    } else if (line.level == 1 && line.tag == "_SEX") {
      line.tag = "SEX";
    } else if (line.level == 1 && line.tag == "FAMS" && reader.married.count(line.value) == 0) {
      continue;
    }
    out->push_back(joined(line));
  }
  for (const std::string& item : items) out->push_back("1 MISC " + item);
}

// The header: headings, settings; the lines the export made itself go.
void rewrite_header(Reader& reader, const Record& r, std::vector<std::string>* out) {
  out->push_back(joined(r[0]));
  for (int i = 0; i < 5; ++i) out->push_back("1 MISC " + misc_line(i, reader.headings[i]));
  static const std::set<std::string> kOwn = {"SOUR", "DATE", "FILE", "GEDC", "CHAR", "DEST"};
  for (size_t i = 1; i < r.size(); ++i) {
    const Line& line = r[i];
    const bool own = line.level == 1 && (kOwn.count(line.tag) != 0 || line.tag.rfind("_ITEM", 0) == 0 ||
                                         line.tag == "_USADATES" || line.tag == "_NAMEORDER" ||
                                         (line.tag == "SUBM" && reader.ours.count(line.value) != 0));
    if (own) {
      i = end_of(r, i) - 1;
      continue;
    }
    out->push_back(joined(line));
  }
}

void read_header(Reader& reader, const Record& r) {
  bool as_fact[5] = {};
  int item = -1;
  for (const Line& line : r) {
    if (line.level == 2 && item >= 0 && line.tag == "_FORM" && line.value == "FACT") as_fact[item] = true;
    if (line.level != 1) continue;
    item = -1;
    if (line.tag.size() == 6 && line.tag.rfind("_ITEM", 0) == 0 && line.tag[5] >= '1' && line.tag[5] <= '5') {
      item = line.tag[5] - '1';
      copy_field(reader.headings[item], CONFIG_TEXT_SIZE, line.value);
    }
    const std::string value = line.value == "-" ? "" : line.value.substr(0, 1);
    if (line.tag == "_USADATES") {
      tables.settings.usa_dates_given = true;
      copy_field(tables.settings.usa_dates, sizeof tables.settings.usa_dates, value);
    }
    if (line.tag == "_NAMEORDER") {
      tables.settings.name_order_given = true;
      copy_field(tables.settings.name_order, sizeof tables.settings.name_order, value);
    }
  }
  item_forms(reader.headings, reader.items);
  for (int i = 0; i < 5; ++i) {
    if (as_fact[i] && reader.items[i].tag != "FACT") reader.items[i] = ItemForm{"FACT", reader.headings[i]};
  }
}

// Calls f(record) for each record of `text` in turn.
template <class F>
void for_each_record(const std::string& text, F f) {
  Record record;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      Line line = split(text.substr(start, end - start));
      // A value too long for a line of a tag that takes no CONC goes on in
      // _CONC lines: one value again.
      if (line.tag == "_CONC" && !record.empty() && record.back().level == line.level - 1) {
        record.back().value += line.value;
        start = end + 1;
        continue;
      }
      if (line.level == 0 && !record.empty()) {
        f(record);
        record.clear();
      }
      record.push_back(std::move(line));
    }
    start = end + 1;
  }
  if (!record.empty()) f(record);
}

// The level-0 lines and the families' MARR lines, without reading the rest:
// the families with a marriage, our own submitter, and the person numbers
// of the xrefs "I<n>" when every INDI record has a distinct one that a tree
// can hold.
void scan_records(const std::string& text, Reader* reader) {
  std::vector<unsigned> numbers;
  std::set<unsigned> seen;
  bool numbered = true;
  std::string record_tag;
  std::string record_xref;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    if (end - start >= 2 && (text[start] == '0' || text.compare(start, 6, "1 MARR") == 0)) {
      const Line line = split(text.substr(start, end - start));
      if (line.level == 0) {
        record_tag = line.tag;
        record_xref = line.xref;
        if (line.tag == "SUBM" && line.xref == "KINFOLIO") reader->ours.insert("@KINFOLIO@");
        if (line.tag == "INDI" && numbered) {
          const std::string& x = line.xref;
          const bool plain = x.size() >= 2 && x.size() <= 6 && x[0] == 'I' && x[1] != '0' && only_digits(x.c_str() + 1);
          const unsigned n = plain ? static_cast<unsigned>(read_number(x.c_str() + 1)) : 0;
          numbered = plain && n <= static_cast<unsigned>(HIGHEST_PERSON_NUMBER) && seen.insert(n).second;
          numbers.push_back(n);
        }
      } else if (line.level == 1 && line.tag == "MARR" && record_tag == "FAM") {
        reader->married.insert("@" + record_xref + "@");
      }
    }
    start = end + 1;
  }
  if (numbered) tables.numbers = std::move(numbers);
}

}  // namespace

bool read_kinfolio_forms(std::string* text) {
  release_kinfolio_forms();
  // The header first: most files are not ours, and are left at once.
  const size_t header_end = text->find("\n0 ");
  Record head;
  for_each_record(text->substr(0, header_end == std::string::npos ? text->size() : header_end),
                  [&](const Record& r) { if (head.empty()) head = r; });
  if (head.empty() || !is_our_header(head)) return false;

  Reader reader;
  scan_records(*text, &reader);
  read_header(reader, head);

  std::string rewritten;
  rewritten.reserve(text->size());
  std::vector<std::string> out;
  unsigned ordinal = 0;
  for_each_record(*text, [&](const Record& r) {
    out.clear();
    if (r[0].level == 0 && r[0].tag == "HEAD") {
      rewrite_header(reader, r, &out);
    } else if (r[0].level == 0 && r[0].tag == "SUBM" && reader.ours.count("@" + r[0].xref + "@") != 0) {
      return;
    } else if (r[0].level == 0 && r[0].tag == "INDI") {
      rewrite_person(reader, r, import_person_number(++ordinal), &out);
    } else {
      // Any other record as it is, its dates as typed.
      for (size_t i = 0; i < r.size(); ++i) {
        Line line = r[i];
        if (line.tag == "DATE") {
          typed_date(r, i, &line);
          out.push_back(joined(line));
          date_lines(r, i, &out);
          i = end_of(r, i) - 1;
          continue;
        }
        out.push_back(joined(line));
      }
    }
    for (const std::string& line : out) {
      rewritten += line;
      rewritten += '\n';
    }
  });
  *text = std::move(rewritten);
  return true;
}

const KinfolioSettings& kinfolio_settings() { return tables.settings; }

const AddressRecord* kinfolio_address(unsigned number) {
  auto it = tables.addresses.find(number);
  return it == tables.addresses.end() ? nullptr : &it->second;
}

const char* kinfolio_flag(unsigned number) {
  auto it = tables.flags.find(number);
  return it == tables.flags.end() ? "" : it->second.c_str();
}

bool kinfolio_typed_date(const char* value) {
  return !tables.typed_dates.empty() && tables.typed_dates.count(value) != 0;
}

unsigned import_person_number(unsigned ordinal) {
  if (ordinal >= 1 && ordinal <= tables.numbers.size()) return tables.numbers[ordinal - 1];
  return ordinal;
}

void release_kinfolio_forms() { tables = Tables{}; }
