// IMPORT BIOGRAPHIES. The new block always goes at the end of the biography
// file, also for a person who already has text there: "\n|number\n", the
// text file's lines, and "\n|\n". Text from outside may hold anything, so "|"
// (which would end the block) and control characters other than the line
// ends are dropped on the way in.
//
// The biography file is not appended to in place: it is copied to BIO.TMP
// with the new block after it, and BIO.TMP replaces it once complete, so a
// full disk or an unreadable text file leaves the file exactly as it was. A
// tree without a biography file gets one.
#include "utilities/biography_import.h"

#include <filesystem>
#include <system_error>

#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/record_cursor.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/tree_change.h"
#include "utilities/biography_export.h"

namespace {

constexpr const char* kTemporary = "BIO.TMP";

BiographyForm chosen;
unsigned lines_added = 0;
bool filter_gave_up = false;  // the filter stopped the import and said why

// Copies the biography file as it stands.
void copy_all(DosFile* from, DosFile* to) {
  walk_records(from, to, DataFileKind::kBlocks, [](RecordCursor&) { return 0; });
}

int copy_with_new_block(DosFile* in, DosFile* out) {
  // The temporary file under another spelling would feed on itself.
  std::error_code ignored;
  if (std::filesystem::equivalent(dos_host_path(chosen.file), dos_host_path(kTemporary), ignored)) {
    console_printf("\n\n\tChoose another file name.\n\n");
    pause_for_enter();
    return -1;
  }
  DosFile* text = open_or_complain(chosen.file, "r");
  if (text == nullptr) return -1;
  // A read error in the biography file is caught by the rewrite itself.
  if (in != nullptr) copy_all(in, out);
  console_printf("\n\n\tImporting %s into %s...\n\n", chosen.file, biography_file);
  dos_printf(out, "\n|%s\n", chosen.number);
  lines_added = 0;
  int c;
  while ((c = dos_getc(text)) != DOS_EOF) {
    if (c == '\n') {
      dos_putc(c, out);
      ++lines_added;
      console_printf("\t%u\r", lines_added);
    } else if (c != '|' && c >= ' ') {
      dos_putc(c, out);
    }
  }
  const bool unreadable = dos_read_error(text);
  dos_close(text);
  if (unreadable) {
    alert_box("CANNOT READ:", chosen.file, "", "PRESS ENTER TO CONTINUE ", 1);
    return -1;
  }
  dos_puts("\n|\n", out);
  return 0;
}

int import_filter(DosFile* in, DosFile* out) {
  const int verdict = copy_with_new_block(in, out);
  filter_gave_up = verdict != 0;
  return verdict;
}

}  // namespace

void import_biographies() {
  while (ask_biography_form("\n\nIMPORT ASCII FILE INTO A BIOGRAPHY\n\n", &chosen)) {
    RewriteOptions options;
    options.missing_ok = true;
    filter_gave_up = false;
    TreeChange change(std::string("IMPORT BIOGRAPHY ") + chosen.number + " FROM " + chosen.file);
    if (rewrite_data_file(biography_file, kTemporary, import_filter, options) != 0) {
      // The file layer's message stays until the user has seen it.
      if (!filter_gave_up) pause_for_enter();
      continue;
    }
    console_printf("\t%u lines added to %s\n\n", lines_added, biography_file);
    pause_for_enter();
  }
}
