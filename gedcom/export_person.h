// One person of the export as a GEDCOM record (INDI): the tree's fields in
// the standard's lines, then the person's notes and the GEDCOM lines an
// import kept, each under the line it stood under.
#pragma once

#include "gedcom/export_families.h"
#include "gedcom/export_kept.h"
#include "gedcom/export_tree.h"
#include "gedcom/gedcom_items.h"
#include "gedcom/gedcom_node.h"
#include "shared/data/records.h"

// What every person's record is made from.
struct ExportSources {
  ExportNumberList address_numbers;
  ExportNumberList biography_numbers;
  ExportNumberList genealogy_numbers;
  ExportNumberList reference_numbers;
  ExportAddresses addresses;
  ExportGenealogy genealogy;
  ExportBlocks biographies;
  ExportBlocks references;
  ExportFamilies families;
  ExportKept kept;  // the lines an import kept, by person
  ItemForm items[5];
  bool day_first = false;  // numeric dates are day-month-year
};

// The xref of a person number as the name list holds it ("I12"), or "" for a
// number that names no person (empty, not digits).
std::string person_xref(const char* number);

// The INDI record of `person`; `record` is the person's genealogy record
// (empty when there is none, with the spouses other records name).
// `has_record` tells whether the genealogy file holds one.
GedcomNode person_record(const ExportSources& tree, const NameRecord& person, const GenealogyRecord& record,
                         bool has_record);

// The FAM record of `family`, with the marriage of the slot that links the
// couple.
GedcomNode family_record(const ExportSources& tree, const ExportFamily& family);
