// The first phase of the branch split: collecting the branch.
//
// The persons whose subgroup flag matches the chosen one (every person when
// it is empty) are the branch. Their genealogy and address records and
// their biography and reference blocks are copied to temporary files; the
// numbers of the branch, then of the parents and spouses their genealogy
// records name, go to NAME.TMP, which the calling menu program sorts before
// the second phase numbers the new tree. Whether a record belongs to the
// branch is decided by the text of its person number against the set of
// branch numbers held in memory, so each file is read once.
//
// The old tree is only read. A data file of it that exists but cannot be
// opened stops the phase (the branch would silently lack its records). A
// phase that stops removes what it wrote, and the configuration is changed
// only at the very end.
#include "utilities/split_branch.h"

#include <cstdio>
#include <string>
#include <unordered_set>

#include "shared/console/line_editor.h"
#include "shared/console/prompt_form.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/disk_guard.h"
#include "shared/data/family_links.h"
#include "shared/data/field_reader.h"
#include "shared/data/kept_lines.h"
#include "shared/data/name_lookup.h"
#include "shared/data/record_cursor.h"
#include "shared/data/records.h"
#include "shared/data/temp_files.h"
#include "shared/data/trees.h"
#include "utilities/new_tree_files.h"
#include "utilities/person_numbers.h"
#include "utilities/record_copy.h"
#include "utilities/shell.h"
#include "utilities/tree_names.h"

namespace {

constexpr int kNameSize = 32;  // 31 characters
constexpr int kSubgroupSize = 2;
constexpr const char* kIndent = "        ";

// The branch: the texts of its person numbers (number_text_key).
using NumberSet = std::unordered_set<uint64_t>;

// Closes a file when the step that opened it ends.
struct Closer {
  DosFile*& file;
  ~Closer() {
    if (file != nullptr) dos_close(file);
  }
};


// The branch's numbers to NAME.TMP, one a line as read; -1 when it cannot
// be written, otherwise the count.
int collect_branch(const char* subgroup, NumberSet* branch) {
  DosFile* names = open_or_complain(name_file, "r");
  if (names == nullptr) return -1;
  Closer close_names{names};
  DosFile* out = open_temp_for_writing("NAME.TMP", name_file);
  if (out == nullptr) return -1;
  show_text("\n\n        Creating temporary files...\n\n");
  int count = 0;
  NameRecord record;
  while (read_name_record(names, &record) == 0) {
    if (subgroup[0] != '\0' && std::string(subgroup) != record.flag) continue;
    dos_printf(out, "%s\n", record.number);
    branch->insert(number_text_key(record.number));
    ++count;
  }
  if (close_scratch_file(out, "NAME.TMP") != 0) return -1;
  return count;
}

// GEN.TMP: the branch's genealogy records, in file order.
int copy_genealogy(const NumberSet& branch) {
  DosFile* in = nullptr;
  if (open_if_present(genealogy_file, &in) != 0) return -1;
  if (in == nullptr) return 0;
  Closer close_in{in};
  DosFile* out = open_temp_for_writing("GEN.TMP", genealogy_file);
  if (out == nullptr) return -1;
  GenealogyRecord record;
  while (read_genealogy_record(in, &record) == 0) {
    if (branch.count(number_text_key(record.number)) == 0) continue;
    tidy_genealogy_record(&record);
    write_genealogy_record(out, &record);
  }
  return close_scratch_file(out, "GEN.TMP");
}

// ADR.TMP: the branch's address lines, copied as they stand.
int copy_addresses(const NumberSet& branch) {
  DosFile* in = nullptr;
  if (open_if_present(address_file, &in) != 0) return -1;
  if (in == nullptr) return 0;
  Closer close_in{in};
  DosFile* out = open_temp_for_writing("ADR.TMP", address_file);
  if (out == nullptr) return -1;
  copy_chosen_lines(in, out, [&branch](const char* number) {
    return branch.count(number_text_key(number)) != 0 ? number : nullptr;
  });
  return close_scratch_file(out, "ADR.TMP");
}

// BIO.TMP or REF.TMP: the branch's blocks, each as "\n|number\n", its text
// and "|\n". A temporary file that cannot be created is reported and stops
// the phase: leaving it out would give a new tree without those blocks.
// `tree_block`: the reference file's block 0 (the records of a GEDCOM
// import) goes along, for the second phase to cut down.
int copy_blocks(const char* data_file, const char* temporary, const NumberSet& branch, bool tree_block = false) {
  DosFile* in = nullptr;
  if (open_if_present(data_file, &in) != 0) return -1;
  if (in == nullptr) return 0;
  Closer close_in{in};
  DosFile* out = open_temp_for_writing(temporary, data_file);
  if (out == nullptr) {
    complain_cannot_open(temporary);
    return -1;
  }
  copy_chosen_blocks(in, out, [&branch, tree_block](const char* number) {
    if (tree_block && std::string(number) == TREE_BLOCK) return number;
    return branch.count(number_text_key(number)) != 0 ? number : nullptr;
  });
  return close_scratch_file(out, temporary);
}

// Adds to NAME.TMP the parents and spouses named in GEN.TMP.
int append_relatives() {
  DosFile* out = open_or_complain("NAME.TMP", "a");
  if (out == nullptr) return -1;
  DosFile* in = dos_open("GEN.TMP", "r");
  if (in != nullptr) {
    GenealogyRecord record;
    while (read_genealogy_record(in, &record) == 0) {
      const char* links[6] = {record.father, record.mother, record.marriages[0].spouse,
                              record.marriages[1].spouse, record.marriages[2].spouse,
                              record.marriages[3].spouse};
      for (const char* link : links) {
        if (link[0] != '\0') dos_printf(out, "%s\n", link);
      }
    }
    dos_close(in);
  }
  return close_scratch_file(out, "NAME.TMP");
}

// NAME.TMP again, through NAME1.TMP, each line as five digits so that a
// text sort orders the numbers. A line whose value is 0 names no person and
// is left out.
int pad_numbers() {
  DosFile* in = open_or_complain("NAME.TMP", "r");
  if (in == nullptr) return -1;
  Closer close_in{in};
  DosFile* out = open_temp_for_writing("NAME1.TMP", "NAME.TMP");
  if (out == nullptr) return -1;
  char line[NUMBER_SIZE];
  for (int end; (end = read_field(line, NUMBER_SIZE, in)) != DOS_EOF || line[0] != '\0';) {
    if (end == '|') skip_line(in);
    const unsigned long value = person_number_or_none(line);
    if (value != 0) dos_printf(out, "%05lu\n", value);
    if (end == DOS_EOF) break;
  }
  if (close_scratch_file(out, "NAME1.TMP") != 0) return -1;
  return dos_rename("NAME1.TMP", "NAME.TMP");
}

// NAMES.TMP: the old name list, every line as it stands.
int copy_name_list() {
  DosFile* in = open_or_complain(name_file, "r");
  if (in == nullptr) return -1;
  Closer close_in{in};
  DosFile* out = check_disk_space(name_file) == 0 ? open_temporary_file("NAMES.TMP", "w") : nullptr;
  if (out == nullptr) return -1;
  walk_records(in, out, DataFileKind::kNames, [](RecordCursor&) { return 0; });
  return close_scratch_file(out, "NAMES.TMP");
}

// Everything after the dialog; -1 when a step failed.
int write_temporary_files(const char* subgroup) {
  NumberSet branch;
  const int count = collect_branch(subgroup, &branch);
  if (count <= 0) return count < 0 ? -1 : 1;
  if (copy_genealogy(branch) != 0 || copy_addresses(branch) != 0 ||
      copy_blocks(biography_file, "BIO.TMP", branch) != 0 ||
      copy_blocks(reference_file, "REF.TMP", branch, true) != 0 || append_relatives() != 0 ||
      pad_numbers() != 0 || copy_name_list() != 0) {
    return -1;
  }
  return 0;
}

void remove_temporary_files() {
  for (const char* name : branch_temp_files) dos_remove(name);
}

}  // namespace

int split_branch_first_phase() {
  char new_name[kNameSize] = "";
  char subgroup[kSubgroupSize] = "x";

  clear_screen();
  console_printf("PRUNE A BRANCH OFF THE %s TREE\n", base_name);
  const std::string title(static_cast<size_t>(list_existing_trees() + 2), '\n');
  const std::vector<PromptSlot> slots = {
      {"       File name for new files (no extension): ", new_name, kNameSize, nullptr, nullptr, 0},
      {"       Include only subgroup: ", subgroup, kSubgroupSize, nullptr, nullptr, 0}};

  for (;;) {
    const int key = run_prompt_form(title.c_str(), slots);
    if (key == KEY_CODE_ESC || new_name[0] == '\0') return 1;
    clean_tree_name(new_name);
    if (new_name[0] == '\0') continue;
    char new_names[DATA_FILE_NAME_SIZE + 8];
    if (dos_exists(tree_file_name(new_names, sizeof new_names, new_name, ".NAM"))) {
      console_printf("\n\n%sCannot over-write existing data files!\n\n", kIndent);
      continue;
    }
    const int result = write_temporary_files(subgroup);
    if (result == 1) {
      console_printf("\n%sNo names for name list!\n", kIndent);
      dos_remove("NAME.TMP");
      continue;
    }
    if (result != 0) {
      remove_temporary_files();
      pause_for_enter();  // the reason stays readable before the menu returns
      return 1;
    }
    set_base_name(new_name);
    save_configuration();
    release_name_cache();
    release_family_links();
    return 0;
  }
}
