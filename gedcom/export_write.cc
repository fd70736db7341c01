// Export phase 2: the GEDCOM file, in GEDCOM 5.5.1.
//
// The file is a header, the submitter, one INDI record per line of
// NAMFILE.TMP (the name list, sorted by number), one FAM record per family
// of GRP1.TMP (every couple of a marriage slot, every pair of parents, a
// parent alone with his children) and the trailer. Each record is built as
// a tree of lines (gedcom_node.h) and written by the one writer that knows
// GEDCOM's line rules; a pointer goes out only when its record is in the
// file.
//
// Every data file and number list is read once into memory (export_tree.h,
// export_families.h) and the file is assembled in memory, then written in
// one go. That lets the character set be chosen after the fact: a tree
// whose text is plain ASCII is written as "1 CHAR ASCII"; a tree with bytes
// above 127 (letters of the PC character set, "é" is 0x82) in UTF-8 with
// "1 CHAR UTF-8", so that other genealogy programs read the right letters
// and our import turns them back into the same bytes.
#include "gedcom/export_write.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unordered_set>
#include <utility>
#include <vector>

#include "gedcom/export_families.h"
#include "gedcom/export_person.h"
#include "gedcom/gedcom_file_name.h"
#include "gedcom/gedcom_items.h"
#include "gedcom/gedcom_node.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/disk_guard.h"
#include "shared/data/dos_file.h"
#include "shared/data/family_links.h"
#include "shared/data/field_reader.h"
#include "shared/data/records.h"
#include "shared/data/temp_files.h"

const char* const export_temp_files[9] = {
    "NUMBERS.TMP", "GRP.TMP",    "GRP1.TMP",   "BIO.TMP",     "REF.TMP",
    "GENCK.TMP",   "ADR.TMP",    "GEDCOM.TMP", "NAMFILE.TMP",
};

namespace {

constexpr int kNameSize = 32;  // the base name in GEDCOM.TMP: 31 characters
// The GEDCOM file's host path in GEDCOM.TMP: 255 characters typed, in UTF-8.
constexpr int kPathSize = 4 * GEDCOM_NAME_SIZE;
constexpr const char* kFamilyLines = "GRP.TMP";
constexpr const char* kNumberedFamilyLines = "GRP1.TMP";
constexpr const char* kNames = "NAMFILE.TMP";
// The GEDCOM file is written here and renamed into place when complete, so a
// program ended half-way leaves no cut-short GEDCOM file under its name.
constexpr const char* kGedcomTemporary = "GEDFILE.TMP";
// The submitter record the header points to (GEDCOM requires one).
constexpr const char* kSubmitter = "KINFOLIO";

// GRP.TMP rewritten with plain numbers as GRP1.TMP. Returns -1 when GRP1.TMP
// cannot be written (phase 2 then stops), 0 otherwise, also when there is
// no GRP.TMP.
int number_family_lines() {
  DosFile* in = dos_open(kFamilyLines, "r");
  if (in == nullptr) return 0;
  DosFile* out = open_temp_for_writing(kNumberedFamilyLines, kFamilyLines);
  if (out == nullptr) {
    dos_close(in);
    return -1;
  }
  char field[3][NUMBER_SIZE];
  while (read_field(field[0], NUMBER_SIZE, in) != DOS_EOF &&
         read_field(field[1], NUMBER_SIZE, in) != DOS_EOF &&
         read_field(field[2], NUMBER_SIZE, in) != DOS_EOF) {
    dos_printf(out, "%u|%u|%u\n", person_number_or_none(field[0]), person_number_or_none(field[1]),
               person_number_or_none(field[2]));
  }
  dos_close(in);
  return dos_close(out) == 0 ? 0 : -1;
}

// The header. The tree's settings go along as extensions, so that our
// import makes the same tree again: the item headings (_ITEM1 .. _ITEM5),
// the reading of numeric dates (_USADATES) and the order of the name list
// (_NAMEORDER) where they differ from what an import assumes.
GedcomNode header(const char* gedcom_name, const char* charset, const ItemForm items[5], const ExportSources* tree) {
  GedcomNode head{{}, "HEAD", {}, {}};
  GedcomNode& source = head.add("SOUR", "KINFOLIO");
  source.add("VERS", KINFOLIO_VERSION);
  source.add("NAME", "KINFOLIO");
  char today[32];
  static const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const int month = today_month();
  std::snprintf(today, sizeof today, "%d %s %d", today_day(), kMonths[(month >= 1 && month <= 12 ? month : 1) - 1],
                today_year());
  head.add("DATE", today);
  // The submitter an import kept stands where the other file had it, among
  // the kept lines; else ours.
  const std::string kept_submitter = tree != nullptr ? tree->kept.submitter() : "";
  if (kept_submitter.empty()) head.add("SUBM", std::string("@") + kSubmitter + "@");
  // The file's own name, without its folder; the path is in UTF-8 already.
  const char* slash = std::strrchr(gedcom_name, '/');
  head.add("FILE", slash != nullptr ? slash + 1 : gedcom_name);
  GedcomNode& form = head.add("GEDC");
  form.add("VERS", "5.5.1");
  form.add("FORM", "LINEAGE-LINKED");
  head.add("CHAR", charset);
  ItemForm usual[5];
  item_forms(item_headings, usual);
  for (int i = 0; i < 5; ++i) {
    if (item_headings[i][0] == '\0') continue;
    GedcomNode& heading = head.add("_ITEM" + std::to_string(i + 1), utf8_from_cp437(item_headings[i]));
    // An item that goes out as FACT although its heading names an attribute.
    if (items[i].tag != usual[i].tag) heading.add("_FORM", items[i].tag);
  }
  if (std::strcmp(usa_date_format, "Y") != 0) head.add("_USADATES", usa_date_format[0] ? usa_date_format : "-");
  if (std::strcmp(name_list_order, "N") != 0) head.add("_NAMEORDER", name_list_order[0] ? name_list_order : "-");
  if (tree != nullptr) tree->kept.add_to_header(head, tree->families, tree->day_first);
  return head;
}

GedcomNode submitter(const char* base) {
  GedcomNode record{kSubmitter, "SUBM", {}, {}};
  record.add("NAME", utf8_from_cp437(base));
  return record;
}

// The name list records of NAMFILE.TMP (open in `names`), each number once.
// Each line: the padded number as its sort key, then a name record.
std::vector<NameRecord> read_persons(DosFile* names) {
  std::vector<NameRecord> persons;
  GedcomXrefs seen;
  RecordLine line;
  NameRecord person;
  while (read_record_line(names, &line) != DOS_EOF) {
    if (!parse_name_record(line, &person, 1)) continue;
    // A number that names nobody, or one named before, gives no record:
    // the tree's lookups find only the first record of a number.
    const std::string xref = person_xref(person.number);
    if (xref.empty() || seen.contains(xref)) continue;
    seen.insert(xref);
    persons.push_back(person);
  }
  return persons;
}

// The genealogy record of a person as the export uses it: the person's own,
// or the marriages that other records name with him.
bool genealogy_of(const ExportSources& tree, const char* number, GenealogyRecord* record, bool* family_links_loaded) {
  *record = GenealogyRecord{};
  if (!tree.genealogy_numbers.contains(number) || !tree.genealogy.opened) return false;
  if (const GenealogyRecord* found = tree.genealogy.find(number)) {
    *record = *found;
    return true;
  }
  if (!*family_links_loaded) {
    load_family_links();  // without it the file is read for each such person
    *family_links_loaded = true;
  }
  clear_genealogy_record();
  complete_spouses(number);
  *record = current_genealogy;
  return false;
}

bool has_high_bytes(const std::string& text) {
  // Eight bytes at a time: the body is the size of the whole file.
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    if ((word & kHighs) != 0) return true;
  }
  for (; at < text.size(); ++at) {
    if (static_cast<unsigned char>(text[at]) > 127) return true;
  }
  return false;
}

// Writes the assembled file; false, with the file removed, after a write
// error, which the user is told about.
// `present` (with `tree`) holds the records of the body: a kept line of the
// header may point to any of them.
bool finish_gedcom_file(DosFile* file, const char* name, const char* base, const ItemForm items[5],
                        const std::string& body, const ExportSources* tree = nullptr,
                        GedcomXrefs present = {}) {
  // The header points at the submitter an import kept, or at our own.
  GedcomXrefs& records = present;
  records.insert(kSubmitter);
  const bool own_submitter = tree == nullptr || tree->kept.submitter().empty();
  auto write_top = [&](std::string& top, const char* charset) {
    write_gedcom_node(top, header(name, charset, items, tree), 0, records);
    if (own_submitter) write_gedcom_node(top, submitter(base), 0, records);
  };
  std::string top;
  write_top(top, "ASCII");
  if (has_high_bytes(top) || has_high_bytes(body)) {
    top.clear();
    write_top(top, "UTF-8");
  }
  dos_write(file, top.data(), top.size());
  dos_write(file, body.data(), body.size());
  dos_puts("0 TRLR\n", file);
  if (finish_and_replace(file, kGedcomTemporary, name) != 0) {
    complain_about_file("CANNOT WRITE:", name);
    return false;
  }
  return true;
}

void load_sources(ExportSources& tree, const std::vector<NameRecord>& persons) {
  tree.address_numbers.load("ADR.TMP");
  tree.biography_numbers.load("BIO.TMP");
  tree.genealogy_numbers.load("GENCK.TMP");
  tree.reference_numbers.load("REF.TMP");
  tree.addresses.load(address_file);
  tree.genealogy.load(genealogy_file);
  tree.biographies.load(biography_file);
  tree.references.load(reference_file);
  tree.families.load(kNumberedFamilyLines, tree.genealogy);
  std::vector<unsigned> numbers;
  for (const NameRecord& person : persons) numbers.push_back(person_number_in_range(person.number));
  tree.kept.load(numbers, tree.references, tree.genealogy, &tree.families);
  item_forms(item_headings, tree.items);
  tree.day_first = std::strcmp(usa_date_format, "N") == 0;
  // An item whose attribute some kept line uses too goes out as FACT, so
  // that an import tells the two apart.
  std::vector<std::string> kept_tags;
  tree.kept.collect_tags(&kept_tags);
  for (ItemForm& form : tree.items) {
    if (form.tag == "FACT" || std::find(kept_tags.begin(), kept_tags.end(), form.tag) == kept_tags.end()) continue;
    form.type = "";
    form.tag = "FACT";
  }
  for (int i = 0; i < 5; ++i) {
    if (tree.items[i].tag == "FACT" && tree.items[i].type.empty()) {
      tree.items[i].type = item_headings[i][0] != '\0' ? item_headings[i] : "ITEM " + std::to_string(i + 1);
    }
  }
}

}  // namespace

int write_gedcom_export(ExportSummary* summary) {
  status_box("", "CREATING GEDCOM FILE", "", "");
  DosFile* names_of_files = open_or_complain("GEDCOM.TMP", "r");
  if (names_of_files == nullptr) {
    pause_for_enter();
    return -1;
  }
  char base[kNameSize];
  char gedcom_name[kPathSize];
  read_field(base, kNameSize, names_of_files);
  read_field(gedcom_name, kPathSize, names_of_files);
  dos_close(names_of_files);
  set_base_name(base);
  derive_data_file_names();

  if (number_family_lines() != 0) return -1;
  DosFile* gedcom = open_temporary_file(kGedcomTemporary, "w");
  if (gedcom == nullptr) {
    complain_cannot_open(gedcom_name);
    pause_for_enter();
    return -1;
  }
  DosFile* names = open_or_complain(kNames, "r");
  if (names == nullptr) {
    ItemForm items[5];
    item_forms(item_headings, items);
    finish_gedcom_file(gedcom, gedcom_name, base, items, "");
    pause_for_enter();
    return -1;
  }
  const std::vector<NameRecord> persons = read_persons(names);
  dos_close(names);
  ExportSources tree;
  load_sources(tree, persons);

  GedcomXrefs present;
  for (const NameRecord& person : persons) present.insert(person_xref(person.number));
  for (const ExportFamily& family : tree.families.families) present.insert("F" + std::to_string(family.index));
  for (const std::string& id : tree.kept.record_ids()) present.insert(id);

  // The file is some twice the size of the tree's files: room for it at
  // once, so that the text is not moved while it grows.
  std::string body;
  long tree_bytes = 0;
  for (const char* file : {name_file, genealogy_file, address_file, biography_file, reference_file}) {
    tree_bytes += std::max(0L, dos_file_length(file));
  }
  body.reserve(static_cast<size_t>(tree_bytes) * 2 + 4096);
  bool family_links_loaded = false;
  for (const NameRecord& person : persons) {
    show_name_and_number(person.name, person.number);
    GenealogyRecord record;
    const bool has_record = genealogy_of(tree, person.number, &record, &family_links_loaded);
    write_gedcom_node(body, person_record(tree, person, record, has_record), 0, present);
  }
  for (const ExportFamily& family : tree.families.families) {
    const std::string index = std::to_string(family.index);
    show_name_and_number("FAMILY GROUP:", index.c_str());
    write_gedcom_node(body, family_record(tree, family), 0, present);
  }
  // The records that belong to nobody, as an import kept them.
  for (const GedcomNode& record : tree.kept.records(tree.families, tree.day_first)) {
    write_gedcom_node(body, record, 0, present);
  }
  release_family_links();
  if (!finish_gedcom_file(gedcom, gedcom_name, base, tree.items, body, &tree, std::move(present))) return -1;
  for (const char* name : export_temp_files) dos_remove(name);
  if (summary != nullptr) *summary = {persons.size(), tree.families.families.size(), gedcom_name};
  return 0;
}

void show_export_summary(const ExportSummary& summary) {
  clear_screen();
  console_printf("\n\n\t%zu PERSONS, %zu FAMILIES EXPORTED TO %s\n", summary.persons, summary.families,
                 gedcom_shown_name(summary.file).c_str());
  pause_for_enter();
}
