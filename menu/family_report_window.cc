// The window that chooses a family report (F9 on the family records
// screen): four numbered items and a choice field; ancestors and
// descendants then ask for a number of generations in a prompt box. The
// report goes to the output device set up for the tree; the screen under
// the window and the report is put back afterwards.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "menu/family_report_persons.h"
#include "menu/family_reports.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/family_links.h"
#include "shared/report/output_device.h"

namespace {

constexpr int kLeft = 25;
constexpr int kTop = 8;
constexpr int kRight = 54;
constexpr int kBottom = 16;
constexpr unsigned char kFrameAttr = 0x1F;

const char* const kItems[] = {"1 FAMILY GROUP SHEET", "2 PEDIGREE CHART", "3 ANCESTORS", "4 DESCENDANTS"};

void draw_window() {
  for (int row = kTop; row <= kBottom; ++row) {
    for (int column = kLeft; column <= kRight; ++column) {
      unsigned char ch = ' ';
      const bool side = column == kLeft || column == kRight;
      if (row == kTop || row == kBottom) {
        ch = 0xC4;
        if (side) ch = row == kTop ? (column == kLeft ? 0xDA : 0xBF) : (column == kLeft ? 0xC0 : 0xD9);
      } else if (side) {
        ch = 0xB3;
      }
      put_cell(column, row, ch, map_attribute(kFrameAttr));
    }
  }
  set_text_attribute(map_attribute(kFrameAttr));
  goto_xy(kLeft + 10, kTop);
  console_write(" PRINT ");
  for (int i = 0; i < 4; ++i) {
    goto_xy(kLeft + 3, kTop + 2 + i);
    console_write(kItems[i]);
  }
  goto_xy(kLeft + 3, kBottom - 1);
  console_write("CHOICE:");
}

// The item chosen, 1 to 4, or 0 for ESC.
int choose_report() {
  char answer[2] = "1";
  for (;;) {
    draw_window();
    const int key = edit_form_field(kLeft + 11, kBottom - 1, sizeof answer, answer);
    if (key == KEY_CODE_ESC) return 0;
    if (key == KEY_CODE_ENTER_DONE && answer[0] >= '1' && answer[0] <= '4') return answer[0] - '0';
    sound_bell();
  }
}

// The number of generations, 1 to 99 (`preset` offered), or 0 for ESC.
int ask_generations(int preset) {
  char answer[3];
  std::snprintf(answer, sizeof answer, "%d", preset);
  for (;;) {
    const int key = prompt_box("", "HOW MANY GENERATIONS? (1-99)", "", answer, sizeof answer);
    if (key == KEY_CODE_ESC) return 0;
    char* end = nullptr;
    const long count = std::strtol(answer, &end, 10);
    if (end != answer && *end == '\0' && count >= 1 && count <= FAMILY_REPORT_MOST_GENERATIONS) {
      return static_cast<int>(count);
    }
    sound_bell();
  }
}

}  // namespace

int print_family_report_window(unsigned person) {
  if (person == 0) return -1;
  static unsigned char saved[SCREEN_COLUMNS * SCREEN_ROWS * 2];
  save_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, saved);
  const int column = where_x();
  const int row = where_y();
  const unsigned char attribute = text_attribute;
  const int choice = choose_report();
  restore_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, saved);
  int generations = 0;
  if (choice == 3) generations = ask_generations(5);
  if (choice == 4) generations = ask_generations(3);
  int result = -1;
  if (choice != 0 && (choice < 3 || generations != 0) && family_report_load()) {
    open_output_device();
    switch (choice) {
      case 1: print_family_group_sheet(person); break;
      case 2: print_pedigree_chart(person); break;
      case 3: print_ancestor_report(person, generations); break;
      default: print_descendant_report(person, generations); break;
    }
    close_output_device();
    clear_quit_printing();
    result = 0;
  }
  restore_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, saved);
  goto_xy(column, row);
  set_text_attribute(attribute);
  return result;
}

int print_family_reports(const char* person_number) {
  return print_family_report_window(person_number_in_range(person_number != nullptr ? person_number : ""));
}
