// UPDATE SEX FLAGS: fills in the sex of the genealogy records that lack one,
// from the family links of the whole tree and, where they do not settle it,
// from the user's answers.
#pragma once

// The menu job. A tree without a genealogy file is left alone, silently.
void update_sex_flags();

// The sex table's entries: 0 (number not met), 'M', 'F', '?' (a record
// without "M" or "F" that nothing has settled) or 'X' (marked both ways).
// Marking follows one rule: 'X' stays; 'M' on 'F' (or 'F' on 'M') gives 'X';
// '?' always gives '?'.
char mark_sex(char entry, char sex);
