// The FAMILY RECORDS form.
//
// The window fills the screen above the function-key bar: a blue frame with
// the title in its top edge, the person's NAME, NUMBER and SEX on the first
// line, birth and death with their places, father and mother, the four
// marriages in a small table (spouse, the spouse's name, place, date), and
// the five miscellaneous items under the tree's headings. The picture is
// built from the field table itself, so a field and its cells on the screen
// can never disagree; put_screen maps it to monochrome when asked.
#include "menu/family_record_form.h"

#include <cstdio>
#include <cstring>

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/dates.h"
#include "shared/data/name_lookup.h"

namespace {

// These attributes are the colour values; put_screen and map_attribute turn them into monochrome
// when asked.
constexpr unsigned char kFrameAttr = 0x1F;  // white on blue: frame and texts
constexpr unsigned char kFieldAttr = 0x47;  // field cells
constexpr int kBottomRow = 22;
// There are six columns, in the order of person_fields in family_show_fields: father, mother, then
// the four spouses. Each column is six past its number field's column (10→16, 5→11).
constexpr int kNameColumn[] = {16, 16, 11, 11, 11, 11};  // beside father, mother, spouses

struct Label {
  int column;
  int row;
  const char* text;
};

// Columns and rows count from 1; family_draw_window writes each text into the cached screen image.
const Label kLabels[] = {
    {3, 3, "NAME"},         {41, 3, "NUMBER"},   {56, 3, "SEX"},
    {3, 5, "BIRTH DATE"},   {27, 5, "PLACE"},    {3, 6, "DEATH DATE"},
    {27, 6, "PLACE"},       {3, 8, "FATHER"},    {3, 9, "MOTHER"},
    {3, 11, "# SPOUSE"},    {42, 11, "PLACE OF MARRIAGE"}, {67, 11, "DATE"},
    {3, 12, "1"},           {3, 13, "2"},        {3, 14, "3"},
    {3, 15, "4"},
};

}  // namespace

// The entries are in the same order as the buffers family_point_buffers fills. The all-zero last
// entry ends the drawing loop, which stops at column 0. A field's size counts its terminating
// byte, so the screen shows size − 1 cells.
const FormField family_layout[FAMILY_FIELD_COUNT + 1] = {
    {8, 3, NAME_SIZE, 0, 3},     {48, 3, NUMBER_SIZE, 0, 3}, {60, 3, FLAG_SIZE, 0, 2},
    {14, 5, DATE_SIZE, 3, 2},    {33, 5, PLACE_SIZE, 3, 2},  {14, 6, DATE_SIZE, 2, 2},
    {33, 6, PLACE_SIZE, 2, 2},   {10, 8, NUMBER_SIZE, 2, 1}, {10, 9, NUMBER_SIZE, 1, 1},
    // marriages: spouse, place, date
    {5, 12, NUMBER_SIZE, 1, 3},  {42, 12, PLACE_SIZE, 2, 3}, {67, 12, DATE_SIZE, 3, 3},
    {5, 13, NUMBER_SIZE, 3, 3},  {42, 13, PLACE_SIZE, 3, 3}, {67, 13, DATE_SIZE, 3, 3},
    {5, 14, NUMBER_SIZE, 3, 3},  {42, 14, PLACE_SIZE, 3, 3}, {67, 14, DATE_SIZE, 3, 3},
    {5, 15, NUMBER_SIZE, 3, 3},  {42, 15, PLACE_SIZE, 3, 2}, {67, 15, DATE_SIZE, 3, 1},
    // the five items
    {35, 17, MISC_ITEM_SIZE, 3, 1}, {35, 18, MISC_ITEM_SIZE, 1, 1}, {35, 19, MISC_ITEM_SIZE, 1, 1},
    {35, 20, MISC_ITEM_SIZE, 1, 1}, {35, 21, MISC_ITEM_SIZE, 1, 0},
    {0, 0, 0, 0, 0},
};

// Built once on the first call: a copy of family_layout with up_step and down_step set to 0. The
// returned pointer is to the same static table every time.
const FormField* family_edit_table() {
  static FormField table[FAMILY_FIELD_COUNT + 1];
  static bool built = false;
  if (!built) {
    for (int i = 0; i <= FAMILY_FIELD_COUNT; ++i) {
      table[i] = family_layout[i];
      table[i].up_step = 0;
      table[i].down_step = 0;
    }
    built = true;
  }
  return table;
}

// `buffers` must have room for one pointer per field. The name and number point to the current
// person's fields and not into `r`. The four marriages give spouse, place, date each, in the
// layout's order.
void family_point_buffers(GenealogyRecord* r, char** buffers) {
  char** b = buffers;
  *b++ = current_person_name_field();
  *b++ = current_person_number_field();
  *b++ = r->sex;
  *b++ = r->birth_date;
  *b++ = r->birth_place;
  *b++ = r->death_date;
  *b++ = r->death_place;
  *b++ = r->father;
  *b++ = r->mother;
  for (Marriage& m : r->marriages) {
    *b++ = m.spouse;
    *b++ = m.place;
    *b++ = m.date;
  }
  for (char* item : r->misc) *b++ = item;
}

// The loop starts at FAMILY_SEX because name and number point to the same current-person fields
// for both records, so comparing them would tell nothing.
bool family_records_differ(const GenealogyRecord& a, const GenealogyRecord& b) {
  char* pa[FAMILY_FIELD_COUNT];
  char* pb[FAMILY_FIELD_COUNT];
  family_point_buffers(const_cast<GenealogyRecord*>(&a), pa);
  family_point_buffers(const_cast<GenealogyRecord*>(&b), pb);
  for (int i = FAMILY_SEX; i < FAMILY_FIELD_COUNT; ++i) {
    if (std::strcmp(pa[i], pb[i]) != 0) return true;
  }
  return false;
}

// Within the marriage block each row holds spouse, place and date, so only every third index
// counts: FAMILY_SPOUSE_1 + 3 is the second spouse, and FAMILY_SPOUSE_1 + 1 is a place.
bool family_is_person_field(int index) {
  if (index == FAMILY_FATHER || index == FAMILY_MOTHER) return true;
  return index >= FAMILY_SPOUSE_1 && index < FAMILY_ITEM_1 && (index - FAMILY_SPOUSE_1) % 3 == 0;
}

// The frame, labels and empty field cells are built once into a static image of two bytes per
// cell, a character and its attribute. Rows below kBottomRow are cleared, leaving room for the
// function-key bar.
void family_draw_window() {
  static unsigned char image[SCREEN_ROWS * SCREEN_COLUMNS * 2];
  static bool built = false;
  if (!built) {
    auto cell = [](int column, int row) { return image + ((row - 1) * SCREEN_COLUMNS + column - 1) * 2; };
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
      for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        unsigned char* c = cell(column, row);
        bool inside = row <= kBottomRow;
        c[0] = ' ';
        c[1] = inside ? kFrameAttr : ATTR_CLEARED;
        if (!inside) continue;
        // The side columns take the full block on every row, the top and bottom rows included, so
        // they also form the corners.
        if (column == 1 || column == SCREEN_COLUMNS) c[0] = 0xDB;  // full block
        else if (row == 1) c[0] = 0xDF;                           // upper half block
        else if (row == kBottomRow) c[0] = 0xDC;                  // lower half block
      }
    }
    const char* title = " FAMILY RECORDS ";
    // With 80 columns, the 16-character title starts at column (80 − 16) / 2 + 1 = 33.
    int title_column = (SCREEN_COLUMNS - static_cast<int>(std::strlen(title))) / 2 + 1;
    for (int i = 0; title[i] != '\0'; ++i) cell(title_column + i, 1)[0] = static_cast<unsigned char>(title[i]);
    for (const Label& label : kLabels) {
      for (int i = 0; label.text[i] != '\0'; ++i) {
        cell(label.column + i, label.row)[0] = static_cast<unsigned char>(label.text[i]);
      }
    }
    // Each field gets size − 1 underscores in the field attribute; no cell is drawn for the last
    // byte, the terminator.
    for (int i = 0; family_layout[i].column != 0; ++i) {
      const FormField& f = family_layout[i];
      for (int k = 0; k < f.size - 1; ++k) {
        unsigned char* c = cell(f.column + k, f.row);
        c[0] = '_';
        c[1] = kFieldAttr;
      }
    }
    built = true;
  }
  put_screen(image);
  // The tree's headings; an empty one still names its item.
  set_text_attribute(map_attribute(kFrameAttr));
  // The headings are written on every draw, over the cached image, because they come from
  // item_headings and not from the image. "%-31.31s" pads or cuts a heading to 31 characters;
  // "ITEM %-26d" also fills 5 + 26 = 31.
  for (int k = 0; k < 5; ++k) {
    char heading[CONFIG_TEXT_SIZE + 8];
    if (item_headings[k][0] != '\0') {
      std::snprintf(heading, sizeof heading, "%-31.31s", item_headings[k]);
    } else {
      std::snprintf(heading, sizeof heading, "ITEM %-26d", k + 1);
    }
    goto_xy(3, family_layout[FAMILY_ITEM_1 + k].row);
    console_write(heading);
  }
  family_show_key_bar();
}

void family_show_key_bar() {
  function_key_bar("HELP", "NAMES", "", "BIOGR", "REFS", "FAMILY", "", "SAVE", "PRINT", "");
}

// An empty number gives an empty name. The lookup works on a copy of the number, and an emptied
// copy means no person was found, which shows "NO SUCH PERSON".
void family_name_for(const char* number, char name[NAME_SIZE]) {
  name[0] = '\0';
  if (number[0] == '\0') return;
  char copy[NUMBER_SIZE];
  std::snprintf(copy, sizeof copy, "%s", number);
  lookup_person(name, copy);
  if (copy[0] == '\0') std::snprintf(name, NAME_SIZE, "NO SUCH PERSON");
}

// An empty date is not called unreadable. A date is unreadable only when read_date gives 0 for its
// day, month and year.
bool family_date_unreadable(const char* date) {
  if (date[0] == '\0') return false;
  char copy[DATE_SIZE];
  std::snprintf(copy, sizeof copy, "%s", date);
  const Date read = read_date(copy);
  return read.day == 0 && read.month == 0 && read.year == 0;
}

// show_form draws the buffers first. Then the name beside each father, mother and spouse field is
// written over its 30 columns, and any unreadable date is drawn again in the warning attribute,
// padded with underscores to the field's width.
void family_show_fields(char* const* buffers) {
  show_form(family_layout, buffers);
  const int person_fields[] = {FAMILY_FATHER,       FAMILY_MOTHER,       FAMILY_SPOUSE_1,
                               FAMILY_SPOUSE_1 + 3, FAMILY_SPOUSE_1 + 6, FAMILY_SPOUSE_1 + 9};
  for (int k = 0; k < 6; ++k) {
    const FormField& f = family_layout[person_fields[k]];
    char name[NAME_SIZE];
    family_name_for(buffers[person_fields[k]], name);
    set_text_attribute(map_attribute(kFrameAttr));
    goto_xy(kNameColumn[k], f.row);
    console_printf("%-30s", name);
  }
  for (int i = FAMILY_BIRTH_DATE; i < FAMILY_ITEM_1; ++i) {
    const FormField& f = family_layout[i];
    if (f.size != DATE_SIZE || !family_date_unreadable(buffers[i])) continue;
    set_text_attribute(map_attribute(FAMILY_WARNING_ATTR));
    goto_xy(f.column, f.row);
    console_printf("%s", buffers[i]);
    for (int k = static_cast<int>(std::strlen(buffers[i])); k < f.size - 1; ++k) console_putc('_');
  }
}

// Upper-case input is forced only during the prompt, then set back as it was. The result is
// KEY_CODE_ESC, or else the first character of the answer, which is '\0' when the answer was
// emptied.
int family_ask(const char* question, const char* default_answer) {
  char answer[FLAG_SIZE];
  std::snprintf(answer, sizeof answer, "%s", default_answer);
  const bool upper = set_upper_case_input(true);
  int key = prompt_box("", question, "", answer, FLAG_SIZE);
  set_upper_case_input(upper);
  if (key == KEY_CODE_ESC) return KEY_CODE_ESC;
  return answer[0];
}
