// The records of persons and families in the export (see export_person.h).
//
// A person's record holds, in this order: NAME (the full name the import
// kept when the name list had to shorten it), SEX, BIRT, DEAT (with the
// cause of death when an item is that), the other items as the attributes
// their headings name or as FACT with TYPE, the address book entry as a
// residence (RESI with ADDR, the label name, phones and memo), FAMC and
// FAMS, the biography (a NOTE beginning "BIO:"), the subgroup flag
// (_FLAG), then what the reference blocks hold (export_kept.h): the notes as
// NOTE lines, and the GEDCOM lines an import kept, each under the line it
// stood under, the originals in place of the fields they were made into.
//
// FAMS links follow the person's own marriage slots, so that an import
// fills the slots in the same order; the families without a marriage (the
// parents of a child who never married, a parent alone) follow them.
#include "gedcom/export_person.h"

#include <cstdio>
#include <cstring>

#include "gedcom/export_lines.h"
#include "gedcom/import_reader.h"

namespace {

std::string utf8(const char* text) { return utf8_from_cp437(text); }

std::string family_xref(unsigned index) { return "F" + std::to_string(index); }

std::string pointer(const std::string& xref) { return "@" + xref + "@"; }

std::string person_pointer(unsigned number) { return "@I" + std::to_string(number) + "@"; }

// An event with a date and a place; nullptr when both are empty.
GedcomNode* add_event(GedcomNode& parent, const char* tag, const char* date, const char* place, bool day_first) {
  if (date[0] == '\0' && place[0] == '\0') return nullptr;
  GedcomNode& event = parent.add(tag);
  add_date(event, date, day_first);
  if (place[0] != '\0') event.add("PLAC", utf8(place));
  return &event;
}

void add_items(GedcomNode& person, const ExportSources& tree, const GenealogyRecord& record, GedcomNode* death) {
  // The cause of death first: `death` points into the person's lines, which
  // the other items would move.
  for (int i = 0; i < 5; ++i) {
    if (record.misc[i][0] == '\0' || tree.items[i].tag != "CAUS") continue;
    if (death == nullptr) death = &person.add("DEAT");
    death->add("CAUS", utf8(record.misc[i]));
  }
  for (int i = 0; i < 5; ++i) {
    const ItemForm& form = tree.items[i];
    if (record.misc[i][0] == '\0' || form.tag == "CAUS") continue;
    if (form.tag == "FACT") {
      person.add("FACT", utf8(record.misc[i])).add("TYPE", utf8(form.type.c_str()));
    } else {
      person.add(form.tag, utf8(record.misc[i]));
    }
  }
}

// The address book entry as the person's residence: the address as on a
// label (street, city and state, zip as ADDR and CONT lines), the label name
// under it, the phones and the memo.
void add_address(GedcomNode& person, const AddressRecord& a) {
  const bool address = a.street[0] != '\0' || a.city[0] != '\0' || a.zip[0] != '\0';
  if (!address && a.label_name[0] == '\0' && a.home_phone[0] == '\0' && a.work_phone[0] == '\0' &&
      a.memo[0] == '\0') {
    return;
  }
  GedcomNode& residence = person.add("RESI");
  if (address || a.label_name[0] != '\0') {
    std::string lines = utf8(a.street);
    if (a.city[0] != '\0' || a.zip[0] != '\0') lines += "\n" + utf8(a.city);
    if (a.zip[0] != '\0') lines += "\n" + utf8(a.zip);
    GedcomNode& addr = residence.add("ADDR", lines);
    if (a.label_name[0] != '\0') addr.add("_NAME", utf8(a.label_name));
  }
  if (a.home_phone[0] != '\0') residence.add("PHON", utf8(a.home_phone));
  if (a.work_phone[0] != '\0') {
    GedcomNode& phone = residence.add("PHON", utf8(a.work_phone));
    // A work phone without a home phone would come back as the home phone.
    if (a.home_phone[0] == '\0') phone.add("_WORK", "Y");
  }
  if (a.memo[0] != '\0') residence.add("NOTE", utf8(a.memo));
}

void add_family_links(GedcomNode& person, const ExportFamilies& families, unsigned self,
                      const GenealogyRecord& record) {
  // The family of the father and mother the record names; a further family
  // the person is a child in (adoptive parents) has its FAMC among the
  // lines an import kept, after this one, so that an import takes the
  // parents from the first.
  const unsigned father = person_number_in_range(record.father);
  const unsigned mother = person_number_in_range(record.mother);
  for (int index : families.child_in(self)) {
    const ExportFamily& family = families.families[static_cast<size_t>(index)];
    if (family.husband != father || family.wife != mother) continue;
    person.add("FAMC", pointer(family_xref(family.index)));
    break;
  }
  const std::vector<int>& partner = families.partner_in(self);
  std::vector<bool> written(partner.size(), false);
  auto write = [&](size_t k) {
    written[k] = true;
    person.add("FAMS", pointer(family_xref(families.families[static_cast<size_t>(partner[k])].index)));
  };
  for (const Marriage& m : record.marriages) {
    const unsigned spouse = person_number_in_range(m.spouse);
    if (spouse == 0) continue;
    for (size_t k = 0; k < partner.size(); ++k) {
      const ExportFamily& f = families.families[static_cast<size_t>(partner[k])];
      const unsigned other = f.husband == self ? f.wife : f.husband;
      if (!written[k] && f.couple && other == spouse) {
        write(k);
        break;
      }
    }
  }
  for (size_t k = 0; k < partner.size(); ++k) {
    if (!written[k]) write(k);
  }
}

void add_biography(GedcomNode& person, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  std::string text = "BIO:";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\n";
    text += utf8(lines[i].c_str());
  }
  person.add("NOTE", text);
}

}  // namespace

std::string person_xref(const char* number) {
  const size_t length = std::strlen(number);
  if (length == 0 || length >= NUMBER_SIZE) return "";
  for (const char* p = number; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return "";
  }
  return std::string("I") + number;
}

GedcomNode person_record(const ExportSources& tree, const NameRecord& person, const GenealogyRecord& record,
                         bool has_record) {
  const char* number = person.number;
  const unsigned self = person_number_in_range(number);
  GedcomNode indi{person_xref(number), "INDI", {}, {}};
  if (!tree.kept.add_name(indi, self, person.name)) add_name(indi, person.name);
  if (has_record && record.sex[0] != '\0') {
    if (std::strcmp(record.sex, "M") == 0 || std::strcmp(record.sex, "F") == 0 || std::strcmp(record.sex, "U") == 0) {
      indi.add("SEX", record.sex);
    } else {
      indi.add("_SEX", utf8(record.sex));
    }
  }
  if (has_record) {
    add_event(indi, "BIRT", record.birth_date, record.birth_place, tree.day_first);
    GedcomNode* death = add_event(indi, "DEAT", record.death_date, record.death_place, tree.day_first);
    add_items(indi, tree, record, death);
  } else if (person.birth_date[0] != '\0') {
    add_event(indi, "BIRT", person.birth_date, "", tree.day_first);
  }

  if (tree.address_numbers.contains(number)) {
    if (const AddressRecord* address = tree.addresses.find(number)) add_address(indi, *address);
  }
  add_family_links(indi, tree.families, person_number_in_range(number), record);
  if (tree.biography_numbers.contains(number)) {
    if (const std::vector<std::string>* lines = tree.biographies.find(number)) add_biography(indi, *lines);
  }
  if (person.flag[0] != '\0') indi.add("_FLAG", utf8(person.flag));
  tree.kept.add_to_person(indi, self, record, tree.families, has_record && record.sex[0] != '\0', tree.day_first);
  // Names kept from another file: their slashes as the standard has them.
  for (GedcomNode& line : indi.children) {
    if (line.tag == "NAME") line.value = standard_personal_name(line.value);
  }
  return indi;
}

GedcomNode family_record(const ExportSources& tree, const ExportFamily& family) {
  GedcomNode fam{family_xref(family.index), "FAM", {}, {}};
  if (family.husband != 0) fam.add("HUSB", person_pointer(family.husband));
  if (family.wife != 0) fam.add("WIFE", person_pointer(family.wife));
  if (family.couple) {
    const std::string husband = std::to_string(family.husband);
    const std::string wife = std::to_string(family.wife);
    const Marriage* marriage = tree.genealogy.find_marriage(husband.c_str(), wife.c_str());
    GedcomNode* event = nullptr;
    if (marriage != nullptr) event = add_event(fam, "MARR", marriage->date, marriage->place, tree.day_first);
    // A marriage the tree knows without date or place.
    if (event == nullptr) fam.add("MARR", "Y");
  }
  for (unsigned child : family.children) fam.add("CHIL", person_pointer(child));
  tree.kept.add_to_family(fam, family, tree.genealogy, tree.families, tree.day_first);
  return fam;
}
