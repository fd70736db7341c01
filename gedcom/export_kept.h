// The lines a GEDCOM import kept (shared/data/kept_lines.h), written back by
// the export under the lines they stood under.
//
// A person's kept lines go into the person's INDI record: each group under
// the line its anchor names (the record, NAME, the birth and its DATE and
// PLAC, a FAMC or FAMS link, ...), the originals in place of the fields
// that still hold what the import made of them (the whole place, the date
// as written, the name with its surname where the file had it, the
// original letters), the notes as NOTE lines. The lines of family records
// (anchors "FAM s ...") go into the FAM record of the person and s; a
// family that only kept lines name (a fifth marriage, a partner alone, an
// adoptive family) is added to the export's families first. The tree's
// block gives the records that belong to nobody and the header's lines.
// Pointers become the export's (@I12@, @F3@, a record's own id); a pointer
// to nothing is left out with the lines under it. Text goes out in its own
// letters (tree text to UTF-8).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "gedcom/export_families.h"
#include "gedcom/export_tree.h"
#include "gedcom/gedcom_node.h"
#include "shared/data/kept_lines.h"

class ExportKept {
 public:
  // Reads the reference blocks of `persons` and the tree's block; adds to
  // `families` the families that only kept lines name, and the children
  // their FAMC and CHIL lines give.
  void load(const std::vector<unsigned>& persons, const ExportBlocks& references, const ExportGenealogy& genealogy,
            ExportFamilies* families);

  // The kept lines of person `number`, or nullptr.
  const KeptBlock* person(unsigned number) const;

  // NAME (and TITL) of a person whose name list name is `name`: true, with
  // the record's NAME line added, when the kept original still applies.
  bool add_name(GedcomNode& indi, unsigned self, const char* name) const;
  // The person's kept lines, originals and notes, into `indi` (built from
  // the tree's fields, `record` the person's genealogy record).
  void add_to_person(GedcomNode& indi, unsigned self, const GenealogyRecord& record, const ExportFamilies& families,
                     bool has_sex, bool day_first) const;
  // The kept lines of a family's record into `fam`.
  void add_to_family(GedcomNode& fam, const ExportFamily& family, const ExportGenealogy& genealogy,
                     const ExportFamilies& families, bool day_first) const;
  // The records of the tree's block, and the header's kept lines into `head`.
  std::vector<GedcomNode> records(const ExportFamilies& families, bool day_first) const;
  void add_to_header(GedcomNode& head, const ExportFamilies& families, bool day_first) const;
  // The ids of the records of the tree's block.
  const std::vector<std::string>& record_ids() const { return record_ids_; }
  // The id of the first SUBM record the kept header points to, or "".
  std::string submitter() const;
  // The level-1 tags of the persons' kept lines (and "CAUS" when a kept line
  // is one): an item written in the same tag would not be told from them.
  void collect_tags(std::vector<std::string>* tags) const;

 private:
  std::unordered_map<unsigned, KeptBlock> persons_;
  KeptBlock tree_;
  std::vector<std::string> record_ids_;
};
