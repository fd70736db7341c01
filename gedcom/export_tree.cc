// The tree's files for the export, each read once from its start.
//
// The export needs, for every person, the first genealogy and address
// record of that number, every biography and reference block of it, the
// records that name the person as a spouse, and, for every couple, the
// first record of either spouse that names the other. Reading the files
// once into maps by number gives each of those in the time of its answer,
// where a search from the start of a file for every person would make the
// export's time grow with the square of the tree.
#include "gedcom/export_tree.h"

#include <cstring>

#include "shared/data/dos_file.h"
#include "shared/data/field_reader.h"

namespace {

constexpr int kSlots = 4;

}  // namespace

void ExportNumberList::load(const char* file_name) {
  numbers.clear();
  DosFile* file = dos_open(file_name, "r");
  opened = file != nullptr;
  if (!opened) return;
  char number[NUMBER_SIZE];
  for (;;) {
    int end = read_field(number, NUMBER_SIZE, file);
    if (end == DOS_EOF && number[0] == '\0') break;
    numbers.insert(number);
    if (end == '|') end = skip_line(file);
    if (end == DOS_EOF) break;
  }
  dos_close(file);
}

void ExportGenealogy::load(const char* file_name) {
  records.clear();
  by_number.clear();
  naming_spouse.clear();
  DosFile* file = dos_open(file_name, "r");
  opened = file != nullptr;
  if (!opened) return;
  GenealogyRecord record;
  while (read_genealogy_record(file, &record) == 0) {
    const int index = static_cast<int>(records.size());
    records.push_back(record);
    by_number[record.number].push_back(index);
    for (int slot = 0; slot < kSlots; ++slot) {
      const char* spouse = record.marriages[slot].spouse;
      if (spouse[0] == '\0') continue;
      bool earlier = false;
      for (int s = 0; s < slot; ++s) {
        if (std::strcmp(record.marriages[s].spouse, spouse) == 0) earlier = true;
      }
      if (!earlier) naming_spouse[spouse].emplace_back(index, slot);
    }
  }
  dos_close(file);
}

const GenealogyRecord* ExportGenealogy::find(const char* number) const {
  auto it = by_number.find(number);
  return it == by_number.end() ? nullptr : &records[static_cast<size_t>(it->second.front())];
}

int ExportGenealogy::complete_spouses(const char* number, GenealogyRecord* record) const {
  if (number[0] == '\0') return 0;
  auto it = naming_spouse.find(number);
  if (it == naming_spouse.end()) return 0;
  int added = 0;
  for (const auto& [index, slot] : it->second) {
    int empty = -1;
    bool known = false;
    const GenealogyRecord& other = records[static_cast<size_t>(index)];
    for (int s = 0; s < kSlots; ++s) {
      if (std::strcmp(record->marriages[s].spouse, other.number) == 0) known = true;
      if (empty < 0 && record->marriages[s].spouse[0] == '\0') empty = s;
    }
    if (empty < 0) break;  // all four slots are taken
    if (known) continue;
    Marriage& target = record->marriages[empty];
    const Marriage& source = other.marriages[slot];
    std::memcpy(target.spouse, other.number, sizeof target.spouse);
    std::memcpy(target.place, source.place, sizeof target.place);
    std::memcpy(target.date, source.date, sizeof target.date);
    ++added;
  }
  return added;
}

const Marriage* ExportGenealogy::find_marriage(const char* husband, const char* wife) const {
  static const std::vector<int> kNone;
  auto list_of = [this](const char* number) -> const std::vector<int>& {
    auto it = by_number.find(number);
    return it == by_number.end() ? kNone : it->second;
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
  by_number.clear();
  DosFile* file = dos_open(file_name, "r");
  opened = file != nullptr;
  if (!opened) return;
  AddressRecord record;
  // The export keeps 55 characters of the memo.
  constexpr int kMemoSize = 56;
  while (read_address_record(file, &record, kMemoSize) == 0) {
    by_number.emplace(record.number, record);  // the first record of a number counts
  }
  dos_close(file);
}

const AddressRecord* ExportAddresses::find(const char* number) const {
  auto it = by_number.find(number);
  return it == by_number.end() ? nullptr : &it->second;
}

void ExportBlocks::load(const char* file_name) {
  lines.clear();
  DosFile* file = dos_open(file_name, "r");
  opened = file != nullptr;
  if (!opened) return;
  char number[NUMBER_SIZE];
  char line[BLOCK_LINE_SIZE];
  while (read_block_start(file, number) == 0) {
    std::vector<std::string>& kept = lines[number];
    // A read that ends at the closing "|" or at the end of the file ends the
    // block; its text is not a line of the block.
    while (read_block_line(file, line, BLOCK_LINE_SIZE) == '\n') kept.emplace_back(line);
  }
  dos_close(file);
}

const std::vector<std::string>* ExportBlocks::find(const char* number) const {
  auto it = lines.find(number);
  return it == lines.end() ? nullptr : &it->second;
}
