// The identifier table (see import_identifiers.h).
#include "gedcom/import_identifiers.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gedcom/import_kinfolio.h"
#include "gedcom/import_reader.h"
#include "shared/data/field_reader.h"
#include "shared/data/name_lookup.h"

namespace {

constexpr unsigned long kTableBytes = 28000;      // the table's own block
constexpr unsigned long kMemoryReserve = 50000;   // what the suite keeps free besides it

// Hashes identifiers, so that a look-up needs no string of its own.
struct IdentifierHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// identifier -> first person number
std::unordered_map<std::string, unsigned, IdentifierHash, std::equal_to<>> identifiers;
bool in_memory = true;       // false: the entries are in IDENT.TMP
DosFile* spill = nullptr;    // IDENT.TMP while the table is built in it
unsigned entry_count = 0;    // entries added

}  // namespace

bool begin_identifier_table(DosFile* file, size_t expected) {
  release_identifier_table();
  in_memory = free_memory_bytes() >= kTableBytes + kMemoryReserve;
  spill = file;
  if (in_memory) identifiers.reserve(std::max<size_t>(expected, 1024));
  return in_memory;
}

void add_identifier(const char* identifier) {
  ++entry_count;
  if (in_memory) {
    if (identifier[0] != '\0') identifiers.emplace(identifier, entry_count);
  } else if (spill != nullptr) {
    dos_printf(spill, "%s\n", identifier);
  }
}

unsigned find_person_by_identifier(const char* text) {
  const char* at = std::strchr(text, '@');
  if (at == nullptr) return 0;
  char wanted[GEDCOM_XREF_SIZE];
  squeeze_copy(wanted, at + 1, sizeof wanted);
  if (char* end = std::strchr(wanted, '@')) *end = '\0';
  if (wanted[0] == '\0') return 0;
  if (in_memory) {
    auto found = identifiers.find(std::string_view(wanted));
    return found == identifiers.end() ? 0 : import_person_number(found->second);
  }
  DosFile* file = dos_open(IDENTIFIER_FILE, "r");
  if (file == nullptr) return 0;
  unsigned count = 0;
  char entry[GEDCOM_XREF_SIZE];
  for (;;) {
    int ended = read_field(entry, sizeof entry, file);
    if (ended == DOS_EOF && entry[0] == '\0') break;
    ++count;
    if (std::strcmp(entry, wanted) == 0) {
      dos_close(file);
      return import_person_number(count);
    }
    if (ended == '|') skip_line(file);
    if (ended == DOS_EOF) break;
  }
  dos_close(file);
  return 0;
}

void release_identifier_table() {
  identifiers = {};
  in_memory = true;
  spill = nullptr;
  entry_count = 0;
}
