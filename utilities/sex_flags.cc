// UPDATE SEX FLAGS.
//
// A sex table holds one entry per person number (every number from 1 to
// 65,535). It is filled in four steps: each record's own sex ("M", "F", or
// "?" for anything else); then two link passes over the records in file
// order, in which a father is male, a mother female, the spouse of a male
// female and the spouse of a female male, and a person without a sex takes
// the opposite of a spouse whose entry is known. Two passes settle a wife
// whose husband is known to be male only from a later record; what two
// passes do not reach stays "?". When anything is unsettled, the user is
// asked about every "?" ("SEX?") and every contradiction "X" ("SEX??").
// Finally the genealogy file is rewritten through GEN.TMP with "M" or "F"
// wherever the table says so; a record that already holds "M" or "F"
// changes only when the user answered for it.
//
// The file is read once; the link passes run over a compact copy of the
// links in memory.
#include "utilities/sex_flags.h"

#include <cstdio>
#include <vector>

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/data/records.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/tree_change.h"
#include "utilities/genealogy_pass.h"

namespace {

constexpr unsigned kTableSize = 65536;

// The links of one record, as person numbers (0: none or not a number in
// the table).
struct LinkRecord {
  unsigned number;
  char sex;  // the record's own sex character, 0 when empty
  unsigned father;
  unsigned mother;
  unsigned spouses[4];
};

std::vector<char> sex_table;


void mark(unsigned number, char sex) {
  if (number != 0) sex_table[number] = mark_sex(sex_table[number], sex);
}

char entry(unsigned number) { return number != 0 ? sex_table[number] : 0; }

// Reads every record's links and marks its own sex.
void read_links(DosFile* file, std::vector<LinkRecord>* records) {
  GenealogyRecord record;
  while (read_genealogy_record(file, &record) == 0) {
    LinkRecord links{};
    links.number = person_number_in_range(record.number);
    links.sex = record.sex[0];
    links.father = person_number_in_range(record.father);
    links.mother = person_number_in_range(record.mother);
    for (int i = 0; i < 4; ++i) links.spouses[i] = person_number_in_range(record.marriages[i].spouse);
    records->push_back(links);
    mark(links.number, links.sex == 'M' || links.sex == 'F' ? links.sex : '?');
  }
}

void link_pass(const std::vector<LinkRecord>& records) {
  for (const LinkRecord& r : records) {
    mark(r.father, 'M');
    mark(r.mother, 'F');
    if (r.sex == 'M' || r.sex == 'F') {
      // The record's own sex wins over whatever the links said before.
      if (r.number != 0) sex_table[r.number] = r.sex;
      for (unsigned spouse : r.spouses) mark(spouse, r.sex == 'M' ? 'F' : 'M');
      continue;
    }
    for (unsigned spouse : r.spouses) {
      if (entry(spouse) == 'M') mark(r.number, 'F');
    }
    for (unsigned spouse : r.spouses) {
      if (entry(spouse) == 'F') mark(r.number, 'M');
    }
  }
}

// Asks about every unsettled and contradictory person, when anyone is
// unsettled; ESC ends the questions, keeping the answers given so far.
void ask_questions() {
  bool unsettled = false;
  for (unsigned n = 1; n < kTableSize && !unsettled; ++n) unsettled = sex_table[n] == '?';
  if (!unsettled) return;
  for (unsigned n = 1; n < kTableSize; ++n) {
    if (sex_table[n] != '?' && sex_table[n] != 'X') continue;
    char name[NAME_SIZE] = "";
    char number[NUMBER_SIZE];
    std::snprintf(number, sizeof number, "%u", n);
    lookup_person(name, number);
    char shown[NUMBER_SIZE];
    std::snprintf(shown, sizeof shown, "%u", n);
    char answer[2] = "";
    const bool caller_upper = set_upper_case_input(true);
    const int key = prompt_box(name, shown, sex_table[n] == 'X' ? "SEX??" : "SEX?", answer, 2);
    set_upper_case_input(caller_upper);
    if (key == KEY_CODE_ESC) return;
    if (answer[0] == 'M' || answer[0] == 'F') sex_table[n] = answer[0];
  }
}

void set_settled_sex(GenealogyRecord* record) {
  const char settled = entry(person_number_in_range(record->number));
  if (settled == 'M' || settled == 'F') {
    record->sex[0] = settled;
    record->sex[1] = '\0';
  }
}

}  // namespace

char mark_sex(char entry, char sex) {
  if (entry == 'X') return 'X';
  if (sex == 'F') return entry == 'M' ? 'X' : 'F';
  if (sex == 'M') return entry == 'F' ? 'X' : 'M';
  return '?';
}

void update_sex_flags() {
  sex_table.assign(kTableSize, 0);
  DosFile* file = dos_open(genealogy_file, "r");
  if (file == nullptr) return;
  status_box("", "UPDATING SEX FLAGS", "", "");
  std::vector<LinkRecord> records;
  read_links(file, &records);
  dos_close(file);
  link_pass(records);
  link_pass(records);
  status_box("", "", "", "");
  ask_questions();
  status_box("", "SETTING SEX FLAGS", "", "");
  std::vector<RewriteStep> steps{genealogy_pass_step("GEN.TMP", set_settled_sex)};
  TreeChange change("UPDATE SEX FLAGS");
  if (rewrite_data_files(steps) != 0) pause_for_enter();
  // The store's copy of the genealogy file is out of date now.
  release_family_links();
  status_box("", "", "", "");
  sex_table.clear();
  sex_table.shrink_to_fit();
}
