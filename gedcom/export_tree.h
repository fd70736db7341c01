// A tree's files read once for the export and indexed in memory by person
// number (the number as text, as the files hold it), so that every person's
// data is found without reading a file again.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "shared/data/records.h"

// Entries by person number text. A number written plainly (1 to 5 digits,
// no leading zero, below 65,536) is looked up in a table by its value; any
// other text (empty, "007", damaged) in a map, so that lookups stay
// comparisons of text as the files mean them.
template <class T>
class ByNumber {
 public:
  // The entry of `number`, or nullptr.
  const T* find(const char* number) const;
  // The entry of `number`, made empty when it is new.
  T& at(const char* number);
  // Calls f(entry) for every entry.
  template <class F>
  void each(F f) const {
    for (size_t i = 0; i < table_.size(); ++i) {
      if (present_[i]) f(table_[i]);
    }
    for (const auto& [number, entry] : others_) f(entry);
  }

 private:
  std::vector<T> table_;
  std::vector<bool> present_;
  std::unordered_map<std::string, T> others_;
};

// A number list of the export (ADR.TMP, BIO.TMP, GENCK.TMP, REF.TMP): one
// person number per line. A list that cannot be opened holds everybody.
struct ExportNumberList {
  bool opened = false;
  ByNumber<char> numbers;

  void load(const char* file_name);
  bool contains(const char* number) const { return !opened || numbers.find(number) != nullptr; }
};

// The genealogy file: every record in file order.
struct ExportGenealogy {
  bool opened = false;
  std::vector<GenealogyRecord> records;
  ByNumber<std::vector<int>> by_number;  // record indexes, file order

  void load(const char* file_name);
  // The first record of `number`, or nullptr.
  const GenealogyRecord* find(const char* number) const;
  // The marriage slot that links a couple: the first record of either
  // spouse with a slot naming either of them; nullptr when there is none.
  const Marriage* find_marriage(const char* husband, const char* wife) const;
};

// The address book file: the first record of each number.
struct ExportAddresses {
  bool opened = false;
  std::vector<AddressRecord> records;
  ByNumber<int> first;  // index of the number's first record

  void load(const char* file_name);
  const AddressRecord* find(const char* number) const;
};

// A block file (biographies, references): the text lines of each number's
// blocks, all blocks in file order, each line whole.
struct ExportBlocks {
  bool opened = false;
  ByNumber<std::vector<std::string>> lines;

  void load(const char* file_name);
  const std::vector<std::string>* find(const char* number) const { return lines.find(number); }
};
