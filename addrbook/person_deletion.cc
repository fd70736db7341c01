// Deleting persons and every link to them from a tree's files.
//
// The genealogy, biography, reference and address book files are rewritten
// together, each through a temporary file of its own; only when all four are
// complete do they replace the data files, so a full disk or a failed write
// leaves the tree as it was rather than half deleted. The persons' own
// genealogy records, address records and biography and reference blocks are
// left out; in other persons' genealogy records a father or mother field
// naming one of them is emptied and a marriage slot naming one as spouse
// becomes three empty fields; in the kept lines of a GEDCOM import in other
// reference blocks, a pointer to one of them becomes a pointer to nothing
// (so that a person added later under the same number is not named by it).
// Numbers are compared as text, so deleting 7 leaves 17 and 70 alone. Everything else is copied as it stands; a damaged
// line that ends early keeps its line end, so it is never joined to the next
// line.
#include "addrbook/person_deletion.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/field_reader.h"
#include "shared/data/kept_lines.h"
#include "shared/data/records.h"

namespace {

using Numbers = std::vector<std::string>;

bool deleted(const Numbers& numbers, const char* number) {
  return number[0] != '\0' && std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// Copies characters up to and including the line feed (or the end).
void copy_rest_of_line(DosFile* from, DosFile* to) {
  int c;
  while ((c = dos_getc(from)) != DOS_EOF) {
    dos_putc(c, to);
    if (c == '\n') return;
  }
}

// Writes a field as read and the character that ended it. Returns false when
// the line (or the file) ended with this field.
bool put_field(DosFile* to, const char* text, int end) {
  dos_puts(text, to);
  if (end == DOS_EOF) return false;
  dos_putc(end, to);
  return end == '|';
}

void rewrite_genealogy(DosFile* from, DosFile* to, const Numbers& numbers) {
  static const int kSizes[] = {DATE_SIZE, PLACE_SIZE, DATE_SIZE, PLACE_SIZE};
  char field[PLACE_SIZE];
  char person[NUMBER_SIZE];
  for (;;) {
    int end = read_field(person, NUMBER_SIZE, from);
    if (end == DOS_EOF && person[0] == '\0') return;
    if (deleted(numbers, person)) {
      if (end == '|') skip_line(from);
      if (end == DOS_EOF) return;
      continue;
    }
    if (!put_field(to, person, end)) {
      if (end == DOS_EOF) return;
      continue;
    }
    bool line_goes_on = true;
    for (int size : kSizes) {  // birth and death: copied
      end = read_field(field, size, from);
      if (!(line_goes_on = put_field(to, field, end))) break;
    }
    for (int parent = 0; parent < 2 && line_goes_on; ++parent) {  // father, mother
      end = read_field(field, NUMBER_SIZE, from);
      line_goes_on = put_field(to, deleted(numbers, field) ? "" : field, end);
    }
    for (int slot = 0; slot < 4 && line_goes_on; ++slot) {
      char spouse[NUMBER_SIZE];
      char place[PLACE_SIZE];
      char date[DATE_SIZE];
      end = read_field(spouse, NUMBER_SIZE, from);
      if (end != '|') {
        line_goes_on = put_field(to, spouse, end);
        break;
      }
      int place_end = read_field(place, PLACE_SIZE, from);
      int date_end = place_end == '|' ? read_field(date, DATE_SIZE, from) : place_end;
      if (place_end != '|') date[0] = '\0';
      if (deleted(numbers, spouse) && place_end == '|') {
        dos_puts("||", to);  // the whole marriage goes
        line_goes_on = put_field(to, "", date_end);
        if (!line_goes_on) break;
        continue;
      }
      put_field(to, spouse, '|');
      if (!(line_goes_on = put_field(to, place, place_end))) break;
      line_goes_on = put_field(to, date, date_end);
    }
    if (line_goes_on) copy_rest_of_line(from, to);  // items and sex as they stand
    if (end == DOS_EOF) return;
  }
}

// Copies the blocks of persons that stay; `kept_lines`: with the pointers
// of their kept lines to deleted persons made pointers to nothing.
void copy_blocks(DosFile* from, DosFile* to, const Numbers& numbers, bool kept_lines) {
  const KeptRenumbering renumbering{[&numbers](unsigned n) {
                                      return deleted(numbers, std::to_string(n).c_str()) ? 0u : n;
                                    },
                                    nullptr};
  int c;
  while ((c = dos_getc(from)) != DOS_EOF) {
    if (c != '|') {
      dos_putc(c, to);
      continue;
    }
    char person[NUMBER_SIZE];
    int end = read_field(person, NUMBER_SIZE, from);
    bool keep = !deleted(numbers, person);
    if (keep) {
      dos_printf(to, "|%s", person);
      if (end != DOS_EOF) dos_putc(end == '|' ? '|' : '\n', to);
    }
    if (end == DOS_EOF || end == '|') continue;
    if (keep && kept_lines) {
      copy_block_renumbered(from, to, renumbering);
      continue;
    }
    // The block's text up to and including its closing "|".
    while ((c = dos_getc(from)) != DOS_EOF) {
      if (keep) dos_putc(c, to);
      if (c == '|') break;
    }
  }
}

void rewrite_blocks(DosFile* from, DosFile* to, const Numbers& numbers) { copy_blocks(from, to, numbers, false); }

void rewrite_references(DosFile* from, DosFile* to, const Numbers& numbers) { copy_blocks(from, to, numbers, true); }

void rewrite_addresses(DosFile* from, DosFile* to, const Numbers& numbers) {
  char person[NUMBER_SIZE];
  for (;;) {
    int end = read_field(person, NUMBER_SIZE, from);
    if (end == DOS_EOF && person[0] == '\0') return;
    if (deleted(numbers, person)) {
      if (end == '|') skip_line(from);
    } else if (put_field(to, person, end)) {
      copy_rest_of_line(from, to);
    }
    if (end == DOS_EOF) return;
  }
}

using Rewriter = void (*)(DosFile* from, DosFile* to, const Numbers& numbers);

}  // namespace

std::vector<RewriteStep> person_deletion_steps(const std::vector<std::string>& numbers) {
  const char* files[] = {genealogy_file, biography_file, reference_file, address_file};
  const char* temporaries[] = {"DELETE1.TMP", "DELETE2.TMP", "DELETE3.TMP", "DELETE4.TMP"};
  const Rewriter rewriters[] = {rewrite_genealogy, rewrite_blocks, rewrite_references,
                                rewrite_addresses};
  std::vector<RewriteStep> steps;
  for (int i = 0; i < 4; ++i) {
    if (!dos_exists(files[i])) continue;  // a file the tree lacks is skipped
    Rewriter rewriter = rewriters[i];
    steps.push_back({files[i], temporaries[i],
                     [rewriter, &numbers](DosFile* in, DosFile* out) {
                       rewriter(in, out, numbers);
                       return dos_write_error(out) ? -1 : 0;
                     },
                     {}});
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
