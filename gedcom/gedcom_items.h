// How the five miscellaneous items of a tree go into GEDCOM, by their
// headings: as the standard attribute a heading names ("OCCUPATION" as OCCU,
// "CHURCH AFFILIATION" as RELI, "CAUSE OF DEATH" as CAUS under DEAT), else
// as a FACT whose TYPE is the heading. The export and the import ask the
// same question, so an item goes out and comes back in the same place.
#pragma once

#include <string>

struct ItemForm {
  std::string tag;   // "OCCU", "RELI", ..., "CAUS" (a line under DEAT), or "FACT"
  std::string type;  // for FACT: the TYPE value (the heading, or "ITEM n" without one)
};

// The forms of items 1 to 5 from their headings. A standard tag goes to the
// first heading that names it; a later heading naming it again gets FACT.
void item_forms(const char (*headings)[32], ItemForm forms[5]);
