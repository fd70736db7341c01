// What a merge of two persons makes of them: the two records as they
// stand, which side's value is kept for each field, and the one person
// that results. The merge screen shows and changes the choices; the merge
// (merge_files.h) writes the result into every file.
//
// The first person keeps the number; the second's number disappears. A
// field keeps the first's value, or the second's where the first's is
// empty, until the user chooses the other side. Marriages are united: the
// first's slots stay where they are, a spouse both name is one marriage
// (place and date from the side kept), the second's other marriages fill
// the empty slots, and any past the fourth are kept in the references.
// Addresses, biography and references of both are kept.
#pragma once

#include <string>
#include <vector>

#include "shared/data/records.h"

enum MergeField {
  kMergeName,
  kMergeSex,
  kMergeGroup,
  kMergeBirthDate,
  kMergeBirthPlace,
  kMergeDeathDate,
  kMergeDeathPlace,
  kMergeFather,
  kMergeMother,
  kMergeMarriage1,  // .. kMergeMarriage1 + 3
  kMergeItem1 = kMergeMarriage1 + 4,  // .. kMergeItem1 + 4
  kMergeAddresses = kMergeItem1 + 5,
  kMergeBiography,
  kMergeReferences,
  kMergeFieldCount,
};

// One person as the files hold it.
struct MergeSide {
  std::string number;         // plain person number
  bool listed = false;        // has a name list record
  NameRecord name{};          // the first one
  bool has_record = false;    // has a genealogy record
  GenealogyRecord record{};   // the one the suite's lookups take
  int addresses = 0;          // address book records
  std::string address;        // the first one's street and city, for the screen
  int biography_lines = 0;    // text lines of all the person's biography blocks
  int reference_lines = 0;    // and reference blocks
  int reference_blocks = 0;
};

// A marriage of the merged person, and where it comes from.
struct MergeMarriage {
  bool in_first = false;
  bool in_second = false;
  Marriage first{};   // the first's slot with this spouse
  Marriage second{};  // the second's
  int kept = 0;       // whose place and date are kept: 0 first, 1 second
  bool empty() const { return !in_first && !in_second; }
  const Marriage& result() const { return kept == 0 && in_first ? first : in_second ? second : first; }
};

struct MergePlan {
  MergeSide side[2];                    // 0 the first (kept), 1 the second
  int kept[kMergeFieldCount] = {};      // 0 or 1: whose value each field keeps
  // Slots 1-4 of the merged record (an empty one stays empty), then the
  // marriages past the fourth.
  std::vector<MergeMarriage> marriages;
};

// Reads both persons from the current tree's files and sets the first
// choices. 0, or -1 when either is not in the name list (no plan).
int make_merge_plan(const char* first, const char* second, MergePlan* plan);
// The plan with the two persons' roles exchanged (the other number kept).
void swap_merge_plan(MergePlan* plan);

// A field's value on one side as text ("" for none); a person number for
// father, mother and the marriages' spouses.
std::string merge_field_value(const MergePlan& plan, int side, int field);
// Whether TAB can choose the other side for `field`.
bool merge_field_has_choice(const MergePlan& plan, int field);
// Chooses the other side for `field` (when it has a choice).
void switch_merge_field(MergePlan* plan, int field);

// The merged person's name list record and genealogy record (numbered as
// the first), and the marriages past the fourth.
NameRecord merged_name_record(const MergePlan& plan);
GenealogyRecord merged_genealogy_record(const MergePlan& plan);
bool merged_has_record(const MergePlan& plan);
std::vector<Marriage> merged_extra_marriages(const MergePlan& plan);

// Why the merge cannot be done, as up to two lines for an alert, or empty
// lines when it can: the same person twice, the merged person his own
// spouse (the two are married to each other), his own ancestor (through
// the parents kept, or one is the other's ancestor), or both parents of one
// child. Reads the genealogy file (through the family-links store).
struct MergeRefusal {
  std::string line1;
  std::string line2;
  bool refused() const { return !line1.empty(); }
};
MergeRefusal merge_refusal(const MergePlan& plan);
