// Export phase 2: the GEDCOM file.
//
// The file is a header, one INDI record per line of NAMFILE.TMP (the name
// list, sorted by number), one FAM record per couple of GRP1.TMP and the
// trailer. The dialect is an early one: a person carries his own marriages
// (MARR with SPOU), parents (FATH, MOTH), address and phones besides the
// FAMS and FAMC links; biographies and references become notes, and the
// reference lines that begin with "_" are GEDCOM lines an import kept, put
// back as they were.
//
// Every data file and number list is read once into memory (export_tree.h,
// export_families.h) and the file is assembled in memory, then written in
// one go. That lets the character set be chosen after the fact: a tree
// whose text is plain ASCII is written byte for byte as the data files hold
// it, with no character set named; a tree with bytes above 127 (letters of
// the PC character set, "é" is 0x82) is written in UTF-8 with "1 CHAR
// UTF-8" in the header, so that other genealogy programs read the right
// letters and our import turns them back into the same bytes.
#include "gedcom/export_write.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gedcom/export_families.h"
#include "gedcom/export_lines.h"
#include "gedcom/export_tree.h"
#include "shared/console/code_page_437.h"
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

constexpr int kNameSize = 32;  // the names in GEDCOM.TMP: 31 characters
constexpr const char* kFamilyLines = "GRP.TMP";
constexpr const char* kNumberedFamilyLines = "GRP1.TMP";
constexpr const char* kNames = "NAMFILE.TMP";
// The GEDCOM file is written here and renamed into place when complete, so a
// program ended half-way leaves no cut-short GEDCOM file under its name.
constexpr const char* kGedcomTemporary = "GEDFILE.TMP";

// Whether the family-links store has been asked to hold the genealogy file
// (it is, once the first person without a record needs his spouses).
bool family_links_loaded = false;

// The data of the tree, read once.
struct ExportSources {
  ExportNumberList address_numbers;
  ExportNumberList biography_numbers;
  ExportNumberList genealogy_numbers;
  ExportNumberList reference_numbers;
  ExportAddresses addresses;
  ExportGenealogy genealogy;
  ExportBlocks biographies;
  ExportBlocks references;
  ExportFamilies families;
};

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

// The header up to the file name, and its MISC lines with the headings.
void write_header(std::string& top, std::string& labels, const char* base) {
  put_gedcom_line(top, "0 HEAD");
  put_text_line(top, "1 SOUR KINFO ", KINFOLIO_VERSION);
  put_gedcom_line(top, "1 DEST KINFO");
  char today[32];
  const bool day_first = std::strcmp(usa_date_format, "N") == 0;
  std::snprintf(today, sizeof today, "%u-%u-%u",
                static_cast<unsigned>(day_first ? today_day() : today_month()),
                static_cast<unsigned>(day_first ? today_month() : today_day()),
                static_cast<unsigned>(today_year()));
  write_gedcom_date(top, 1, today);
  put_text_line(top, "1 FILE ", base);
  for (int i = 0; i < 5; ++i) {
    if (item_headings[i][0] != '\0') {
      put_gedcom_line(labels, "1 MISC LABEL%d: %s", i + 1, item_headings[i]);
    }
  }
}

// A text line worth writing: one with a character above the blank.
bool has_visible_character(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != '\0'; ++p) {
    if (*p > ' ') return true;
  }
  return false;
}

// An event with a date and a place (BIRT, DEAT, MARR of a family).
void write_event(std::string& out, const char* tag, const char* date, const char* place) {
  if (date[0] == '\0' && place[0] == '\0') return;
  put_text_line(out, "1 ", tag);
  if (date[0] != '\0') write_gedcom_date(out, 2, date);
  if (place[0] != '\0') put_text_line(out, "2 PLAC ", place);
}

void write_address(std::string& out, const AddressRecord& a) {
  write_gedcom_name(out, "1 ALIA", a.label_name, nullptr);
  if (a.street[0] != '\0' || a.city[0] != '\0' || a.zip[0] != '\0') {
    put_text_line(out, "1 ADDR ", a.street);
    if (a.city[0] != '\0') put_text_line(out, "2 CONT ", a.city);
    if (a.zip[0] != '\0') put_text_line(out, "2 CONT ", a.zip);
  }
  if (a.home_phone[0] != '\0') put_text_line(out, "1 PHON ", a.home_phone);
  if (a.work_phone[0] != '\0') put_text_line(out, "1 PHON ", a.work_phone);
  if (a.memo[0] != '\0') put_text_line(out, "1 INFO ", a.memo);
}

// The lines of a genealogy record; returns the number of SEX lines written.
int write_genealogy(std::string& out, const GenealogyRecord& r) {
  write_event(out, "BIRT", r.birth_date, r.birth_place);
  write_event(out, "DEAT", r.death_date, r.death_place);
  if (r.father[0] != '\0') put_text_line(out, "1 FATH @I", r.father, "@");
  if (r.mother[0] != '\0') put_text_line(out, "1 MOTH @I", r.mother, "@");
  for (const Marriage& m : r.marriages) {
    if (m.spouse[0] == '\0') continue;
    put_gedcom_line(out, "1 MARR");
    put_text_line(out, "2 SPOU @I", m.spouse, "@");
    if (m.date[0] != '\0') write_gedcom_date(out, 2, m.date);
    if (m.place[0] != '\0') put_text_line(out, "2 PLAC ", m.place);
  }
  for (int i = 0; i < 5; ++i) {
    if (r.misc[i][0] != '\0' && item_headings[i][0] != '\0') {
      put_gedcom_line(out, "1 MISC LABEL%d: %s", i + 1, r.misc[i]);
    }
  }
  if (std::strcmp(r.sex, "M") == 0 || std::strcmp(r.sex, "F") == 0) {
    put_text_line(out, "1 SEX ", r.sex);
    return 1;
  }
  return 0;
}

void write_biography(std::string& out, const std::vector<std::string>& lines) {
  int written = 0;
  for (const std::string& line : lines) {
    if (!has_visible_character(line.c_str())) continue;
    put_text_line(out, written == 0 ? "1 NOTE BIO:" : "2 CONT ", line.c_str());
    ++written;
  }
}

// Reference lines: notes, and the GEDCOM lines an import kept ("_1 OCCU
// Farmer"), which are written back as lines of their own and end the note
// before them. A kept SEX line gives way to one already written.
void write_references(std::string& out, const std::vector<std::string>& lines, int sex_lines) {
  int written = 0;
  for (const std::string& line : lines) {
    const char* text = line.c_str();
    if (text[0] == '_') {
      if (std::strncmp(text, "_1 SEX", 6) == 0 && sex_lines > 0) continue;
      if (!has_visible_character(text + 1)) continue;
      put_text_line(out, "", text + 1);
      written = 0;
      continue;
    }
    if (!has_visible_character(text)) continue;
    put_text_line(out, written == 0 ? "1 NOTE " : "2 CONT ", text);
    ++written;
  }
}

void write_person(std::string& out, const ExportSources& tree, const NameRecord& person) {
  const char* number = person.number;
  show_name_and_number(person.name, number);
  put_text_line(out, "0 @I", number, "@ INDI");
  char title[GEDCOM_TITLE_SIZE];
  write_gedcom_name(out, "1 NAME", person.name, title);
  if (title[0] != '\0') put_text_line(out, "1 TITL ", title);

  if (tree.address_numbers.contains(number)) {
    const AddressRecord* address = tree.addresses.find(number);
    if (address != nullptr && address->label_name[0] != '\0') write_address(out, *address);
  }

  int sex_lines = 0;
  if (tree.genealogy_numbers.contains(number)) {
    GenealogyRecord record{};
    if (tree.genealogy.opened) {
      const GenealogyRecord* found = tree.genealogy.find(number);
      if (found != nullptr) {
        record = *found;
      } else {
        // The marriages that other records name with this person.
        if (!family_links_loaded) {
          load_family_links();  // without it the file is read for each such person
          family_links_loaded = true;
        }
        clear_genealogy_record();
        complete_spouses(number);
        record = current_genealogy;
      }
    }
    sex_lines += write_genealogy(out, record);
  } else if (person.birth_date[0] != '\0') {
    put_gedcom_line(out, "1 BIRT");
    write_gedcom_date(out, 2, person.birth_date);
  }

  tree.families.write_links(out, person_number_or_none(number),
                            &sex_lines);

  if (tree.biography_numbers.contains(number)) {
    const std::vector<std::string>* lines = tree.biographies.find(number);
    if (lines != nullptr) write_biography(out, *lines);
  }
  if (tree.reference_numbers.contains(number)) {
    const std::vector<std::string>* lines = tree.references.find(number);
    if (lines != nullptr) write_references(out, *lines, sex_lines);
  }
}

// The person pass over NAMFILE.TMP (open in `names`).
void write_persons(std::string& out, const ExportSources& tree, DosFile* names) {
  // Each line: the padded number as its sort key, then a name record.
  RecordLine line;
  NameRecord person;
  while (read_record_line(names, &line) != DOS_EOF) {
    if (parse_name_record(line, &person, 1)) write_person(out, tree, person);
  }
}

// One FAM record per couple, with the marriage from the first record of
// either spouse that names the other, and the children.
void write_families(std::string& out, const ExportSources& tree) {
  char husband[16];
  char wife[16];
  for (const FamilyLine& line : tree.families.lines) {
    if (line.starts_family) {
      put_gedcom_line(out, "0 @F%u@ FAM", line.family);
      put_gedcom_line(out, "1 HUSB @I%u@", line.husband);
      put_gedcom_line(out, "1 WIFE @I%u@", line.wife);
      char index[16];
      std::snprintf(index, sizeof index, "%u", line.family);
      show_name_and_number("FAMILY GROUP:", index);
      std::snprintf(husband, sizeof husband, "%u", line.husband);
      std::snprintf(wife, sizeof wife, "%u", line.wife);
      const Marriage* marriage = tree.genealogy.find_marriage(husband, wife);
      if (marriage != nullptr) write_event(out, "MARR", marriage->date, marriage->place);
    }
    // Lines of the couple 0/0 before the first family have no record to
    // stand in.
    if (line.child != 0 && line.family != 0) {
      put_text_line(out, "1 CHIL @I", line.child_text.c_str(), "@");
    }
  }
}

bool has_high_bytes(const std::string& text) {
  for (unsigned char c : text) {
    if (c > 127) return true;
  }
  return false;
}

// The PC character set's letters in UTF-8; ASCII stays as it is.
std::string to_utf8(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (unsigned char c : text) {
    if (c < 128) {
      out.push_back(static_cast<char>(c));
    } else {
      append_utf8(out, cp437_glyph(c));
    }
  }
  return out;
}

// Writes the assembled file; false, with the file removed, after a write
// error, which the user is told about.
bool finish_gedcom_file(DosFile* file, const char* name, const std::string& top,
                        const std::string& labels, const std::string& body) {
  std::string text = top;
  const bool wide = has_high_bytes(labels) || has_high_bytes(body);
  if (wide) put_gedcom_line(text, "1 CHAR UTF-8");
  text += labels;
  text += body;
  if (wide) text = to_utf8(text);
  dos_write(file, text.data(), text.size());
  if (finish_and_replace(file, kGedcomTemporary, name) != 0) {
    complain_about_file("CANNOT WRITE:", name);
    return false;
  }
  return true;
}

}  // namespace

void write_gedcom_export() {
  status_box("", "CREATING GEDCOM FILE", "", "");
  DosFile* names_of_files = open_or_complain("GEDCOM.TMP", "r");
  if (names_of_files == nullptr) {
    pause_for_enter();
    return;
  }
  char base[kNameSize];
  char gedcom_name[kNameSize];
  read_field(base, kNameSize, names_of_files);
  read_field(gedcom_name, kNameSize, names_of_files);
  dos_close(names_of_files);
  set_base_name(base);
  derive_data_file_names();

  if (number_family_lines() != 0) return;
  DosFile* gedcom = open_temporary_file(kGedcomTemporary, "w");
  if (gedcom == nullptr) {
    complain_cannot_open(gedcom_name);
    pause_for_enter();
    return;
  }
  std::string top;
  std::string labels;
  write_header(top, labels, base);

  DosFile* names = open_or_complain(kNames, "r");
  if (names == nullptr) {
    finish_gedcom_file(gedcom, gedcom_name, top, labels, "");
    pause_for_enter();
    return;
  }
  ExportSources tree;
  tree.address_numbers.load("ADR.TMP");
  tree.biography_numbers.load("BIO.TMP");
  tree.genealogy_numbers.load("GENCK.TMP");
  tree.reference_numbers.load("REF.TMP");
  tree.addresses.load(address_file);
  tree.genealogy.load(genealogy_file);
  tree.biographies.load(biography_file);
  tree.references.load(reference_file);
  tree.families.load(kNumberedFamilyLines);

  std::string body;
  write_persons(body, tree, names);
  dos_close(names);
  write_families(body, tree);
  put_gedcom_line(body, "0 TRLR");
  release_family_links();
  family_links_loaded = false;
  if (!finish_gedcom_file(gedcom, gedcom_name, top, labels, body)) return;
  for (const char* name : export_temp_files) dos_remove(name);
}
