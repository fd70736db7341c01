// EXPORT BIOGRAPHIES. The biography file is walked once by the record
// cursor: the blocks of the chosen person go, text only, into the new text
// file; every other block goes to BIO.TMP as it stands, after an empty line
// and followed by its line end (the text between blocks is left out). When the user does
// not want to keep a copy in the tree, BIO.TMP replaces the biography file;
// otherwise it is thrown away. The text file is complete and closed before
// that question is asked, so the text always exists somewhere.
#include "utilities/biography_export.h"

#include <cctype>
#include <cstring>

#include "shared/console/prompt_form.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/record_cursor.h"
#include "shared/data/records.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/tree_change.h"
#include "utilities/format_choice.h"

namespace {

constexpr const char* kTemporary = "BIO.TMP";

BiographyForm chosen;
bool filter_decided = false;  // the filter ended the export itself (message or answer)

// Sends the chosen person's blocks to `text` and all others to `others`;
// returns the lines exported.
unsigned split_blocks(DosFile* in, DosFile* text, DosFile* others) {
  unsigned lines = 0;
  walk_records(in, others, DataFileKind::kBlocks, [&](RecordCursor& cursor) {
    if (!cursor.is_record()) {
      cursor.drop();  // outside the blocks
      return 0;
    }
    if (std::strcmp(cursor.number(), chosen.number) != 0) {
      const std::string& bytes = cursor.bytes();
      cursor.replace_bytes("\n" + bytes + (bytes.back() == '|' ? "" : "|") + "\n");
      return 0;
    }
    const std::string body = cursor.block_body();
    dos_write(text, body.data(), body.size());
    for (char c : body) {
      if (c == '\n') console_printf("\t%u\r", ++lines);
    }
    cursor.drop();
    return 0;
  });
  return lines;
}

void drop_text_file(DosFile* text) {
  dos_close(text);
  dos_remove(chosen.file);
}

// Writes the export; 0 when BIO.TMP is to replace the biography file.
int write_export(DosFile* in, DosFile* out) {
  // BIO.TMP exists by now: a name that reaches it by another spelling is
  // caught here as an existing file.
  if (dos_exists(chosen.file)) {
    console_printf("\n\n\tCannot over-write existing file.\n\n");
    pause_for_enter();
    return -1;
  }
  DosFile* text = open_or_complain(chosen.file, "w");
  if (text == nullptr) return -1;
  console_printf("\n\nExporting biography of %s (#%s)...\n\n", chosen.name, chosen.number);
  const unsigned lines = split_blocks(in, text, out);
  if (dos_read_error(in)) {
    drop_text_file(text);
    alert_box("CANNOT READ:", biography_file, "", "PRESS ENTER TO CONTINUE ", 1);
    return -1;
  }
  if (lines == 0) {
    console_printf("\tNo biography found for %s (#%s)!\n\n", chosen.name, chosen.number);
    drop_text_file(text);
    pause_for_enter();
    return -1;
  }
  if (dos_close(text) != 0) {
    dos_remove(chosen.file);
    alert_box("CANNOT WRITE:", chosen.file, "", "PRESS ENTER TO CONTINUE ", 1);
    return -1;
  }
  console_printf("\t%u lines exported to '%s'\n\n", lines, chosen.file);
  console_printf("\tDo you want to keep a copy of this biography in '%s'? ", biography_file);
  char answer[2] = "N";
  const int key = edit_upper_case_field(answer, sizeof answer);
  // Only "N" takes the text out of the tree; "Y", ESC or anything else
  // leaves the biography file as it was.
  return key != KEY_CODE_ESC && std::strcmp(answer, "N") == 0 ? 0 : 1;
}

int export_filter(DosFile* in, DosFile* out) {
  const int verdict = write_export(in, out);
  filter_decided = verdict != 0;
  return verdict;
}

}  // namespace

bool ask_biography_form(const char* title, BiographyForm* form) {
  clear_screen();
  form->file[0] = form->name[0] = form->number[0] = '\0';
  if (run_prompt_form(title, {{"NAME OF FILE:", form->file, sizeof form->file, nullptr, nullptr, 0},
                              {"BIOGRAPHY OF:", form->name, sizeof form->name, "NUMBER:", form->number,
                               sizeof form->number}}) != 0) {
    return false;
  }
  if (form->file[0] == '\0' || form->name[0] == '\0' || form->number[0] == '\0') return false;
  for (char* p = form->file; *p != '\0'; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return true;
}

void export_biographies() {
  while (ask_biography_form("\n\nEXPORT ASCII FILE FROM A BIOGRAPHY\n\n", &chosen)) {
    if (std::strcmp(chosen.file, kTemporary) == 0) {
      console_printf("\n\n\tChoose another file name.\n\n");
      pause_for_enter();
      continue;
    }
    if (dos_exists(chosen.file)) {
      console_printf("\n\n\tCannot over-write existing file.\n\n");
      pause_for_enter();
      continue;
    }
    filter_decided = false;
    TreeChange change(std::string("EXPORT BIOGRAPHY ") + chosen.number + " TO " + chosen.file);
    if (rewrite_data_file(biography_file, kTemporary, export_filter) != 0 && !filter_decided) {
      // The file layer's message stays until the user has seen it.
      pause_for_enter();
    }
  }
}
