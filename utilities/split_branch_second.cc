// The second phase of the branch split: numbering the new tree and writing
// its files.
//
// NAME.TMP comes back sorted, so equal numbers stand together and the
// numbers ascend. Its distinct numbers become the number map: each old
// number keeps its value when the user keeps the reference numbers, and is
// otherwise numbered by its place in the list (1, 2, 3, ...), so new numbers
// follow the order of the old ones. The map is held in memory, keyed by the
// text of the old number, and every number field is looked up in it once:
// a field is renumbered when its text equals an old number of the map. A new
// number never exceeds its old one, so no field can be renumbered twice.
//
// The new tree's files are written aside and put in place together at the
// end; a phase that stops leaves none of them behind. The kept lines of a
// GEDCOM import in the reference blocks are renumbered with the persons.
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/disk_guard.h"
#include "shared/data/family_links.h"
#include "shared/data/field_reader.h"
#include "shared/data/kept_lines.h"
#include "shared/data/name_lookup.h"
#include "shared/data/records.h"
#include "shared/data/tree_change.h"
#include "utilities/new_tree_files.h"
#include "utilities/person_numbers.h"
#include "utilities/record_copy.h"
#include "utilities/split_branch.h"

namespace {

constexpr const char* kIndent = "        ";

// Old number (its text as number_text_key) to new number.
using NumberMap = std::unordered_map<uint64_t, std::string>;

// The new number of the person whose old number is the text `number`, or
// nullptr when the map has none.
const char* new_number(const NumberMap& map, const char* number) {
  auto it = map.find(number_text_key(number));
  return it == map.end() ? nullptr : it->second.c_str();
}

// Replaces a number field by its new number when the map has one.
void renumber_field(const NumberMap& map, char* field) {
  if (const char* number = new_number(map, field)) {
    std::snprintf(field, NUMBER_SIZE, "%s", number);
  }
}

// Asks whether the old numbers are kept; ESC keeps the preset "N".
bool keep_numbers() {
  console_putc('\a');
  show_text("\n\n        Keep existing reference numbers? ");
  char answer[2] = "N";
  const bool was_upper = set_upper_case_input(true);
  if (edit_field(answer, sizeof answer) == KEY_CODE_ESC) std::snprintf(answer, sizeof answer, "N");
  set_upper_case_input(was_upper);
  console_write("\n\n");
  return answer[0] == 'Y';
}

// NAME1.TMP: the distinct numbers of the sorted NAME.TMP; then NAME.TMP
// again as the number map ("old|new"), which `map` holds too.
int build_number_map(bool keep, NumberMap* map) {
  DosFile* in = open_or_complain("NAME.TMP", "r");
  if (in == nullptr) return -1;
  DosFile* distinct = open_temp_for_writing("NAME1.TMP", "NAME.TMP");
  if (distinct == nullptr) {
    dos_close(in);
    return -1;
  }
  std::string previous;
  bool first = true;
  char line[NUMBER_SIZE];
  for (int end; (end = read_field(line, NUMBER_SIZE, in)) != DOS_EOF || line[0] != '\0';) {
    if (end == '|') skip_line(in);
    if (first || previous != line) {
      const unsigned long value = person_number_or_none(line);
      if (value != 0) dos_printf(distinct, "%05lu\n", value);
    }
    previous = line;
    first = false;
    if (end == DOS_EOF) break;
  }
  dos_close(in);
  if (close_scratch_file(distinct, "NAME1.TMP") != 0) return -1;

  in = open_or_complain("NAME1.TMP", "r");
  if (in == nullptr) return -1;
  DosFile* out = open_temp_for_writing("NAME.TMP", "NAME1.TMP");
  if (out == nullptr) {
    dos_close(in);
    return -1;
  }
  unsigned long position = 0;
  for (int end; (end = read_field(line, NUMBER_SIZE, in)) != DOS_EOF || line[0] != '\0';) {
    const std::string old_number = std::to_string(person_number_or_none(line));
    const unsigned long value = keep ? person_number_or_none(line) : ++position;
    dos_printf(out, "%s|%lu\n", old_number.c_str(), value);
    map->emplace(number_text_key(old_number.c_str()), std::to_string(value));  // the first line of a number wins
    if (end == DOS_EOF) break;
  }
  dos_close(in);
  return close_scratch_file(out, "NAME.TMP");
}

int write_name_list(const NumberMap& map, NewTreeFiles* files) {
  DosFile* in = open_or_complain("NAMES.TMP", "r");
  if (in == nullptr) return -1;
  DosFile* out = files->start(name_file, "NEWNAM.TMP", "NAMES.TMP");
  if (out == nullptr) {
    dos_close(in);
    return -1;
  }
  console_printf("\n%sCreating %s", kIndent, name_file);
  release_name_cache();
  NameRecord record;
  while (read_name_record(in, &record) == 0) {
    const char* number = new_number(map, record.number);
    if (number == nullptr) continue;  // not in the branch
    std::snprintf(record.number, sizeof record.number, "%s", number);
    write_name_record(out, &record);
  }
  dos_close(in);
  return 0;
}

int write_genealogy(const NumberMap& map, NewTreeFiles* files) {
  DosFile* in = nullptr;
  if (open_if_present("GEN.TMP", &in) != 0) return -1;
  if (in == nullptr) return 0;
  DosFile* out = files->start(genealogy_file, "NEWGEN.TMP", "GEN.TMP");
  if (out == nullptr) {
    dos_close(in);
    return -1;
  }
  release_family_links();
  console_printf("\n%sCreating %s", kIndent, genealogy_file);
  GenealogyRecord g;
  while (read_genealogy_record(in, &g) == 0) {
    renumber_field(map, g.number);
    renumber_field(map, g.father);
    renumber_field(map, g.mother);
    for (Marriage& m : g.marriages) renumber_field(map, m.spouse);
    tidy_genealogy_record(&g);
    write_genealogy_record(out, &g);
  }
  dos_close(in);
  return 0;
}

int write_addresses(const NumberMap& map, NewTreeFiles* files) {
  DosFile* in = nullptr;
  if (open_if_present("ADR.TMP", &in) != 0) return -1;
  if (in == nullptr) return 0;
  DosFile* out = files->start(address_file, "NEWADR.TMP", "ADR.TMP");
  if (out == nullptr) {
    dos_close(in);
    return -1;
  }
  console_printf("\n%sCreating %s", kIndent, address_file);
  copy_chosen_lines(in, out, [&map](const char* number) {
    return number[0] != '\0' ? new_number(map, number) : nullptr;
  });
  dos_close(in);
  return 0;
}

int write_blocks(const char* temporary, const char* target, const char* new_temporary,
                 const NumberMap& map, NewTreeFiles* files) {
  DosFile* in = nullptr;
  if (open_if_present(temporary, &in) != 0) return -1;
  if (in == nullptr) return 0;
  DosFile* out = files->start(target, new_temporary, temporary);
  if (out == nullptr) {
    dos_close(in);
    return -1;
  }
  console_printf("\n%sCreating %s", kIndent, target);
  copy_chosen_blocks(in, out, [&map](const char* number) { return new_number(map, number); });
  dos_close(in);
  return 0;
}

// The reference blocks of the branch: kept lines of a GEDCOM import point
// at the new numbers (at nothing when a person stayed behind), and the
// tree's block keeps only the records the branch points to. Two walks of
// the record cursor over REF.TMP: the first reads the tree's blocks and
// what the branch's kept lines point to; the second writes the branch's
// blocks, renumbered, and the tree's block cut down in place of the first
// tree's block (a combined tree's several become one).
int write_reference_blocks(const NumberMap& map, NewTreeFiles* files) {
  DosFile* in = nullptr;
  if (open_if_present("REF.TMP", &in) != 0) return -1;
  if (in == nullptr) return 0;
  const KeptRenumbering renumbering{[&map](unsigned n) -> unsigned {
                                      const char* number = new_number(map, std::to_string(n).c_str());
                                      return number == nullptr ? 0 : person_number_or_none(number);
                                    },
                                    nullptr};
  std::vector<std::string> tree_block, wanted;
  walk_records(in, nullptr, DataFileKind::kBlocks, [&](RecordCursor& cursor) {
    if (!cursor.is_record()) return 0;
    const std::vector<std::string>& lines = cursor.block().lines;
    if (std::string(cursor.number()) == TREE_BLOCK) {
      tree_block.insert(tree_block.end(), lines.begin(), lines.end());
      return 0;
    }
    if (new_number(map, cursor.number()) == nullptr) return 0;
    std::vector<std::string> renumbered;
    for (const std::string& line : lines) renumbered.push_back(renumber_kept_line(line, renumbering));
    collect_record_pointers(parse_kept_lines(renumbered), &wanted);
    return 0;
  });
  std::vector<std::string> kept;
  if (!tree_block.empty()) {
    kept = reachable_tree_block(tree_block, wanted);
    for (std::string& line : kept) line = renumber_kept_line(line, renumbering);
  }
  dos_seek(in, 0);
  DosFile* out = files->start(reference_file, "NEWREF.TMP", "REF.TMP");
  if (out == nullptr) {
    dos_close(in);
    return -1;
  }
  console_printf("\n%sCreating %s", kIndent, reference_file);
  bool tree_block_written = false;
  walk_records(in, out, DataFileKind::kBlocks, [&](RecordCursor& cursor) {
    const char* number = cursor.is_record() ? cursor.number() : "";
    if (std::string(number) == TREE_BLOCK) {
      if (tree_block_written || kept.empty()) {
        cursor.drop();
      } else {
        cursor.replace_bytes("\n" + block_text(TREE_BLOCK, kept) + "\n");
      }
      tree_block_written = true;
      return 0;
    }
    const char* chosen = number[0] != '\0' ? new_number(map, number) : nullptr;
    if (chosen == nullptr) {
      cursor.drop();
      return 0;
    }
    cursor.replace_bytes("\n|" + std::string(chosen) + "\n" + renumber_kept_text(cursor.block_body(), renumbering) +
                         "|\n");
    return 0;
  });
  dos_close(in);
  return 0;
}

}  // namespace

int split_branch_second_phase() {
  // The configuration names the new tree. A tree of that name that exists
  // already (the phase run twice, or without its first phase) is never
  // written over.
  if (dos_exists(name_file)) {
    console_printf("\n\n%sCannot over-write existing data files!\n\n", kIndent);
    pause_for_enter();
    return -1;
  }
  const bool keep = keep_numbers();
  TreeChange change(std::string("SPLIT OFF A BRANCH INTO ") + base_name);
  NumberMap map;
  NewTreeFiles files;
  if (build_number_map(keep, &map) != 0 || write_name_list(map, &files) != 0 || write_genealogy(map, &files) != 0 ||
      write_addresses(map, &files) != 0 ||
      write_blocks("BIO.TMP", biography_file, "NEWBIO.TMP", map, &files) != 0 ||
      write_reference_blocks(map, &files) != 0) {
    files.abandon();
    pause_for_enter();  // the reason stays readable before the menu returns
    return -1;
  }
  if (files.put_in_place() != 0) return -1;
  release_name_cache();
  release_family_links();
  return 0;
}
