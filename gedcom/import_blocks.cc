// The biography and reference file makers of the GEDCOM import. Both write
// one block per person ("|number", text lines, "|") as they read: the
// biography file takes the person's "NOTE BIO:" note, the reference file
// every line the data files have no field for, so that an export can give
// it back.
#include <cstdio>
#include <cstring>
#include <string>

#include "gedcom/export_lines.h"
#include "gedcom/import_makers.h"
#include "gedcom/import_reader.h"
#include "shared/console/screen.h"
#include "shared/data/records.h"

namespace {

bool equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// The block of the person being read, opened by its first line. A text
// line is held until the next line, since a CONC line continues it.
struct BlockWriter {
  DosFile* out;
  unsigned person = 0;
  char shown[NAME_SIZE] = "";
  bool named = false;
  bool open = false;
  std::string line = {};
  bool holding = false;

  void flush() {
    if (holding) dos_printf(out, "%s\n", line.c_str());
    holding = false;
  }
  void text_line(const char* text) {
    flush();
    line = text;
    holding = true;
  }
  // A CONC line: its text goes on the line held, when there is one.
  bool continue_line(const char* text) {
    if (!holding) return false;
    line += text;
    return true;
  }

  void open_block() {
    if (open) return;
    dos_printf(out, "\n|%u\n", person);
    open = true;
  }
  void close_block(bool blank_after_number) {
    flush();
    if (open) {
      show_person_progress(person, shown, blank_after_number);
      dos_puts("|\n", out);
      open = false;
    }
  }
  // A level-0 line: closes the block; a new INDI record counts the person.
  bool start_record(bool blank_after_number) {
    close_block(blank_after_number);
    shown[0] = '\0';
    named = false;
    if (equal(gedcom_line.tag, "INDI")) return next_person(&person);
    return true;
  }
  void take_name() {
    if (named) return;
    shown_name(shown, gedcom_line.value);
    named = true;
  }
};

int finish(BlockWriter& writer, bool blank_after_number) {
  if (import_cancelled) return -1;
  writer.close_block(blank_after_number);
  return dos_flush(writer.out) == 0 ? 0 : -1;
}

}  // namespace

int make_biographies(const std::string& text, const char* file_name, DosFile* out) {
  console_printf("\n\tMaking '%s'\n", file_name);
  GedcomSource source{&text, 0};
  RecordContext context;
  clear_record_context(&context);
  BlockWriter writer{out};
  while (read_gedcom_line(&source) != -1) {
    const char* tag = gedcom_line.tag;
    if (gedcom_line.level == 0) {
      if (!writer.start_record(true)) return -1;
    } else if (in_indi_record(&context) && gedcom_line.level == 1) {
      if (equal(tag, "NAME")) writer.take_name();
      if (equal(tag, "BIO")) {
        // A second BIO note of the person continues the block.
        writer.open_block();
        writer.text_line(gedcom_line.value);
      } else {
        writer.flush();
      }
    } else if (in_indi_record(&context) && gedcom_line.level == 2 && writer.open &&
               equal(context.tags[1], "BIO") && equal(tag, "BIO")) {
      writer.text_line(gedcom_line.value);
    } else if (in_indi_record(&context) && gedcom_line.level == 2 && equal(context.tags[1], "BIO") &&
               equal(tag, "CONC")) {
      writer.continue_line(gedcom_line.value);
    }
    update_record_context(&context);
  }
  return finish(writer, true);
}

int make_references(const std::string& text, const char* file_name, DosFile* out) {
  console_printf("\n\tMaking '%s'\n", file_name);
  GedcomSource source{&text, 0};
  RecordContext context;
  clear_record_context(&context);
  BlockWriter writer{out};
  while (read_gedcom_line(&source) != -1) {
    const char* tag = gedcom_line.tag;
    if (gedcom_line.level == 0) {
      if (!writer.start_record(false)) return -1;
      update_record_context(&context);
      continue;
    }
    if (!in_indi_record(&context)) {
      update_record_context(&context);
      continue;
    }
    // The CONC lines of a note continue its line; those of the biography
    // are the biography's.
    if (gedcom_line.level == 2 && equal(tag, "CONC") &&
        (equal(context.tags[1], "BIO") ||
         (equal(context.tags[1], "NOTE") && writer.continue_line(gedcom_line.value)))) {
      update_record_context(&context);
      continue;
    }
    writer.flush();
    bool name_line = gedcom_line.level == 1 && equal(tag, "NAME");
    if (name_line && !writer.named) {
      if (std::strlen(gedcom_line.value) > 31) {
        writer.open_block();
        // Its slashes as the standard has them, as the export writes it back.
        dos_printf(out, "Full name - %s\n", standard_personal_name(gedcom_line.value).c_str());
      }
      writer.take_name();
    } else if (name_line || !is_known_line(&context)) {
      // Lines without a field, and a person's further names, kept as GEDCOM.
      writer.open_block();
      if (equal(tag, "NOTE")) {
        writer.text_line(gedcom_line.value);
      } else {
        dos_printf(out, "_%d %s %s\n", gedcom_line.level, tag, gedcom_line.value);
      }
    }
    update_record_context(&context);
  }
  return finish(writer, true);
}
