// The name list window's picture.
//
// The frame is one character-and-attribute image built once from the layout
// below (blue frame with block edges, column heads, red field bands) and put
// on the screen with put_image, so a monochrome display gets the usual
// mapping. The rows are drawn over it as finished fields.
#include "shared/names/name_list_image.h"

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"

namespace {

constexpr int kWidth = NAME_LIST_RIGHT - NAME_LIST_LEFT + 1;   // 60
constexpr int kHeight = NAME_LIST_BOTTOM - NAME_LIST_TOP + 1;  // 14
constexpr unsigned char kFullBlock = 219;
constexpr unsigned char kUpperHalf = 223;
constexpr unsigned char kLowerHalf = 220;
constexpr unsigned char kFrame = 0x1F;
constexpr unsigned char kNumberBand = 0x19;
constexpr unsigned char kGap = 0x17;
constexpr unsigned char kField = 0x47;

// Field columns of a list row and their widths.
constexpr int kNameColumn = 19;
constexpr int kDateColumn = 51;
constexpr int kFlagColumn = 65;

// Two bytes per window cell, character then attribute, row by row from the window's top-left
// corner: 60 × 14 × 2 = 1680 bytes, the layout put_image takes.
unsigned char image[kWidth * kHeight * 2];

void set_cell(int column, int row, unsigned char ch, unsigned char attr) {
  // Turns screen coordinates into the cell's byte offset; for example column 12, row 6 gives ((6 −
  // 5) × 60 + (12 − 11)) × 2 = 122. Callers must pass a cell inside the window's rectangle.
  int at = ((row - NAME_LIST_TOP) * kWidth + (column - NAME_LIST_LEFT)) * 2;
  image[at] = ch;
  image[at + 1] = attr;
}

void put_text(int column, int row, const char* text, unsigned char attr) {
  // One cell per byte, moving right; the text must fit before the right edge.
  for (; *text != '\0'; ++text, ++column) set_cell(column, row, static_cast<unsigned char>(*text), attr);
}

// Both ends are included.
void fill(int from, int to, int row, unsigned char ch, unsigned char attr) {
  for (int column = from; column <= to; ++column) set_cell(column, row, ch, attr);
}

const unsigned char* build_image() {
  // The image is static, so it is built on the first call only and later calls return the same
  // finished bytes.
  static bool built = false;
  if (built) return image;
  // Every row first gets the block edges and a blank interior. The top and bottom rows are
  // overwritten afterwards, from LEFT + 1 to RIGHT − 1 only, so the four corners keep their full
  // blocks.
  for (int row = NAME_LIST_TOP; row <= NAME_LIST_BOTTOM; ++row) {
    set_cell(NAME_LIST_LEFT, row, kFullBlock, kFrame);
    set_cell(NAME_LIST_RIGHT, row, kFullBlock, kFrame);
    fill(NAME_LIST_LEFT + 1, NAME_LIST_RIGHT - 1, row, ' ', kGap);
  }
  fill(NAME_LIST_LEFT + 1, NAME_LIST_RIGHT - 1, NAME_LIST_TOP, kUpperHalf, kFrame);
  fill(NAME_LIST_LEFT + 1, NAME_LIST_RIGHT - 1, NAME_LIST_BOTTOM, kLowerHalf, kFrame);
  // The column-head row, screen row 6: the number band on columns 12..30, then the heads on the
  // frame colour from column 31 to the inner right edge.
  int heads = NAME_LIST_TOP + 1;
  fill(12, 30, heads, ' ', kNumberBand);
  fill(31, NAME_LIST_RIGHT - 1, heads, ' ', kFrame);
  put_text(31, heads, "NAME", kFrame);
  put_text(54, heads, "BORN", kFrame);
  put_text(63, heads, "GROUP", kFrame);
  for (int i = 0; i < NAME_LIST_ROWS; ++i) {
    int row = NAME_LIST_FIRST_ROW + i;
    fill(12, kNameColumn - 1, row, ' ', kNumberBand);
    // Each band is SIZE − 1 cells wide, one cell short of the buffer size, matching the text a
    // field holds without its terminator.
    fill(kNameColumn, kNameColumn + NAME_SIZE - 2, row, '_', kField);
    fill(kDateColumn, kDateColumn + DATE_SIZE - 2, row, '_', kField);
    fill(kFlagColumn, kFlagColumn + FLAG_SIZE - 2, row, '_', kField);
  }
  built = true;
  return image;
}

// constexpr, so name_list_form is a constant table. The fourth value is 0 on list row 0 and 3
// otherwise; the fifth is 0 on the last row and 3 otherwise. List row 0's name field, for example,
// is {19, 7, NAME_SIZE, 0, 3}.
constexpr FormField row_fields(int index, int which) {
  const short column = which == 0 ? kNameColumn : which == 1 ? kDateColumn : kFlagColumn;
  const short size = which == 0 ? NAME_SIZE : which == 1 ? DATE_SIZE : FLAG_SIZE;
  return FormField{column, static_cast<short>(NAME_LIST_FIRST_ROW + index), size,
                   static_cast<short>(index == 0 ? 0 : 3),
                   static_cast<short>(index == NAME_LIST_ROWS - 1 ? 0 : 3)};
}

}  // namespace

// Three fields per row in the order name, date, flag, so field index = row × 3 + which; the window
// takes the row as cursor / 3.
#define NAME_LIST_ROW(i) row_fields(i, 0), row_fields(i, 1), row_fields(i, 2)
const FormField name_list_form[NAME_LIST_ROWS * 3 + 1] = {
    NAME_LIST_ROW(0), NAME_LIST_ROW(1), NAME_LIST_ROW(2), NAME_LIST_ROW(3),
    NAME_LIST_ROW(4), NAME_LIST_ROW(5), NAME_LIST_ROW(6), NAME_LIST_ROW(7),
    NAME_LIST_ROW(8), NAME_LIST_ROW(9), FormField{0, 0, 0, 0, 0}};
#undef NAME_LIST_ROW

void name_list_draw_frame() {
  put_image(NAME_LIST_LEFT, NAME_LIST_TOP, NAME_LIST_RIGHT, NAME_LIST_BOTTOM, build_image());
}

void name_list_show_row(int index, const char* number, const char* name,
                        const char* birth_date, const char* flag) {
  int row = NAME_LIST_FIRST_ROW + index;
  goto_xy(13, row);
  // The number is right-aligned in five cells, columns 13..17, inside the band on columns 12..18.
  // Its attribute depends on monochrome_display.
  set_text_attribute(monochrome_display() ? 0x07 : kFrame);
  console_printf("%5s", number);
  goto_xy(kNameColumn, row);
  show_field(name, NAME_SIZE);
  goto_xy(kDateColumn, row);
  show_field(birth_date, DATE_SIZE);
  goto_xy(kFlagColumn, row);
  show_field(flag, FLAG_SIZE);
}
