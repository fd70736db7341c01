// Deleting persons and every link to them from a tree's files.
//
// The genealogy, biography, reference and address book files are rewritten
// together by the record cursor, each through a temporary file of its own;
// only when all four are complete do they replace the data files, so a full
// disk or a failed write leaves the tree as it was rather than half deleted.
// The persons' own genealogy records, address records and biography and
// reference blocks are left out; in other persons' genealogy records a father
// or mother field naming one of them is emptied and a marriage slot naming
// one as spouse becomes three empty fields; in the kept lines of a GEDCOM
// import in other reference blocks (block 0 too), a pointer to one of them
// becomes a pointer to nothing and a path naming one names nobody (so that a
// person added later under the same number is not named by them). Numbers
// are compared as text, so deleting 7 leaves 17 and 70 alone. Everything
// else keeps its bytes; a damaged line is never joined to the next line.
#include "shared/names/person_deletion.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "shared/data/configuration.h"
#include "shared/data/kept_lines.h"
#include "shared/data/record_cursor.h"

namespace {

using Numbers = std::vector<std::string>;

bool deleted(const Numbers& numbers, const char* number) {
  return number[0] != '\0' && std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// Field positions of the links in a genealogy line.
constexpr int kFather = 5;
constexpr int kMother = 6;
constexpr int kFirstSpouse = 7;

// A genealogy line without the links to the deleted persons: a father or
// mother field emptied, a marriage slot's three fields emptied (when the
// line holds the whole slot; a cut slot is left as it stands).
std::string without_links(const RecordCursor& c, const Numbers& numbers) {
  std::string bytes = c.bytes();
  const GenealogyRecord& r = c.genealogy();
  const int fields = line_field_count(bytes);
  auto empty_field = [&bytes](int index) {
    size_t start = 0;
    for (int k = 0; k < index; ++k) start = bytes.find('|', start) + 1;
    const size_t end = bytes.find('|', start);
    bytes.erase(start, (end == std::string::npos ? bytes.size() : end) - start);
  };
  if (deleted(numbers, r.father)) empty_field(kFather);
  if (deleted(numbers, r.mother)) empty_field(kMother);
  for (int slot = 0; slot < 4; ++slot) {
    const int first = kFirstSpouse + 3 * slot;
    if (!deleted(numbers, r.marriages[slot].spouse) || fields < first + 3) continue;
    for (int k = 0; k < 3; ++k) empty_field(first + k);
  }
  return bytes;
}

CursorJob genealogy_job(const Numbers& numbers) {
  return [&numbers](RecordCursor& c) {
    if (!c.is_record()) return 0;
    if (deleted(numbers, c.number())) {
      c.drop();
      return 0;
    }
    std::string bytes = without_links(c, numbers);
    if (bytes != c.bytes()) c.replace_bytes(bytes);
    return 0;
  };
}

// Address lines and blocks: the deleted persons' own go.
CursorJob own_entries_job(const Numbers& numbers) {
  return [&numbers](RecordCursor& c) {
    if (c.is_record() && deleted(numbers, c.number())) c.drop();
    return 0;
  };
}

// Reference blocks: the deleted persons' own go; in the others, the kept
// lines' pointers to them point at nothing.
CursorJob references_job(const Numbers& numbers) {
  const KeptRenumbering renumbering{[&numbers](unsigned n) {
                                      return deleted(numbers, std::to_string(n).c_str()) ? 0u : n;
                                    },
                                    nullptr};
  return [&numbers, renumbering](RecordCursor& c) {
    if (!c.is_record()) return 0;
    if (deleted(numbers, c.number())) {
      c.drop();
      return 0;
    }
    const std::string body = c.block_body();
    const std::string renumbered = renumber_kept_text(body, renumbering);
    if (renumbered != body) c.replace_bytes(c.bytes_with_block(c.number(), renumbered));
    return 0;
  };
}

}  // namespace

std::vector<RewriteStep> person_deletion_steps(const std::vector<std::string>& numbers) {
  const char* files[] = {genealogy_file, biography_file, reference_file, address_file};
  const char* temporaries[] = {"DELETE1.TMP", "DELETE2.TMP", "DELETE3.TMP", "DELETE4.TMP"};
  const DataFileKind kinds[] = {DataFileKind::kGenealogy, DataFileKind::kBlocks, DataFileKind::kBlocks,
                                DataFileKind::kAddresses};
  std::vector<RewriteStep> steps;
  for (int i = 0; i < 4; ++i) {
    if (!dos_exists(files[i])) continue;  // a file the tree lacks is skipped
    const CursorJob job = i == 0 ? genealogy_job(numbers) : i == 2 ? references_job(numbers) : own_entries_job(numbers);
    steps.push_back(cursor_step(files[i], temporaries[i], kinds[i], job));
  }
  return steps;
}

int delete_person(const char* number) {
  if (number == nullptr || number[0] == '\0') return 0;
  const std::vector<std::string> numbers{number};
  std::vector<RewriteStep> steps = person_deletion_steps(numbers);
  if (steps.empty()) return 0;
  return rewrite_data_files(steps);
}
