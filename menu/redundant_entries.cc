// REDUNDANT ENTRIES.
//
// Every lookup of the suite starts from the name list, so an entry whose
// person number has no name list record cannot be reached: a genealogy or
// address record, a biography or reference block. Lookups take one
// genealogy record of a number (the one the family-links store finds) and a
// person's first address record, so the other records of the same number
// cannot be reached either. And a father, mother or spouse link to a number
// without a name list record leads nowhere. Numbers are compared as text,
// as the lookups compare them.
//
// One walk of the record cursor over each file serves both steps: with a
// report it lists what it finds, with an output file it writes the file
// without it. Records are whole lines and keep their bytes; a link is
// emptied by emptying its field (for a spouse, the whole marriage: spouse,
// place and date). A block goes from its "|" to its closing "|"; the text
// around it stays. Records and blocks without a person number name nobody
// and are left as they stand, and so is the block 0 of the reference file,
// where a GEDCOM import keeps the records that belong to no person
// (kept_lines.h).
#include "menu/redundant_entries.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "menu/own_jobs.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/kept_lines.h"
#include "shared/data/record_cursor.h"
#include "shared/data/records.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/tree_change.h"
#include "shared/report/output_device.h"

namespace {

constexpr int kScreenPageLines = 20;
constexpr int kPaperPageLines = 54;

using NumberSet = std::unordered_set<std::string>;

bool report_device_open = false;  // the report has begun

// Where the findings go: the report (count and lines) or nowhere.
struct Findings {
  bool reporting = false;
  unsigned count = 0;

  void add(const std::string& number, const char* file, const std::string& what);
};

void print_header() {
  report_printf("\n        REDUNDANT ENTRIES OF %s\n\n", base_name);
  lines_on_page += 3;
}

void Findings::add(const std::string& number, const char* file, const std::string& what) {
  ++count;
  if (!reporting || quit_printing) return;
  if (!report_device_open) {
    clear_screen();
    open_output_device();
    report_device_open = true;
  }
  if (check_quit() == KEY_CODE_ESC) {
    request_quit_printing();
    return;
  }
  if (lines_on_page >= (report_to_console() ? kScreenPageLines : kPaperPageLines)) {
    end_page();
    if (quit_printing) return;
  }
  if (lines_on_page == 0) print_header();
  report_printf("        %5s  %-12s  %s\n", number.c_str(), file, what.c_str());
  ++lines_on_page;
}

// The person numbers of the name list, as the field reader reads them.
bool read_name_numbers(NumberSet* numbers) {
  DosFile* file = open_or_complain(name_file, "r");
  if (file == nullptr) return false;
  NameRecord record;
  while (read_name_record(file, &record) == 0) numbers->insert(record.number);
  dos_close(file);
  return true;
}

// The positions of the links in a genealogy line's fields, and how many
// fields each one empties.
struct LinkField {
  int index;
  int width;
  const char* label;
};
constexpr LinkField kLinks[] = {
    {5, 1, "FATHER"}, {6, 1, "MOTHER"},  {7, 3, "SPOUSE"},
    {10, 3, "SPOUSE"}, {13, 3, "SPOUSE"}, {16, 3, "SPOUSE"},
};

// A kept genealogy record's bytes with the links that lead to nobody
// emptied.
std::string without_dead_links(const RecordCursor& cursor, const NumberSet& names, const char* file,
                               Findings* findings) {
  std::string bytes = cursor.bytes();
  const int fields = line_field_count(bytes);
  const std::string number = cursor.number();
  for (const LinkField& link : kLinks) {
    if (link.index >= fields) break;
    char target[NUMBER_SIZE];
    line_field(bytes, link.index, target, NUMBER_SIZE);
    if (person_number_in_range(target) == 0 || names.count(target) != 0) continue;
    findings->add(number, file, std::string(link.label) + " " + target + " HAS NO NAME LIST ENTRY");
    for (int i = link.index; i < link.index + link.width && i < fields; ++i) {
      size_t start = 0;
      for (int k = 0; k < i; ++k) start = bytes.find('|', start) + 1;
      const size_t end = bytes.find('|', start);
      bytes.erase(start, (end == std::string::npos ? bytes.size() : end) - start);
    }
  }
  return bytes;
}

// The walk of a file of line records (genealogy or address book).
CursorJob record_job(const NumberSet& names, bool genealogy, const char* file, Findings* findings) {
  auto seen = std::make_shared<NumberSet>();
  const bool held = genealogy && load_family_links();
  return [=, &names](RecordCursor& cursor) {
    const std::string number = cursor.number();
    if (number.empty()) return 0;
    if (names.count(number) == 0) {
      findings->add(number, file, "RECORD WITHOUT A NAME LIST ENTRY");
      cursor.drop();
      return 0;
    }
    // The record the lookups take stays; any other of the number goes.
    // Without the store in memory the lookups take a number's first record,
    // and so does the test below (as for a record the store does not hold,
    // a last line without its line end).
    const long reached = genealogy && held ? family_record_index(number.c_str()) : -1;
    if (reached >= 0) {
      if (cursor.index() != reached) {
        findings->add(number, file, cursor.index() > reached ? "LATER RECORD OF THE SAME NUMBER"
                                                              : "EARLIER RECORD OF THE SAME NUMBER");
        cursor.drop();
        return 0;
      }
    } else if (!seen->insert(number).second) {
      findings->add(number, file, "LATER RECORD OF THE SAME NUMBER");
      cursor.drop();
      return 0;
    }
    if (genealogy) {
      const std::string bytes = without_dead_links(cursor, names, file, findings);
      if (bytes != cursor.bytes()) cursor.replace_bytes(bytes);
    }
    return 0;
  };
}

// The walk of a block file (biography or references).
CursorJob block_job(const NumberSet& names, const char* file, Findings* findings) {
  return [=, &names](RecordCursor& cursor) {
    const std::string number = cursor.number();
    if (number.empty() || number == TREE_BLOCK || names.count(number) != 0) return 0;
    // A block cut short by the end of the file before its line end is left.
    if (cursor.bytes().find('\n') == std::string::npos && cursor.bytes().back() != '|') return 0;
    findings->add(number, file, "BLOCK WITHOUT A NAME LIST ENTRY");
    cursor.drop();
    return 0;
  };
}

// One data file of the tree and its walk.
struct TreeFile {
  const char* name;
  const char* temporary;
  enum Kind { kGenealogy, kAddresses, kBlocks } kind;
  unsigned found = 0;  // findings in the last walk
};

// Walks one file; 0, or -1 when it exists but cannot be read.
int walk(TreeFile* tree_file, DosFile* in, DosFile* out, const NumberSet& names, bool reporting) {
  Findings findings;
  findings.reporting = reporting;
  const CursorJob job =
      tree_file->kind == TreeFile::kBlocks
          ? block_job(names, tree_file->name, &findings)
          : record_job(names, tree_file->kind == TreeFile::kGenealogy, tree_file->name, &findings);
  walk_records(in, out, tree_file->kind == TreeFile::kBlocks ? DataFileKind::kBlocks
                        : tree_file->kind == TreeFile::kGenealogy ? DataFileKind::kGenealogy
                                                                  : DataFileKind::kAddresses,
               job);
  tree_file->found = findings.count;
  return dos_read_error(in) ? -1 : 0;
}

// Lists the findings on the output device, opened at the first one (a tree
// without findings prints nothing); returns their count.
unsigned report_findings(std::vector<TreeFile>& files, const NumberSet& names, bool* readable) {
  reset_print_state();
  lines_on_page = 0;
  unsigned total = 0;
  *readable = true;
  for (TreeFile& file : files) {
    DosFile* in = dos_open(file.name, "r");
    if (in == nullptr) {
      if (dos_exists(file.name)) *readable = false;
      continue;
    }
    if (walk(&file, in, nullptr, names, true) != 0) *readable = false;
    dos_close(in);
    total += file.found;
  }
  if (report_device_open) {
    if (lines_on_page > 0) end_page();
    close_output_device();
    report_device_open = false;
  }
  return total;
}

}  // namespace

void remove_redundant_entries() {
  clear_screen();
  NumberSet names;
  if (!read_name_numbers(&names)) return;
  std::vector<TreeFile> files = {
      {genealogy_file, "GEN.TMP", TreeFile::kGenealogy},
      {address_file, "ADR.TMP", TreeFile::kAddresses},
      {biography_file, "BIO.TMP", TreeFile::kBlocks},
      {reference_file, "REF.TMP", TreeFile::kBlocks},
  };
  status_box("", "LOOKING FOR REDUNDANT ENTRIES", "", "");
  bool readable = true;
  const unsigned count = report_findings(files, names, &readable);
  status_box("", "", "", "");
  if (!readable) {
    own_job_finished("A DATA FILE CANNOT BE READ", "NOTHING WAS CHANGED");
    return;
  }
  if (count == 0) {
    own_job_finished("NO REDUNDANT ENTRIES FOUND");
    return;
  }
  char question[48];
  std::snprintf(question, sizeof question, "REMOVE %u REDUNDANT ENTRIES?", count);
  if (!ask_yes_in_prompt_box(question, 'N')) return;

  std::vector<RewriteStep> steps;
  for (TreeFile& file : files) {
    if (file.found == 0) continue;
    TreeFile* walked = &file;
    steps.push_back({file.name, file.temporary, [walked, &names](DosFile* in, DosFile* out) {
                       return walk(walked, in, out, names, false);
                     }, {}});
  }
  char description[48];
  std::snprintf(description, sizeof description, "REMOVE %u REDUNDANT ENTRIES", count);
  TreeChange change(description);
  const int removed = rewrite_data_files(steps);
  // The store's copy of the genealogy file no longer matches it.
  release_family_links();
  if (removed != 0) {
    pause_for_enter();  // the file layer's message stays until it has been seen
    return;
  }
  char done[48];
  std::snprintf(done, sizeof done, "%u REDUNDANT ENTRIES REMOVED", count);
  own_job_finished(done, "UNDO CHANGES (MAIN MENU 7) BRINGS THEM BACK");
}
