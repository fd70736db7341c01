// The biography file maker of the GEDCOM import: one block per person
// ("|number", text lines, "|") written as it reads, from the person's
// "NOTE BIO:" notes, a CONT line a line of its own, a CONC line joined to
// the line before. (The reference file maker is import_kept.cc.)
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "gedcom/import_makers.h"
#include "gedcom/import_reader.h"
#include "gedcom/kept_values.h"
#include "shared/console/screen.h"
#include "shared/data/records.h"

namespace {

bool equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// The block of the person being read, opened by its first line.
struct BlockWriter {
  DosFile* out;
  unsigned person = 0;
  char shown[NAME_SIZE] = "";
  bool named = false;
  bool open = false;

  void open_block() {
    if (open) return;
    dos_printf(out, "\n|%u\n", person);
    open = true;
  }
  void close_block(bool blank_after_number) {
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
  bool line_open = false;  // a text line written without its line end, for a CONC to go on
  auto end_line = [&] {
    if (line_open) dos_puts("\n", out);
    line_open = false;
  };
  while (read_gedcom_line(&source) != -1) {
    const char* tag = gedcom_line.tag;
    if (gedcom_line.level == 0) {
      end_line();
      if (!writer.start_record(true)) return -1;
    } else if (in_indi_record(&context) && gedcom_line.level == 1) {
      if (equal(tag, "NAME")) writer.take_name();
      if (equal(tag, "BIO")) {
        // A second BIO note of the person continues the block.
        end_line();
        writer.open_block();
        dos_puts(gedcom_line.value, out);
        line_open = true;
      }
    } else if (in_indi_record(&context) && gedcom_line.level == 2 && writer.open &&
               equal(context.tags[1], "BIO") && (equal(tag, "BIO") || equal(tag, "CONC"))) {
      if (equal(tag, "BIO")) {
        end_line();
        dos_puts(gedcom_line.value, out);
      } else {
        // CONC goes on with the line before as the file wrote it, blanks included.
        char value[GEDCOM_VALUE_SIZE];
        field_value_of(gedcom_text.value, value);
        std::string_view whole = gedcom_text.value;
        size_t lead = whole.find_first_not_of(' ');
        size_t trail = whole.find_last_not_of(' ');
        std::string blanks_before(lead == std::string_view::npos ? 0 : lead, ' ');
        std::string blanks_after(trail == std::string_view::npos ? 0 : whole.size() - trail - 1, ' ');
        if (value[0] != '\0') dos_printf(out, "%s%s%s", blanks_before.c_str(), value, blanks_after.c_str());
      }
      line_open = true;
    }
    update_record_context(&context);
  }
  end_line();
  return finish(writer, true);
}
