// Saving a person's genealogy record from the FAMILY RECORDS screen: the
// checks that refuse a record, the questions asked about it, and the one
// rewrite that puts it, its mirrored marriages and its birth date in place.
#pragma once

#include <string>
#include <vector>

#include "shared/data/records.h"

// Why the record `after` of person `number` cannot be saved: "" when it can,
// otherwise the alert lines (what, whose number, why).
struct FamilyRefusal {
  std::string what;    // "FATHER", "SPOUSE 2", ... or the person's name
  std::string number;  // "(#12)"
  std::string why;     // "NO SUCH PERSON", "IS A DESCENDANT", ...
  bool refused() const { return !why.empty(); }
};
FamilyRefusal family_record_refusal(const char* number, const GenealogyRecord& after);

// The questions to ask before saving: "FATHER IS RECORDED AS FEMALE. SAVE
// ANYWAY?" and the mother's, for those that apply.
std::vector<std::string> family_record_questions(const GenealogyRecord& after);

// Writes `after` as the genealogy record of person `number`, in place of
// the person's first record or appended; makes every spouse's record name
// the person in a marriage slot with the same place and date, and removes
// the person from the records of the spouses of `before` that `after` no
// longer names; writes the birth date into the person's name list records
// when it differs there. Both files through the one safe rewrite, replaced
// together. Returns 0 when saved, -1 when every file is as it was (a spouse
// without a free marriage slot sets `*full_spouse` to that spouse's number).
// Releases the family-links store either way.
int write_family_record(const char* number, const GenealogyRecord& before,
                        const GenealogyRecord& after, std::string* full_spouse);

// Whether `text` is a person number as data files write it: digits without
// a leading zero, 1 to 65,535.
bool family_plain_number(const char* text);
