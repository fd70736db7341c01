// The GEDCOM import job (see import_gedcom.h): the dialog, the decoding of
// the GEDCOM file, the makers in their order, and putting the new tree's
// files into place.
#include "gedcom/import_gedcom.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gedcom/charset.h"
#include "gedcom/gedcom_file_list.h"
#include "gedcom/gedcom_file_name.h"
#include "gedcom/import_families.h"
#include "gedcom/import_identifiers.h"
#include "gedcom/import_kept.h"
#include "gedcom/import_kinfolio.h"
#include "gedcom/import_makers.h"
#include "gedcom/import_reader.h"
#include "shared/console/line_editor.h"
#include "shared/console/prompt_form.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/disk_guard.h"
#include "shared/data/dos_file.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/tree_change.h"
#include "shared/data/trees.h"

namespace {

constexpr long kLargestGedcomFile = 1L << 30;  // read into memory whole

// One file of the new tree: its temporary name while it is written.
struct NewFile {
  const char* extension;
  const char* temporary_name;
  DosFile* file = nullptr;
  char target[DATA_FILE_NAME_SIZE] = "";
};

enum { kSettings, kNames, kAddresses, kGenealogy, kBiographies, kReferences, kFileCount };

struct NewTree {
  NewFile files[kFileCount] = {{"DAT", "IMPDAT.TMP"}, {"NAM", "IMPNAM.TMP"}, {"ADR", "IMPADR.TMP"},
                               {"GEN", "IMPGEN.TMP"}, {"BIO", "IMPBIO.TMP"}, {"REF", "IMPREF.TMP"}};
};

// Stops the import: every file it wrote is removed and the configuration of
// the tree that was current is loaded again.
int abandon(NewTree& tree, const char* line1, const char* line2) {
  for (NewFile& f : tree.files) {
    if (f.file != nullptr) {
      dos_close(f.file);
      f.file = nullptr;
    }
    dos_remove(f.temporary_name);
  }
  dos_remove(IDENTIFIER_FILE);
  dos_remove(FAMILY_GROUP_FILE);
  release_identifier_table();
  release_family_groups();
  imported_links = {};
  release_kinfolio_forms();
  forget_gedcom_index();
  load_configuration();
  if (line1 != nullptr) alert_box(line1, line2, "", "PRESS ENTER TO CONTINUE ", 1);
  return -1;
}

// Reads the GEDCOM file whole into `bytes`. Returns nullptr, or the first
// line of the alert that says why not ("" when open_or_complain has told).
const char* read_whole_file(const char* name, std::string* bytes) {
  DosFile* file = open_or_complain(name, "rb");
  if (file == nullptr) return "";
  long length = dos_file_length(name);
  if (length < 0 || length > kLargestGedcomFile) {
    dos_close(file);
    return "GEDCOM FILE TOO LARGE:";
  }
  bytes->resize(static_cast<size_t>(length));
  size_t got = dos_read(file, bytes->data(), bytes->size());
  bytes->resize(got);
  bool failed = dos_read_error(file);
  dos_close(file);
  return failed ? "CANNOT READ:" : nullptr;
}

bool open_new_file(NewFile& f, const char* gedcom_name) {
  f.file = open_temp_for_writing(f.temporary_name, gedcom_name);
  if (f.file == nullptr) complain_cannot_open(f.target);
  return f.file != nullptr;
}

}  // namespace

void clean_base_name(char* name) {
  for (char* p = name; *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c <= ' ' || c > 127) *p = '_';
  }
  if (char* dot = std::strchr(name, '.')) *dot = '\0';
}

int run_gedcom_import(const char* gedcom_name, const char* base) {
  // One change of the new tree (which has no history before it) and the
  // configuration that makes it the current one.
  TreeChange change(std::string("IMPORT GEDCOM ") + gedcom_name);
  NewTree tree;
  import_cancelled = false;
  import_too_many_persons = false;
  release_name_cache();  // the caches belong to the tree that was current
  release_family_links();
  // Upper case, as the configuration keeps it, so the files are made as they will be named.
  char upper[CONFIG_TEXT_SIZE];
  std::snprintf(upper, sizeof upper, "%s", base);
  for (char* p = upper; *p != '\0'; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  set_base_name(upper);
  derive_data_file_names();
  for (NewFile& f : tree.files) std::snprintf(f.target, DATA_FILE_NAME_SIZE, "%s.%s", base_name, f.extension);

  // A tree of that name is never replaced (the dialog has said so already).
  if (dos_exists(tree.files[kNames].target)) {
    return abandon(tree, "CANNOT OVER-WRITE:", tree.files[kNames].target);
  }
  // The tree settings first: without the GEDCOM file nothing else is made.
  if (!open_new_file(tree.files[kSettings], gedcom_name)) return abandon(tree, nullptr, nullptr);
  std::string raw;
  if (const char* problem = read_whole_file(gedcom_name, &raw)) {
    return abandon(tree, *problem != '\0' ? problem : nullptr, gedcom_name);
  }
  size_t start = 0;
  GedcomCharset charset = detect_gedcom_charset(raw, &start);
  std::string text;
  decode_gedcom_text(raw, start, charset, &text);
  raw = std::string();
  read_kinfolio_forms(&text);
  reset_gedcom_line();
  index_gedcom_text(text);

  if (make_tree_settings(text, tree.files[kSettings].target, tree.files[kSettings].file) != 0) {
    return abandon(tree, "CANNOT WRITE:", tree.files[kSettings].target);
  }
  // The name list and the identifier table, then the family groups that need it.
  if (!open_new_file(tree.files[kNames], gedcom_name)) return abandon(tree, nullptr, nullptr);
  DosFile* identifiers = open_or_complain(IDENTIFIER_FILE, "w");
  if (identifiers == nullptr) return abandon(tree, nullptr, nullptr);
  int result = make_name_list(text, tree.files[kNames].target, tree.files[kNames].file, identifiers);
  bool identifiers_written = dos_close(identifiers) == 0;
  if (import_cancelled) return abandon(tree, "GEDCOM IMPORT STOPPED", "ESC PRESSED");
  if (import_too_many_persons) return abandon(tree, "TOO MANY PERSONS FOR ONE TREE:", gedcom_name);
  if (result != 0) return abandon(tree, "CANNOT WRITE:", tree.files[kNames].target);
  if (!identifiers_written) return abandon(tree, "CANNOT WRITE:", IDENTIFIER_FILE);
  if (scan_family_groups(text) != 0) return abandon(tree, "CANNOT WRITE:", FAMILY_GROUP_FILE);

  using Maker = int (*)(const std::string&, const char*, DosFile*);
  const struct { int file; Maker make; } kMakers[] = {{kAddresses, make_address_book},
                                                      {kGenealogy, make_genealogy},
                                                      {kBiographies, make_biographies},
                                                      {kReferences, make_references}};
  for (const auto& maker : kMakers) {
    NewFile& f = tree.files[maker.file];
    if (!open_new_file(f, gedcom_name)) return abandon(tree, nullptr, nullptr);
    if (maker.make(text, f.target, f.file) != 0) {
      if (import_cancelled) return abandon(tree, "GEDCOM IMPORT STOPPED", "ESC PRESSED");
      return abandon(tree, "CANNOT WRITE:", f.target);
    }
  }

  // Into place together, the name list last: only a complete tree is found
  // by its name.
  const int kOrder[kFileCount] = {kSettings, kAddresses, kGenealogy, kBiographies, kReferences, kNames};
  std::vector<PreparedFile> prepared;
  for (int index : kOrder) {
    NewFile& f = tree.files[index];
    prepared.push_back({f.target, f.temporary_name, f.file});
    f.file = nullptr;
  }
  std::string failed;
  if (put_files_in_place(prepared, &failed, true) != 0) {
    return abandon(tree, "CANNOT WRITE:", failed.c_str());
  }
  dos_remove(IDENTIFIER_FILE);
  dos_remove(FAMILY_GROUP_FILE);
  release_identifier_table();
  release_family_groups();
  imported_links = {};
  release_kinfolio_forms();
  forget_gedcom_index();
  release_name_cache();
  release_family_links();
  save_configuration();
  return 0;
}

void import_gedcom() {
  static char gedcom_name[GEDCOM_NAME_SIZE];
  static char new_base[CONFIG_TEXT_SIZE];
  static char title[64];
  // The form starts at row 15, so that the GEDCOM file name's four rows and
  // the question below fit on the screen.
  std::snprintf(title, sizeof title, "\nImport a GEDCOM file to Kinfolio\n%s", "\n\n\n\n\n\n\n\n\n\n");
  for (;;) {
    clear_screen();
    cursor_home();
    console_write("\n\n\n\n");
    list_existing_trees();
    console_write("\n");
    gedcom_name[0] = '\0';
    list_gedcom_files(gedcom_name, sizeof gedcom_name);
    std::snprintf(new_base, sizeof new_base, "%s", gedcom_name);
    clean_base_name(new_base);
    const bool was_upper = set_upper_case_input(true);
    int key = run_prompt_form(title, {{"        Name of GEDCOM FILE: ", gedcom_name, GEDCOM_NAME_SIZE, "", nullptr, 0, true},
                                      {"        KINFOLIO base file name: ", new_base, CONFIG_TEXT_SIZE, "", nullptr, 0}});
    set_upper_case_input(was_upper);
    if (key != KEY_CODE_ENTER_DONE || gedcom_name[0] == '\0' || new_base[0] == '\0') {
      clear_screen();
      return;
    }
    clean_base_name(new_base);
    if (new_base[0] == '\0') {  // nothing left of the name (".X")
      clear_screen();
      return;
    }
    char names_file[DATA_FILE_NAME_SIZE];
    std::snprintf(names_file, sizeof names_file, "%s.NAM", new_base);
    if (dos_exists(names_file)) {
      clear_screen();
      console_write("\n\n\tCannot over-write existing files\n\n");
      pause_for_enter();
      continue;
    }
    // A name with a folder is taken as spelled; one without is found in
    // the current directory whatever its case.
    const std::string host = gedcom_host_name(gedcom_name);
    if (!gedcom_file_exists(host)) {
      complain_cannot_open(gedcom_name);
      clear_screen();
      return;
    }
    clear_screen();
    if (run_gedcom_import(host.c_str(), new_base) == 0) {
      console_printf("\n\n\t%lu PERSONS, %lu FAMILIES IMPORTED\n\t%lu LINES KEPT AS REFERENCES\n",
                     import_persons, import_families, import_kept_lines);
      pause_for_enter();
    }
    clear_screen();
    return;
  }
}
