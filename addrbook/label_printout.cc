// The second phase of multiple labels: ADDRBOOK.TMP, sorted by the calling
// menu program, is printed as labels in file order. Test labels of asterisks
// come first on request so that the stock can be lined up. On the screen the
// labels come three to a screen; on a printer or file a progress line on
// the console shows the label being printed, overwritten in place.
#include <cstdio>
#include <cstring>

#include "addrbook/labels.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/field_reader.h"
#include "shared/report/output_device.h"

namespace {

constexpr int kKeySize = 80;
constexpr int kLabelsPerScreen = 3;

struct LabelLine {
  char key[kKeySize];
  char number[NUMBER_SIZE];
  char name[ADDRESS_LINE_SIZE];
  char street[ADDRESS_LINE_SIZE];
  char city[ADDRESS_LINE_SIZE];
  char zip[ADDRESS_LINE_SIZE];
};

// Reads the first six fields of one line and skips the rest of it (the
// phones and memo of a full record). Returns 0, or DOS_EOF when the file
// ended before the zip code.
int read_label_line(DosFile* file, LabelLine* line) {
  struct Field {
    char* buffer;
    int size;
  } fields[] = {
      {line->key, kKeySize},           {line->number, NUMBER_SIZE},
      {line->name, ADDRESS_LINE_SIZE}, {line->street, ADDRESS_LINE_SIZE},
      {line->city, ADDRESS_LINE_SIZE}, {line->zip, ADDRESS_LINE_SIZE},
  };
  int end = '|';
  for (const Field& field : fields) {
    if (end != '|') {
      field.buffer[0] = '\0';  // a short line: the missing fields are empty
      continue;
    }
    end = read_field(field.buffer, field.size, file);
    if (end == DOS_EOF) return DOS_EOF;
  }
  if (end == '|') skip_line(file);
  return 0;
}

int ask_yes_no(const char* question) {
  show_text(question);
  char answer[2] = "N";
  upper_case_input = true;
  int key = edit_field(answer, 2);
  upper_case_input = false;
  if (key == KEY_CODE_ESC) return KEY_CODE_ESC;
  return answer[0];
}

void print_test_label() {
  print_label("*************NAME*************", "************STREET************",
              "**********CITY/STATE**********", "***ZIP***");
  if (report_out != nullptr) dos_flush(report_out);
}

// Offers test labels; false when the user left with ESC.
bool offer_test_labels() {
  int answer = ask_yes_no("\n\nDo you want to print a test label? ");
  if (answer == KEY_CODE_ESC) return false;
  show_text("\n\n");
  while (answer == 'Y') {
    print_test_label();
    answer = ask_yes_no("\nPrint another test label? ");
    if (answer == KEY_CODE_ESC) return false;
    show_text("\n\n");
    // Any answer but N prints another one.
    if (answer != 'N') answer = 'Y';
  }
  return true;
}

}  // namespace

void print_multiple_labels() {
  DosFile* in = dos_open(LABEL_FILE_NAME, "r");
  if (in == nullptr) {
    show_text("Cannot open 'ADDRBOOK.TMP'\n");
    pause_for_enter();
    return;
  }
  if (!offer_test_labels()) {
    dos_close(in);
    return;
  }
  bool console = report_to_console();
  int count = 0;
  LabelLine line;
  for (;;) {
    if (check_quit() == KEY_CODE_ESC) quit_printing = 1;
    if (quit_printing) break;
    if (read_label_line(in, &line) != 0) break;
    print_label(line.name, line.street, line.city, line.zip);
    if (report_out != nullptr) dos_flush(report_out);
    ++count;
    if (console) {
      if (count == kLabelsPerScreen) {
        if (pause_for_enter() == KEY_CODE_ESC) break;
        count = 0;
        clear_screen();
      }
    } else {
      console_printf("\t%-5s %-31s\r", line.number, line.name);
    }
  }
  dos_close(in);
}
