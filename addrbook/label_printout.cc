// The second phase of multiple labels: ADDRBOOK.TMP, sorted by the calling
// menu program, is printed as labels in file order. Test labels of asterisks
// come first on request so that the stock can be lined up. On the screen the
// labels come three to a screen; on a printer or file a progress line on
// the console shows the label being printed, overwritten in place.
#include <cstdio>
#include <cstring>

#include "addrbook/label_record.h"
#include "addrbook/labels.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/report/output_device.h"

namespace {

constexpr int kLabelsPerScreen = 3;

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
    pause_printout();
    return;
  }
  if (!offer_test_labels()) {
    dos_close(in);
    return;
  }
  bool console = report_to_console();
  int count = 0;
  LabelRecord line;
  for (;;) {
    if (check_quit() == KEY_CODE_ESC) request_quit_printing();
    if (quit_printing) break;
    if (read_label_record(in, &line, LabelFields::through_zip) != 0) break;
    print_label(line.name, line.street, line.city, line.zip);
    if (report_out != nullptr) dos_flush(report_out);
    ++count;
    if (console) {
      if (count == kLabelsPerScreen) {
        if (pause_printout() == KEY_CODE_ESC) break;
        count = 0;
        clear_screen();
      }
    } else {
      console_printf("\t%-5s %-31s\r", line.number, line.name);
    }
  }
  dos_close(in);
}
