// The screen: 80 x 25 cells of (code page 437 character, PC attribute), a
// cursor and a current attribute. Every drawing operation of the suite writes
// here and nowhere else; a backend shows the array on a terminal (or, in
// scripted mode, in a screen file) when the program waits for a key, polls,
// sleeps or ends.
#pragma once

#include <cstdint>
#include <string>

constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;

struct ScreenCell {
  unsigned char ch;    // code page 437 character
  unsigned char attr;  // bits 0-3 foreground, 4-6 background, 7 blink
};

// Key codes returned by read_key and the line editor.
enum KeyCode : int {
  KEY_CODE_ENTER_DONE = 0,  // the line editor's result for ENTER
  KEY_CODE_BACKSPACE = 8,
  KEY_CODE_TAB = 9,
  KEY_CODE_LINE_FEED = 10,
  KEY_CODE_ENTER = 13,
  KEY_CODE_CTRL_S = 19,
  KEY_CODE_ESC = 27,
  KEY_CODE_RIGHT = 28,
  KEY_CODE_LEFT = 29,
  KEY_CODE_UP = 30,
  KEY_CODE_DOWN = 31,
  KEY_CODE_HOME = 200,
  KEY_CODE_END = 201,
  KEY_CODE_PGUP = 202,
  KEY_CODE_PGDN = 203,
  KEY_CODE_CTRL_HOME = 204,
  KEY_CODE_CTRL_END = 205,
  KEY_CODE_INS = 206,
  KEY_CODE_DEL = 207,
  KEY_CODE_CTRL_RIGHT = 208,
  KEY_CODE_CTRL_LEFT = 209,
  KEY_CODE_F1 = 210,
  KEY_CODE_F2 = 211,
  KEY_CODE_F3 = 212,
  KEY_CODE_F4 = 213,
  KEY_CODE_F5 = 214,
  KEY_CODE_F6 = 215,
  KEY_CODE_F7 = 216,
  KEY_CODE_F8 = 217,
  KEY_CODE_F9 = 218,
  KEY_CODE_F10 = 219,
  KEY_CODE_OTHER = 255,
};

// Plain-text and field attributes, colour and monochrome.
constexpr unsigned char ATTR_PLAIN_COLOUR = 0x0B;
constexpr unsigned char ATTR_PLAIN_MONO = 0x07;

// Attributes of the cleared screen and of the two field states.
constexpr unsigned char ATTR_CLEARED = 0x07;
constexpr unsigned char ATTR_FIELD_EDITING_COLOUR = 0x74;
constexpr unsigned char ATTR_FIELD_FINISHED_COLOUR = 0x47;
constexpr unsigned char ATTR_FIELD_MONO = 0x70;

enum CursorShape { CURSOR_HIDDEN, CURSOR_BLOCK, CURSOR_HALF, CURSOR_NORMAL };

extern ScreenCell screen_cells[SCREEN_ROWS][SCREEN_COLUMNS];  // [row-1][col-1]
extern int cursor_column;             // 1..80
extern int cursor_row;                // 1..25
extern unsigned char text_attribute;  // attribute of console output
extern CursorShape cursor_shape;      // shape the backend shows
extern int bell_count;                // bells of this run, counted in every mode; a child
                                      // program carries on from its parent's count

// Blank screen in 0x07, cursor at 1,1, attribute 0x07, normal cursor, no
// bells: the state of a fresh program (tests reset with it).
void reset_screen();
// One row as text: UTF-8 glyphs of its 80 cells, and the 160 hex digits of
// its attributes. Tests compare screens through these.
std::string screen_row_text(int row);
std::string screen_row_attributes(int row);

// Cursor position, 1-based (column, row); out-of-range values are clamped.
void goto_xy(int column, int row);
int where_x();
int where_y();
void set_text_attribute(unsigned char attr);

// Console output at the cursor in the current attribute: bell, backspace,
// CR, LF, tab (blanks to column 9, 17, ...), wrap after column 80, scroll at
// row 25. A line feed starts the next row at column 1, as a line written to
// the DOS console did ("\n" is CR LF there).
void console_putc(int c);
void console_write(const char* text);
void console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes one cell without moving the cursor.
void put_cell(int column, int row, unsigned char ch, unsigned char attr);

int read_key();  // waits for a key; returns its key code
int poll_key();  // key code of a waiting key, or 0 at once

void hide_cursor();
void block_cursor();
void half_cursor();
void normal_cursor();

void clear_to_end_of_line();
void show_text(const char* text);
void clear_screen();
void cursor_home();
// Copies an image of (char, attr) byte pairs onto a rectangle (1-based,
// inclusive), mapped to monochrome when the setting says so; the current
// attribute becomes that of the image's first cell.
void put_image(int left, int top, int right, int bottom, const unsigned char* image);
void put_screen(const unsigned char* image);
// Copies a rectangle into `save` as (char, attr) pairs (no mapping), for a
// window to restore later with restore_image.
void save_image(int left, int top, int right, int bottom, unsigned char* save);
void restore_image(int left, int top, int right, int bottom, const unsigned char* save);
// The attribute put_image would show for a stored colour attribute.
unsigned char map_attribute(unsigned char colour_attr);
bool monochrome_display();

int today_year();
int today_month();
int today_day();

void show_module_banner(const unsigned char* image);
constexpr const char* KINFOLIO_VERSION = "10.1";

void sound_bell();
void wait_seconds(int seconds);  // by the clock; no real time in scripted mode
