// A tree's files read once for the export and indexed in memory by person
// number (the number as text, as the files hold it), so that every person's
// data is found without reading a file again.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "shared/data/records.h"

// A number list of the export (ADR.TMP, BIO.TMP, GENCK.TMP, REF.TMP): one
// person number per line. A list that cannot be opened holds everybody.
struct ExportNumberList {
  bool opened = false;
  std::unordered_set<std::string> numbers;

  void load(const char* file_name);
  bool contains(const char* number) const { return !opened || numbers.count(number) != 0; }
};

// The genealogy file: every record in file order.
struct ExportGenealogy {
  bool opened = false;
  std::vector<GenealogyRecord> records;
  std::unordered_map<std::string, std::vector<int>> by_number;  // record indexes, file order
  // For each spouse number: the records naming it, each with its first slot
  // that does, in file order.
  std::unordered_map<std::string, std::vector<std::pair<int, int>>> naming_spouse;

  void load(const char* file_name);
  // The first record of `number`, or nullptr.
  const GenealogyRecord* find(const char* number) const;
  // Fills the empty spouse slots of `record` (the record of `number`, or an
  // empty one) from the records that name `number` as a spouse, in file
  // order, skipping persons already in a slot; returns how many it added.
  int complete_spouses(const char* number, GenealogyRecord* record) const;
  // The marriage slot that links a couple: the first record of either
  // spouse with a slot naming either of them; nullptr when there is none.
  const Marriage* find_marriage(const char* husband, const char* wife) const;
};

// The address book file: the first record of each number.
struct ExportAddresses {
  bool opened = false;
  std::unordered_map<std::string, AddressRecord> by_number;

  void load(const char* file_name);
  const AddressRecord* find(const char* number) const;
};

// A block file (biographies, references): the text lines of each number's
// blocks, all blocks in file order, each line cut to 79 characters.
struct ExportBlocks {
  bool opened = false;
  std::unordered_map<std::string, std::vector<std::string>> lines;

  void load(const char* file_name);
  const std::vector<std::string>* find(const char* number) const;
};
