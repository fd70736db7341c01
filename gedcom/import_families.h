// Family groups of the GEDCOM import. A GEDCOM file links persons through
// family records (FAM); the genealogy file holds each person's parents and
// spouses. The family group scan writes one line of FGROUP.TMP per family
// record:
//   "@family@|husband|wife|marriage date|marriage place|husband's other family|wife's other family"
// and the genealogy file maker applies a person's FAMS and FAMC links from it.
//
// The genealogy maker reads FGROUP.TMP once into an index by family
// identifier (the first line of an identifier wins, as a scan from the top
// would find it), so applying a family costs the same for every person. A
// family's marriage date and place are those of its first MARR. The scan
// also notes the children that each family's CHIL lines name, so that a
// child whose own record lacks the FAMC line still gets its parents.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/import_reader.h"
#include "shared/data/records.h"

constexpr const char* FAMILY_GROUP_FILE = "FGROUP.TMP";

// The family identifier that a FAMS or FAMC value names, as FGROUP.TMP holds
// it: "@" and at most 15 characters of the identifier, "@".
std::string family_key(std::string_view value);

// Reads the whole GEDCOM text and writes FGROUP.TMP (needs the identifier
// table). Returns 0, or -1 when FGROUP.TMP could not be written.
int scan_family_groups(const std::string& gedcom_text);

// Reads FGROUP.TMP into the index; a missing file gives an empty index.
void load_family_groups();
void release_family_groups();

// The partners (person numbers, 0 for none) of the family `identifier`
// ("@F1@") in the index: false when the file has no such family or it names
// neither partner.
bool find_family_partners(const std::string& identifier, unsigned* husband, unsigned* wife);

// The families (identifiers, "@F1@") whose CHIL lines name person `child`,
// as the last family group scan found them.
const std::vector<std::string>* families_listing_child(unsigned child);

enum class FamilyRole { kSpouse, kChild };

// Applies the family named by the current line's value to `record` (the
// person `self`): as child, the family's husband and wife become father and
// mother where those are empty; as spouse, the partner fills the first free
// spouse slot with the marriage date and place, and the partner's other
// families are followed in turn. Returns the number of families applied.
int apply_family_group(FamilyRole role, GenealogyRecord* record, unsigned self);
