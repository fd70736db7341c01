// The family lines of the export (GRP1.TMP: husband or father, wife or
// mother, child or 0, sorted), read once and numbered into families.
//
// Consecutive lines with the same first two numbers are one family; the
// families are numbered 1, 2, 3 in file order. A couple line (child 0)
// stands first in its family once the file is sorted, then the child lines.
#pragma once

#include <string>
#include <vector>

struct FamilyLine {
  unsigned husband;
  unsigned wife;
  unsigned child;
  std::string child_text;  // the third field as read
  unsigned family;         // the family index of this line (0 before the first family)
  bool starts_family;      // the first line of its family
};

struct ExportFamilies {
  bool opened = false;
  std::vector<FamilyLine> lines;
  // For each person number: the lines naming it in any of the three places.
  std::vector<std::vector<int>> lines_of;

  // Reads the file; false when it cannot be opened.
  bool load(const char* file_name);
  // The person's SEX, FAMS and FAMC lines from the family lines, appended to
  // `out`. `sex_lines` counts the SEX lines written for the person so far:
  // the family lines give a sex only to a person who has none yet.
  void write_links(std::string& out, unsigned person, int* sex_lines) const;
};
