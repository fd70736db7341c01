// REDUNDANT ENTRIES.
//
// Every lookup of the suite starts from the name list, so an entry whose
// person number has no name list record cannot be reached: a genealogy or
// address record, a biography or reference block. Lookups take a person's
// first genealogy and address record, so later records of the same number
// cannot be reached either. And a father, mother or spouse link to a number
// without a name list record leads nowhere. Numbers are compared as text,
// as the lookups compare them.
//
// One walk over each file serves both steps: with a report it lists what it
// finds, with an output file it writes the file without it. Records are whole
// lines and are copied byte for byte; a link is emptied by emptying its
// field (for a spouse, the whole marriage: spouse, place and date). A block
// goes from its "|" to its closing "|"; the text around it stays. Records and
// blocks without a person number name nobody and are left as they stand, and
// so is the block 0 of the reference file, where a GEDCOM import keeps the
// records that belong to no person (kept_lines.h).
#include "menu/redundant_entries.h"

#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "menu/own_jobs.h"
#include "menu/raw_fields.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/kept_lines.h"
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

void write_line(DosFile* out, const std::vector<std::string>& fields, int end) {
  if (out == nullptr) return;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) dos_putc('|', out);
    dos_write(out, fields[i].data(), fields[i].size());
  }
  if (end != DOS_EOF) dos_putc('\n', out);
}

std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t bar = line.find('|', start);
    fields.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return fields;
    start = bar + 1;
  }
}

// The positions of the links in a genealogy line's fields, and how many
// fields each one empties.
struct LinkField {
  size_t index;
  size_t width;
  const char* label;
};
constexpr LinkField kLinks[] = {
    {5, 1, "FATHER"}, {6, 1, "MOTHER"},  {7, 3, "SPOUSE"},
    {10, 3, "SPOUSE"}, {13, 3, "SPOUSE"}, {16, 3, "SPOUSE"},
};

// Empties the links of a kept genealogy record that lead to nobody.
void empty_dead_links(std::vector<std::string>* fields, const std::string& number,
                      const NumberSet& names, const char* file, Findings* findings) {
  for (const LinkField& link : kLinks) {
    if (link.index >= fields->size()) break;
    const std::string target = field_value((*fields)[link.index], NUMBER_SIZE);
    if (person_number_in_range(target.c_str()) == 0 || names.count(target) != 0) continue;
    findings->add(number, file, std::string(link.label) + " " + target + " HAS NO NAME LIST ENTRY");
    for (size_t i = link.index; i < link.index + link.width && i < fields->size(); ++i) {
      (*fields)[i].clear();
    }
  }
}

// Walks a file of line records (genealogy or address book).
int walk_records(DosFile* in, DosFile* out, const NumberSet& names, bool genealogy,
                 const char* file, Findings* findings) {
  NumberSet seen;
  std::string line;
  for (;;) {
    const int end = read_raw_line(in, &line);
    if (end == DOS_EOF && line.empty()) return 0;
    std::vector<std::string> fields = split_fields(line);
    const std::string number = field_value(fields[0], NUMBER_SIZE);
    if (!number.empty()) {
      if (names.count(number) == 0) {
        findings->add(number, file, "RECORD WITHOUT A NAME LIST ENTRY");
        continue;
      }
      if (!seen.insert(number).second) {
        findings->add(number, file, "LATER RECORD OF THE SAME NUMBER");
        continue;
      }
      if (genealogy) empty_dead_links(&fields, number, names, file, findings);
    }
    write_line(out, fields, end);
    if (end == DOS_EOF) return 0;
  }
}

void put(DosFile* out, int c) {
  if (out != nullptr) dos_putc(c, out);
}

// Walks a block file (biography or references).
int walk_blocks(DosFile* in, DosFile* out, const NumberSet& names, const char* file,
                Findings* findings) {
  std::string raw;
  int c;
  while ((c = dos_getc(in)) != DOS_EOF) {
    if (c != '|') {
      put(out, c);
      continue;
    }
    const int end = read_raw_field(in, &raw);
    const std::string number = field_value(raw, NUMBER_SIZE);
    const bool keep = number.empty() || number == TREE_BLOCK || end == DOS_EOF || names.count(number) != 0;
    if (!keep) findings->add(number, file, "BLOCK WITHOUT A NAME LIST ENTRY");
    if (keep && out != nullptr) {
      dos_putc('|', out);
      dos_write(out, raw.data(), raw.size());
      if (end != DOS_EOF) dos_putc(end, out);
    }
    if (end == DOS_EOF || end == '|') continue;
    // The block's text up to and including its closing "|".
    while ((c = dos_getc(in)) != DOS_EOF) {
      if (keep) put(out, c);
      if (c == '|') break;
    }
  }
  return 0;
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
  if (tree_file->kind == TreeFile::kBlocks) {
    walk_blocks(in, out, names, tree_file->name, &findings);
  } else {
    walk_records(in, out, names, tree_file->kind == TreeFile::kGenealogy, tree_file->name,
                 &findings);
  }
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
