// The CLEAR/SET SUBGROUP FLAGS window.
//
// A small form over the name list window: a person (NAME and NUMBER, the
// current person's buffers, so the usual name-and-number rules apply), two
// yes/no answers for ancestors and descendants, the flag character and how
// many generations to skip between flagged ones. F3 sets the flag over the
// chosen relatives, or for the person alone when both answers are no; F2
// clears flags. The parent links are read into memory at the first SET and
// kept until the window is left.
#include "shared/names/subgroup_flags.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "shared/names/flags_genealogy.h"
#include "shared/names/flags_rewrite.h"
#include "shared/names/person_form.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/tree_change.h"

namespace {

constexpr int kLeft = 13;
constexpr int kTop = 10;
constexpr int kRight = 68;
constexpr int kBottom = 19;
constexpr int kWidth = kRight - kLeft + 1;   // 56
constexpr int kHeight = kBottom - kTop + 1;  // 10
constexpr unsigned char kBox = 0x17;
constexpr unsigned char kField = 0x47;
constexpr int kAnswerColumn = 65;

const FormField flags_form[] = {
    {21, 13, 31, 0, 2}, {61, 13, 6, 0, 1}, {kAnswerColumn, 15, 2, 1, 1},
    {kAnswerColumn, 16, 2, 1, 1}, {kAnswerColumn, 17, 2, 1, 1}, {kAnswerColumn, 18, 2, 1, 0},
    {0, 0, 0, 0, 0}};

unsigned char image[kWidth * kHeight * 2];

void set_cell(int column, int row, unsigned char ch, unsigned char attr) {
  int at = ((row - kTop) * kWidth + (column - kLeft)) * 2;
  image[at] = ch;
  image[at + 1] = attr;
}

void put_text(int column, int row, const char* text) {
  for (; *text != '\0'; ++text, ++column) set_cell(column, row, static_cast<unsigned char>(*text), kBox);
}

void put_field(int column, int row, int cells) {
  for (int i = 0; i < cells; ++i) set_cell(column + i, row, '_', kField);
}

// A label followed by dots up to the answer field.
void put_question(int row, const char* label) {
  put_text(16, row, label);
  for (int column = 16 + static_cast<int>(std::strlen(label)); column < kAnswerColumn - 1; ++column) {
    set_cell(column, row, '.', kBox);
  }
  put_field(kAnswerColumn, row, 1);
}

const unsigned char* build_image() {
  static bool built = false;
  if (built) return image;
  for (int row = kTop; row <= kBottom; ++row) {
    for (int column = kLeft; column <= kRight; ++column) set_cell(column, row, ' ', kBox);
    set_cell(14, row, 186, kBox);  // ║
    set_cell(67, row, 186, kBox);
  }
  for (int column = 15; column <= 66; ++column) {
    set_cell(column, kTop, 205, kBox);  // ═
    set_cell(column, 12, 205, kBox);
    set_cell(column, kBottom, 205, kBox);
  }
  set_cell(14, kTop, 201, kBox);     // ╔
  set_cell(67, kTop, 187, kBox);     // ╗
  set_cell(14, 12, 204, kBox);       // ╠
  set_cell(67, 12, 185, kBox);       // ╣
  set_cell(14, kBottom, 200, kBox);  // ╚
  set_cell(67, kBottom, 188, kBox);  // ╝
  const char* title = "CLEAR/SET SUBGROUP FLAGS";
  put_text(15 + (52 - static_cast<int>(std::strlen(title))) / 2, 11, title);
  put_text(16, 13, "NAME");
  put_field(21, 13, 30);
  put_text(54, 13, "NUMBER");
  put_field(61, 13, 5);
  put_question(15, "SET FLAGS FOR ANCESTORS");
  put_question(16, "SET FLAGS FOR DESCENDANTS");
  put_question(17, "FLAG CHARACTER TO USE");
  put_question(18, "NUMBER OF GENERATIONS TO SKIP");
  built = true;
  return image;
}

void show_running_total(unsigned total) {
  goto_xy(38, 12);
  set_text_attribute(monochrome_display() ? 0x70 : 0x4F);
  console_printf("%u", total);
}

// The skip modulus: the digit typed plus one; anything else gives 1.
int skip_modulus(const char* skip) {
  if (!std::isdigit(static_cast<unsigned char>(skip[0]))) return 1;
  return static_cast<int>(read_digits(skip)) + 1;
}

void set_for_relatives(FlagsGenealogy* genealogy, RelativeDirection direction, int modulus,
                       const char* flag) {
  const bool ancestors = direction == MARK_ANCESTORS;
  unsigned start = person_number_in_range(current_person_number);
  status_box(ancestors ? "LOCATING ANCESTORS OF:" : "LOCATING DESCENDANTS OF:",
             current_person_name, "", "");
  mark_relatives(genealogy, start, direction, show_running_total);
  status_box("", "", "", "");
  status_box(ancestors ? "SETTING FLAGS FOR ANCESTORS OF:" : "SETTING FLAGS FOR DESCENDANTS OF:",
             current_person_name, "", "");
  set_flags(*genealogy, modulus, flag);
  status_box("", "", "", "");
}

}  // namespace

void subgroup_flags_window() {
  static unsigned char under[kWidth * kHeight * 2];
  save_image(kLeft, kTop, kRight, kBottom, under);
  function_key_bar("HELP", "CLEAR", "SET", "", "", "", "", "", "", "");
  char ancestors[2] = "Y";
  char descendants[2] = "Y";
  char flag[2] = "x";
  char skip[2] = "0";
  char* buffers[] = {current_person_name_field(), current_person_number_field(), ancestors,
                     descendants, flag, skip};
  FlagsGenealogy genealogy;

  reset_current_person();
  int cursor = 0;
  for (;;) {
    put_image(kLeft, kTop, kRight, kBottom, build_image());
    show_form(flags_form, buffers);
    int key = edit_form(flags_form, buffers, cursor, 1);
    cursor = form_cursor_index();
    char kept_name[sizeof current_person_name];
    char kept_number[sizeof current_person_number];
    std::snprintf(kept_name, sizeof kept_name, "%s", current_person_name);
    std::snprintf(kept_number, sizeof kept_number, "%s", current_person_number);
    if (key == KEY_CODE_ESC) break;
    if (key == KEY_CODE_F1) {
      show_help("FLAGS.HLP");
      continue;
    }
    if (key == KEY_CODE_F2) {
      ask_and_clear_flags();
      set_current_person(kept_name, kept_number);
      continue;
    }
    if (key != KEY_CODE_F3) continue;

    int modulus = skip_modulus(skip);
    ancestors[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(ancestors[0])));
    descendants[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(descendants[0])));
    if (current_person_number[0] != '\0') {
      const bool up = ancestors[0] == 'Y';
      const bool down = descendants[0] == 'Y';
      // Every SET reads the genealogy first, even for one person alone: a
      // tree whose genealogy file is missing or empty closes the window.
      if (load_genealogy_arrays(&genealogy) == 0) break;
      char description[96];
      std::snprintf(description, sizeof description, "SET FLAG %s: %s%s %s", flag,
                    up && down ? "FAMILY OF " : up ? "ANCESTORS OF " : down ? "DESCENDANTS OF " : "",
                    current_person_number, current_person_name);
      TreeChange change(description);
      if (up || down) {
        if (up) set_for_relatives(&genealogy, MARK_ANCESTORS, modulus, flag);
        if (down) set_for_relatives(&genealogy, MARK_DESCENDANTS, modulus, flag);
      } else {
        status_box("SETTING FLAG FOR:", current_person_name, "", "");
        set_person_flag(current_person_number, flag, current_person_name);
        status_box("", "", "", "");
      }
    }
    reset_current_person();
    cursor = 0;
  }
  free_genealogy_arrays(&genealogy);
  restore_image(kLeft, kTop, kRight, kBottom, under);
}
