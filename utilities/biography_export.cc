// EXPORT BIOGRAPHIES. The biography file is read once: the blocks of the
// chosen person go, text only, into the new text file; every other block is
// written to BIO.TMP as "\n|number\n", its text and "|\n". When the user does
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
#include "shared/data/field_reader.h"
#include "shared/data/records.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/tree_change.h"
#include "utilities/format_choice.h"

namespace {

constexpr const char* kTemporary = "BIO.TMP";

BiographyForm chosen;
bool filter_decided = false;  // the filter ended the export itself (message or answer)

// Copies the rest of the current block (up to its closing "|", which is
// consumed) to `to`; returns the number of line ends copied.
unsigned copy_block_text(DosFile* from, DosFile* to, bool show_count) {
  unsigned lines = 0;
  int c;
  while ((c = dos_getc(from)) != DOS_EOF && c != '|') {
    dos_putc(c, to);
    if (c == '\n') {
      ++lines;
      if (show_count) console_printf("\t%u\r", lines);
    }
  }
  return lines;
}

// Sends the chosen person's blocks to `text` and all others to `others`;
// returns the lines exported.
unsigned split_blocks(DosFile* in, DosFile* text, DosFile* others) {
  unsigned lines = 0;
  int c;
  while ((c = dos_getc(in)) != DOS_EOF) {
    if (c != '|') continue;  // outside the blocks
    char number[NUMBER_SIZE];
    const int end = read_field(number, NUMBER_SIZE, in);
    if (end == DOS_EOF) break;
    const bool wanted = std::strcmp(number, chosen.number) == 0;
    if (wanted) {
      if (end != '|') lines += copy_block_text(in, text, true);
      continue;
    }
    dos_printf(others, "\n|%s\n", number);
    if (end != '|') copy_block_text(in, others, false);
    dos_puts("|\n", others);
  }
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
  clear_prompts();
  prompt_slots[0] = {"NAME OF FILE:", form->file, sizeof form->file, nullptr, nullptr, 0};
  prompt_slots[1] = {"BIOGRAPHY OF:", form->name, sizeof form->name, "NUMBER:", form->number,
                     sizeof form->number};
  if (run_prompt_form(title) != 0) return false;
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
