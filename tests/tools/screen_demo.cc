// A small program for the terminal test: a coloured box-drawing screen, a
// field to type into, then the key code of every key pressed. ESC twice in
// a row, or Q, ends it.
#include <cstring>

#include "shared/console/line_editor.h"
#include "shared/console/program.h"
#include "shared/console/screen.h"

namespace {

unsigned char image[2 * SCREEN_COLUMNS * SCREEN_ROWS];

void set(int column, int row, unsigned char ch, unsigned char attr) {
  int i = (row - 1) * SCREEN_COLUMNS + (column - 1);
  image[2 * i] = ch;
  image[2 * i + 1] = attr;
}

void text(int column, int row, const char* s, unsigned char attr) {
  for (; *s != '\0'; ++s, ++column) set(column, row, static_cast<unsigned char>(*s), attr);
}

// White on blue with a double frame; a yellow-on-red title; a row of
// glyphs: smileys, shades, a block, single box lines.
void build_image() {
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) set(column, row, ' ', 0x1F);
  }
  for (int column = 2; column < SCREEN_COLUMNS; ++column) {
    set(column, 1, 0xCD, 0x1F);
    set(column, SCREEN_ROWS, 0xCD, 0x1F);
  }
  for (int row = 2; row < SCREEN_ROWS; ++row) {
    set(1, row, 0xBA, 0x1F);
    set(SCREEN_COLUMNS, row, 0xBA, 0x1F);
  }
  set(1, 1, 0xC9, 0x1F);
  set(SCREEN_COLUMNS, 1, 0xBB, 0x1F);
  set(1, SCREEN_ROWS, 0xC8, 0x1F);
  set(SCREEN_COLUMNS, SCREEN_ROWS, 0xBC, 0x1F);
  text(34, 2, " SCREEN DEMO ", 0x4E);
  text(10, 3, "\x01\x02 \xB0\xB1\xB2\xDB \xDA\xC4\xC2\xC4\xBF \xB3 \xC0\xC4\xC1\xC4\xD9", 0x1E);
  text(10, 22, "Type a name and ENTER, then any keys; ESC twice or Q ends.", 0x17);
}

}  // namespace

int main(int argc, char** argv) {
  program_start(argc, argv);
  build_image();
  put_screen(image);
  goto_xy(10, 5);
  set_text_attribute(0x1F);
  console_write("Name: ");
  char name[21] = "";
  edit_field(name, sizeof name);
  goto_xy(10, 7);
  set_text_attribute(0x1F);
  console_printf("Field: [%s]", name);

  int count = 0;
  int previous = 0;
  for (;;) {
    int key = read_key();
    ++count;
    goto_xy(10, 9);
    set_text_attribute(0x1F);
    console_printf("Key #%d: %d     ", count, key);
    if ((key == KEY_CODE_ESC && previous == KEY_CODE_ESC) || key == 'Q') break;
    previous = key;
  }
  program_exit(0);
}
