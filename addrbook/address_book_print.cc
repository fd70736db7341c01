// The printed address book: the second phase of menu item 4. ADDRBOOK.TMP
// holds full label records sorted by surname-first key, so the first
// character of each key is the section letter. Each page carries one
// section header and up to nine entries on paper (4 + 9 x 6 = 58 lines, the
// page body that end_page pads to) or three on the screen; a new letter or a
// full page starts a new page that repeats the header.
//
// A partial book asks once per letter whether that letter's pages are
// wanted; the question goes to the console, the pages to the output device.
#include <cstdio>
#include <cstring>

#include "addrbook/address_book_print.h"
#include "addrbook/label_record.h"
#include "addrbook/labels.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/report/output_device.h"

namespace {

constexpr int kHeaderLines = 4;
constexpr int kEntryLines = 6;
constexpr int kEntriesOnPaper = 9;
constexpr int kEntriesOnScreen = 3;

void print_separator() {
  // Printers set up with the PC character table get a double line.
  char line_char = (printer_type[0] == '1' || printer_type[0] == '2') ? '\xCD' : '-';
  char line[8 + 68 + 2];
  std::memset(line, ' ', 8);
  std::memset(line + 8, line_char, 68);
  line[76] = '\n';
  line[77] = '\0';
  report_write(line);
}

void print_section_header(char letter) {
  report_printf("\n        %c                          ADDRESS BOOK                            %c\n\n",
                letter, letter);
  print_separator();
  lines_on_page += kHeaderLines;
}

void print_entry(const LabelRecord& e) {
  report_printf("        #%-5s      %-31s", e.number, e.name);
  report_printf(" HOME PHONE: %s\n", e.home_phone);
  report_printf("                    %-31s", e.street);
  report_printf(" WORK PHONE: %s\n", e.work_phone);
  report_printf("                    %s\n", e.city);
  report_printf("                    %s\n", e.zip);
  report_printf("                    %56s\n", e.memo);
  print_separator();
  lines_on_page += kEntryLines;
}

}  // namespace

void print_address_book() {
  int partial = ask_yes_no("\n\nPrint only a partial book? ");
  if (partial == KEY_CODE_ESC) return;
  show_text("\n\n");
  DosFile* in = dos_open(LABEL_FILE_NAME, "r");
  if (in == nullptr) {
    show_text("Cannot open 'ADDRBOOK.TMP'\n");
    pause_printout();
    return;
  }
  bool console = report_to_console();
  int page_limit = console ? kEntriesOnScreen : kEntriesOnPaper;
  int entry_count = 0;
  lines_on_page = 0;
  page_number = 0;
  char page_letter = ' ';
  char asked_letter = ' ';
  bool letter_wanted = true;
  LabelRecord entry;
  while (!quit_printing) {
    if (read_label_record(in, &entry, LabelFields::all) != 0) break;
    char letter = entry.key[0] != '\0' ? entry.key[0] : ' ';
    if (partial == 'Y') {
      if (letter != asked_letter) {
        char question[80];
        std::snprintf(question, sizeof question,
                      "\n\nPrint page(s) with surnames beginning with the letter '%c'? ", letter);
        int answer = ask_yes_no(question);
        if (answer == KEY_CODE_ESC) break;
        show_text("\n\n");
        asked_letter = letter;
        letter_wanted = answer != 'N';
      }
      if (!letter_wanted) continue;
    }
    if (entry_count == 0 || letter != page_letter) {
      end_page();
      // ESC at the page pause or "QUIT PRINTING?" confirmed: no more entries.
      if (quit_printing) break;
      print_section_header(letter);
      entry_count = 1;
      page_letter = letter;
    }
    print_entry(entry);
    ++entry_count;
    if (!console) console_printf("\t%-5s %-31s\r", entry.number, entry.name);
    if (entry_count > page_limit) entry_count = 0;
  }
  dos_close(in);
  if (lines_on_page > 0) end_page();
}
