// The family lines of the export, numbered into families once, with an
// index from each person number to the lines that name it.
//
// For one person, walking the whole file would give: "1 SEX M" or "1 SEX F"
// at the first line where the person is the husband or the wife (when no
// SEX line was written before), "1 FAMS" at the first line of each family
// the person is a spouse in, and "1 FAMC" at each line where the person is
// the child. Only the lines that name the person can give one of those, and
// the family index of a line does not depend on who is asking, so the index
// gives the same lines without the walk.
#include "gedcom/export_families.h"

#include <cstdio>

#include "gedcom/export_lines.h"
#include "shared/data/dos_file.h"
#include "shared/data/field_reader.h"
#include "shared/data/records.h"

bool ExportFamilies::load(const char* file_name) {
  lines.clear();
  lines_of.clear();
  DosFile* file = dos_open(file_name, "r");
  opened = file != nullptr;
  if (!opened) return false;
  char husband[NUMBER_SIZE];
  char wife[NUMBER_SIZE];
  char child[NUMBER_SIZE];
  unsigned family = 0;
  unsigned current_husband = 0;
  unsigned current_wife = 0;
  unsigned largest = 0;
  while (read_field(husband, NUMBER_SIZE, file) != DOS_EOF &&
         read_field(wife, NUMBER_SIZE, file) != DOS_EOF &&
         read_field(child, NUMBER_SIZE, file) != DOS_EOF) {
    FamilyLine line{person_number_or_none(husband), person_number_or_none(wife), person_number_or_none(child), child, 0, false};
    if (line.husband != current_husband || line.wife != current_wife) {
      current_husband = line.husband;
      current_wife = line.wife;
      ++family;
      line.starts_family = true;
    }
    line.family = family;
    for (unsigned n : {line.husband, line.wife, line.child}) largest = n > largest ? n : largest;
    lines.push_back(std::move(line));
  }
  dos_close(file);
  lines_of.resize(static_cast<size_t>(largest) + 1);
  for (size_t i = 0; i < lines.size(); ++i) {
    const FamilyLine& line = lines[i];
    const int index = static_cast<int>(i);
    lines_of[line.husband].push_back(index);
    if (line.wife != line.husband) lines_of[line.wife].push_back(index);
    if (line.child != line.husband && line.child != line.wife) lines_of[line.child].push_back(index);
  }
  return true;
}

void ExportFamilies::write_links(std::string& out, unsigned person, int* sex_lines) const {
  if (person >= lines_of.size()) return;
  int spouse_lines = 0;
  for (int index : lines_of[person]) {
    const FamilyLine& line = lines[static_cast<size_t>(index)];
    if (line.husband == person || line.wife == person) {
      if (spouse_lines == 0 && *sex_lines == 0) {
        put_gedcom_line(out, "1 SEX %s", line.husband == person ? "M" : "F");
        ++*sex_lines;
      }
      if (line.starts_family) put_gedcom_line(out, "1 FAMS @F%u@", line.family);
      ++spouse_lines;
    }
    if (line.child != 0 && line.child == person) put_gedcom_line(out, "1 FAMC @F%u@", line.family);
  }
}
