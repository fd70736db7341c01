// Searching every data file of the current tree for a text.
//
// The search reads each file of the tree once, in a fixed order (name list,
// genealogy, biography, reference, address book), and writes one hit for
// every field that holds the search text, comparing without regard to case.
// A hit names the person (looked up by number in the name list) and the
// field's label, then shows the field with the first occurrence in red.
// Output goes straight to the console, 20 lines a page, black on light grey;
// the line count and the quit flag are the print state's `lines_on_page` and
// `quit_printing`, so an ESC at a page prompt ends the whole search.
#include "shared/search/data_search.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/name_lookup.h"
#include "shared/data/record_cursor.h"
#include "shared/data/records.h"
#include "shared/report/output_device.h"

namespace {

constexpr unsigned char ATTR_RESULTS = 0x70;      // black on light grey
constexpr unsigned char ATTR_HIT_COLOUR = 0x74;   // red on light grey
constexpr int LINES_PER_PAGE = 20;
constexpr int SEARCH_TEXT_SIZE = 31;              // 30 characters
constexpr int SEARCH_MEMO_SIZE = 71;              // the search looks at 70 memo characters

int upper_ascii(int c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

unsigned char results_attribute() { return map_attribute(ATTR_RESULTS); }

// The screen cleared to black on light grey (clear_screen clears to the
// plain black of the console), the cursor at the top left.
void clear_results_screen() {
  unsigned char attr = results_attribute();
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) put_cell(column, row, ' ', attr);
  }
  goto_xy(1, 1);
  set_text_attribute(attr);
}

// "Type <ENTER> to continue..." and one key; ESC asks the search to stop.
void page_prompt() {
  console_write("\r\n        Type <ENTER> to continue...");
  char nothing[2] = "";
  if (edit_field(nothing, 1) == KEY_CODE_ESC) request_quit_printing();
  clear_results_screen();
  lines_on_page = 0;
}

void count_line() { ++lines_on_page; }

void write_span(const char* text, int length, unsigned char attr) {
  set_text_attribute(attr);
  for (int i = 0; i < length; ++i) console_putc(static_cast<unsigned char>(text[i]));
}

void search_name_file(const char* text) {
  DosFile* file = dos_open(name_file, "r");
  if (file == nullptr) return;
  NameRecord record;
  while (!quit_printing && read_name_record(file, &record) == 0) {
    report_hit(text, record.name, "", record.number);
  }
  dos_close(file);
}

void search_genealogy_file(const char* text) {
  DosFile* file = dos_open(genealogy_file, "r");
  if (file == nullptr) return;
  GenealogyRecord record;
  while (!quit_printing && read_genealogy_record(file, &record) == 0) {
    const char* number = record.number;
    report_hit(text, record.birth_date, " - DATE OF BIRTH:", number);
    report_hit(text, record.birth_place, " - PLACE OF BIRTH:", number);
    report_hit(text, record.death_date, " - DATE OF DEATH:", number);
    report_hit(text, record.death_place, " - PLACE OF DEATH:", number);
    for (const Marriage& marriage : record.marriages) {
      report_hit(text, marriage.place, " - PLACE OF MARRIAGE:", number);
      report_hit(text, marriage.date, " - DATE OF MARRIAGE:", number);
    }
    for (int item = 0; item < 5; ++item) {
      // An item without a heading is not in use in this tree.
      if (item_headings[item][0] == '\0') continue;
      std::string heading_label = std::string(" - ") + item_headings[item] + ":";
      report_hit(text, record.misc[item], heading_label.c_str(), number);
    }
  }
  dos_close(file);
}

// Biography and reference blocks: every text line, at most 80 characters of
// it, is one field of the block's person.
void search_block_file(const char* text, const char* file_name, const char* label) {
  DosFile* file = dos_open(file_name, "r");
  if (file == nullptr) return;
  char number[NUMBER_SIZE];
  char line[BLOCK_LINE_SIZE + 1];
  bool at_end = false;
  while (!at_end && !quit_printing && read_block_start(file, number) == 0) {
    for (;;) {
      int ended_by = read_block_line(file, line, sizeof line);
      if (ended_by == DOS_EOF) {
        at_end = true;
        break;
      }
      if (ended_by != '\n') break;  // the block's closing "|"
      report_hit(text, line, label, number);
      if (quit_printing) break;
    }
  }
  dos_close(file);
}

// The address book is walked by the record cursor, so the search sees the
// records every other reader sees; the memo is taken from the line with the
// 70 characters the search looks at, more than the record's memo keeps.
void search_address_file(const char* text) {
  static const char* const kLineLabels[4] = {" - LABEL NAME:", " - STREET:", " - CITY:",
                                             " - ZIP:"};
  static const char* const kPhoneLabels[2] = {" - HOME PHONE:", " - WORK PHONE:"};
  walk_data_file(address_file, DataFileKind::kAddresses, [&](RecordCursor& cursor) {
    if (quit_printing) return 1;
    if (!cursor.is_record()) return 0;
    const AddressRecord& r = cursor.address();
    char memo[SEARCH_MEMO_SIZE];
    line_field(cursor.bytes(), 7, memo, SEARCH_MEMO_SIZE);
    const char* lines[4] = {r.label_name, r.street, r.city, r.zip};
    const char* phones[2] = {r.home_phone, r.work_phone};
    for (int i = 0; i < 4; ++i) report_hit(text, lines[i], kLineLabels[i], r.number);
    for (int i = 0; i < 2; ++i) report_hit(text, phones[i], kPhoneLabels[i], r.number);
    report_hit(text, memo, " - MEMO:", r.number);
    return 0;
  });
}

}  // namespace

int find_text_ignoring_case(const char* text, const char* field) {
  size_t text_length = std::strlen(text);
  size_t field_length = std::strlen(field);
  if (text_length == 0 || text_length > field_length) return -1;
  for (size_t at = 0; at + text_length <= field_length; ++at) {
    size_t i = 0;
    while (i < text_length && upper_ascii(static_cast<unsigned char>(field[at + i])) ==
                                  upper_ascii(static_cast<unsigned char>(text[i]))) {
      ++i;
    }
    if (i == text_length) return static_cast<int>(at);
  }
  return -1;
}

bool report_hit(const char* text, const char* field, const char* label, const char* number) {
  if (number[0] == '\0' || quit_printing) return false;
  int at = find_text_ignoring_case(text, field);
  if (at < 0) return false;

  // The lookup empties a number that is not in the name list; it works on a
  // copy so that the record's later fields are still searched.
  char name[NAME_SIZE] = "";
  char shown_number[NUMBER_SIZE];
  std::snprintf(shown_number, sizeof shown_number, "%s", number);
  lookup_person(name, shown_number);

  set_text_attribute(results_attribute());
  if (label[0] != '\0') {
    console_printf("     %s (#%s)", name, shown_number);
    console_printf("%s\r\n        ", label);
  } else {
    console_write("\r\n        ");
  }
  count_line();

  int length = static_cast<int>(std::strlen(text));
  unsigned char plain = results_attribute();
  unsigned char hit_attr = monochrome_display() ? plain : ATTR_HIT_COLOUR;
  write_span(field, at, plain);
  write_span(field + at, length, hit_attr);
  write_span(field + at + length, static_cast<int>(std::strlen(field + at + length)), plain);
  set_text_attribute(plain);

  if (label[0] != '\0') {
    console_write("\r\n");
    count_line();
  } else {
    console_printf(" (#%s)", shown_number);
  }
  console_write("\r\n");
  count_line();

  if (lines_on_page >= LINES_PER_PAGE) page_prompt();
  return true;
}

void search_all_files(const char* text) {
  clear_quit_printing();
  search_name_file(text);
  if (!quit_printing) search_genealogy_file(text);
  if (!quit_printing) search_block_file(text, biography_file, " - Biography:");
  if (!quit_printing) search_block_file(text, reference_file, " - Reference:");
  if (!quit_printing) search_address_file(text);
  // A last page that holds anything waits for the user too.
  if (!quit_printing && lines_on_page > 0) page_prompt();
}

void search_data_files() {
  static unsigned char saved[SCREEN_ROWS * SCREEN_COLUMNS * 2];
  int saved_column = where_x();
  int saved_row = where_y();
  unsigned char saved_attribute = text_attribute;

  const bool caller_upper = set_upper_case_input(true);
  save_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, saved);
  page_number = 0;
  for (;;) {
    lines_on_page = 0;
    char text[SEARCH_TEXT_SIZE] = "";
    restore_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, saved);
    function_key_bar("HELP", "", "", "", "", "", "", "", "", "");
    int key = prompt_box("SEARCH DATA FILES FOR MATCHING INFORMATION", "", "Search for:", text,
                         SEARCH_TEXT_SIZE);
    if (key == KEY_CODE_F1) {
      show_help("SEARCH.HLP");
      continue;
    }
    if (key == KEY_CODE_ESC || (key == KEY_CODE_ENTER_DONE && text[0] == '\0')) break;
    if (key != KEY_CODE_ENTER_DONE) continue;
    clear_results_screen();
    search_all_files(text);
  }
  restore_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, saved);
  set_text_attribute(saved_attribute);
  goto_xy(saved_column, saved_row);
  set_upper_case_input(caller_upper);
}
