// The tree's files for the export, each read once from its start.
//
// The export needs, for every person, the first genealogy and address
// record of that number and every biography and reference block of it,
// and, for every couple, the first record of either spouse that names the
// other. Reading the files once into tables by number gives each of those
// in the time of its answer, where a search from the start of a file for
// every person would make the export's time grow with the square of the
// tree.
#include "gedcom/export_tree.h"

#include <algorithm>
#include <cstring>

#include "shared/data/dos_file.h"
#include "shared/data/family_links_tables.h"
#include "shared/data/field_reader.h"

template <class T>
const T* ByNumber<T>::find(const char* number) const {
  const long value = plain_number(number);
  if (value >= 0) {
    const size_t i = static_cast<size_t>(value);
    return i < present_.size() && present_[i] ? &table_[i] : nullptr;
  }
  auto it = others_.find(number);
  return it == others_.end() ? nullptr : &it->second;
}

template <class T>
T& ByNumber<T>::at(const char* number) {
  const long value = plain_number(number);
  if (value < 0) return others_[number];
  const size_t i = static_cast<size_t>(value);
  if (i >= table_.size()) {
    const size_t size = std::max(i + 1, table_.size() * 2);
    table_.resize(size);
    present_.resize(size, false);
  }
  present_[i] = true;
  return table_[i];
}

template class ByNumber<char>;
template class ByNumber<int>;
template class ByNumber<std::vector<int>>;
template class ByNumber<std::vector<std::string>>;

void ExportNumberList::load(const char* file_name) {
  numbers = {};
  DosFile* file = dos_open(file_name, "r");
  opened = file != nullptr;
  if (!opened) return;
  char number[NUMBER_SIZE];
  for (;;) {
    int end = read_field(number, NUMBER_SIZE, file);
    if (end == DOS_EOF && number[0] == '\0') break;
    numbers.at(number) = 1;
    if (end == '|') end = skip_line(file);
    if (end == DOS_EOF) break;
  }
  dos_close(file);
}

void ExportGenealogy::load(const char* file_name) {
  records.clear();
  by_number = {};
  DosFile* file = dos_open(file_name, "r");
  opened = file != nullptr;
  if (!opened) return;
  // Room for the records a file of this size usually holds (a record with
  // dates and places takes some 50 to 100 bytes), so that they are seldom
  // moved while they are read.
  records.reserve(static_cast<size_t>(std::max(0L, dos_file_length(file_name))) / 48 + 1);
  GenealogyRecord record;
  while (read_genealogy_record(file, &record) == 0) {
    by_number.at(record.number).push_back(static_cast<int>(records.size()));
    records.push_back(record);
  }
  dos_close(file);
}

const GenealogyRecord* ExportGenealogy::find(const char* number) const {
  const std::vector<int>* indexes = by_number.find(number);
  return indexes == nullptr ? nullptr : &records[static_cast<size_t>(indexes->front())];
}

const Marriage* ExportGenealogy::find_marriage(const char* husband, const char* wife) const {
  static const std::vector<int> kNone;
  auto list_of = [this](const char* number) -> const std::vector<int>& {
    const std::vector<int>* indexes = by_number.find(number);
    return indexes == nullptr ? kNone : *indexes;
  };
  const std::vector<int>& first = list_of(husband);
  const std::vector<int>& second = std::strcmp(husband, wife) == 0 ? kNone : list_of(wife);
  // Both lists are in file order: walk them together.
  size_t a = 0;
  size_t b = 0;
  while (a < first.size() || b < second.size()) {
    int index;
    if (b >= second.size() || (a < first.size() && first[a] < second[b])) {
      index = first[a++];
    } else {
      index = second[b++];
    }
    const GenealogyRecord& record = records[static_cast<size_t>(index)];
    for (const Marriage& m : record.marriages) {
      if (std::strcmp(m.spouse, husband) == 0 || std::strcmp(m.spouse, wife) == 0) return &m;
    }
  }
  return nullptr;
}

void ExportAddresses::load(const char* file_name) {
  records.clear();
  first = {};
  DosFile* file = dos_open(file_name, "r");
  opened = file != nullptr;
  if (!opened) return;
  AddressRecord record;
  while (read_address_record(file, &record) == 0) {
    if (first.find(record.number) != nullptr) continue;  // the first record of a number counts
    first.at(record.number) = static_cast<int>(records.size());
    records.push_back(record);
  }
  dos_close(file);
}

const AddressRecord* ExportAddresses::find(const char* number) const {
  const int* index = first.find(number);
  return index == nullptr ? nullptr : &records[static_cast<size_t>(*index)];
}

void ExportBlocks::load(const char* file_name) {
  lines = {};
  DosFile* file = dos_open(file_name, "r");
  opened = file != nullptr;
  if (!opened) return;
  char number[NUMBER_SIZE];
  std::string line;
  while (read_block_start(file, number) == 0) {
    std::vector<std::string>& kept = lines.at(number);
    // A read that ends at the closing "|" or at the end of the file ends the
    // block; its text is not a line of the block.
    while (read_whole_block_line(file, &line) == '\n') kept.push_back(line);
  }
  dos_close(file);
}
