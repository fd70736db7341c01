// The screen array and everything that writes into it: cells, cursor,
// console output, images, the cursor shape, the module banner, today's date.
//
// Nothing here talks to a terminal. The array is the PC's video memory; the
// backend (backend.h) shows it when the program waits for a key, polls,
// sleeps or ends. Positions are 1-based, column first, as the suite's
// screens are designed.
#include "shared/console/screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "shared/console/backend.h"
#include "shared/console/code_page_437.h"
#include "shared/console/line_editor.h"
#include "shared/data/configuration.h"

ScreenCell screen_cells[SCREEN_ROWS][SCREEN_COLUMNS];
int cursor_column = 1;
int cursor_row = 1;
unsigned char text_attribute = ATTR_CLEARED;
CursorShape cursor_shape = CURSOR_NORMAL;
int bell_count = 0;

namespace {

constexpr int kImageCellLimit = 2000;  // an image holds at most one screen
constexpr int kTabWidth = 8;

int clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

void fill_row(int row, unsigned char attr) {
  for (ScreenCell& cell : screen_cells[row - 1]) cell = ScreenCell{' ', attr};
}

// Moves every row up one; the row that comes in at the bottom is blank.
void scroll_up() {
  std::memmove(&screen_cells[0][0], &screen_cells[1][0],
               sizeof(ScreenCell) * SCREEN_COLUMNS * (SCREEN_ROWS - 1));
  fill_row(SCREEN_ROWS, ATTR_CLEARED);
}

void line_feed() {
  if (cursor_row < SCREEN_ROWS) {
    ++cursor_row;
  } else {
    scroll_up();
  }
}

// Writes a visible character at the cursor and advances, wrapping after
// column 80.
void put_visible(unsigned char ch) {
  screen_cells[cursor_row - 1][cursor_column - 1] = ScreenCell{ch, text_attribute};
  if (cursor_column < SCREEN_COLUMNS) {
    ++cursor_column;
  } else {
    cursor_column = 1;
    line_feed();
  }
}

// Today's date from KINFOLIO_TODAY (YYYY-MM-DD) when it holds a valid date,
// else from the system clock. Field 0 year, 1 month, 2 day.
int today_part(int part) {
  const char* fixed = std::getenv("KINFOLIO_TODAY");
  int year = 0, month = 0, day = 0;
  char extra = 0;
  if (fixed != nullptr &&
      std::sscanf(fixed, "%4d-%2d-%2d%c", &year, &month, &day, &extra) == 3 && year > 0 &&
      month >= 1 && month <= 12 && day >= 1 && day <= 31) {
    return part == 0 ? year : (part == 1 ? month : day);
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return part == 0 ? local.tm_year + 1900 : (part == 1 ? local.tm_mon + 1 : local.tm_mday);
}

}  // namespace

void reset_screen() {
  for (int row = 1; row <= SCREEN_ROWS; ++row) fill_row(row, ATTR_CLEARED);
  cursor_column = 1;
  cursor_row = 1;
  text_attribute = ATTR_CLEARED;
  cursor_shape = CURSOR_NORMAL;
  bell_count = 0;
}

namespace {
// A fresh program sees a blank screen, not cells of attribute 0.
const bool screen_blank_at_start = (reset_screen(), true);
}  // namespace

std::string screen_row_text(int row) {
  std::string out;
  if (row < 1 || row > SCREEN_ROWS) return out;
  for (const ScreenCell& cell : screen_cells[row - 1]) append_utf8(out, cp437_glyph(cell.ch));
  return out;
}

std::string screen_row_attributes(int row) {
  std::string out;
  if (row < 1 || row > SCREEN_ROWS) return out;
  char hex[3];
  for (const ScreenCell& cell : screen_cells[row - 1]) {
    std::snprintf(hex, sizeof hex, "%02X", cell.attr);
    out += hex;
  }
  return out;
}

void goto_xy(int column, int row) {
  cursor_column = clamp(column, 1, SCREEN_COLUMNS);
  cursor_row = clamp(row, 1, SCREEN_ROWS);
}

int where_x() { return cursor_column; }
int where_y() { return cursor_row; }
void set_text_attribute(unsigned char attr) { text_attribute = attr; }

void console_putc(int c) {
  unsigned char ch = static_cast<unsigned char>(c);
  switch (ch) {
    case '\a':
      sound_bell();
      break;
    case '\b':
      if (cursor_column > 1) --cursor_column;
      break;
    case '\r':
      cursor_column = 1;
      break;
    case '\n':
      cursor_column = 1;
      line_feed();
      break;
    case '\t':
      // Blanks up to the next tab stop; a blank in column 80 wraps to
      // column 1, which is itself a stop.
      do {
        put_visible(' ');
      } while ((cursor_column - 1) % kTabWidth != 0);
      break;
    default:
      put_visible(ch);
      break;
  }
}

void console_write(const char* text) {
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0'; ++p) console_putc(static_cast<unsigned char>(*p));
}

void console_printf(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (length < 0) return;
  if (static_cast<size_t>(length) < sizeof buffer) {
    console_write(buffer);
    return;
  }
  // Longer than the buffer: format again into one that fits.
  std::string big(static_cast<size_t>(length) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(big.data(), big.size(), format, args);
  va_end(args);
  console_write(big.c_str());
}

void put_cell(int column, int row, unsigned char ch, unsigned char attr) {
  if (column < 1 || column > SCREEN_COLUMNS || row < 1 || row > SCREEN_ROWS) return;
  screen_cells[row - 1][column - 1] = ScreenCell{ch, attr};
}

// The video mode is always a text mode here, so every shape applies.
void hide_cursor() { cursor_shape = CURSOR_HIDDEN; }
void block_cursor() { cursor_shape = CURSOR_BLOCK; }
void half_cursor() { cursor_shape = CURSOR_HALF; }
void normal_cursor() { cursor_shape = CURSOR_NORMAL; }

void clear_to_end_of_line() {
  for (int column = cursor_column; column <= SCREEN_COLUMNS; ++column) {
    screen_cells[cursor_row - 1][column - 1] = ScreenCell{' ', ATTR_CLEARED};
  }
}

bool monochrome_display() { return std::strcmp(monochrome, "Y") == 0; }

void show_text(const char* text) {
  text_attribute = monochrome_display() ? ATTR_PLAIN_MONO : ATTR_PLAIN_COLOUR;
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') console_putc('\r');
    console_putc(static_cast<unsigned char>(*p));
  }
}

void clear_screen() {
  text_attribute = ATTR_CLEARED;
  for (int row = 1; row <= SCREEN_ROWS; ++row) fill_row(row, ATTR_CLEARED);
  cursor_column = 1;
  cursor_row = 1;
}

void cursor_home() {
  cursor_column = 1;
  cursor_row = 1;
}

unsigned char map_attribute(unsigned char colour_attr) {
  if (!monochrome_display()) return colour_attr;
  unsigned char blink = colour_attr & 0x80;
  int background = (colour_attr >> 4) & 0x07;
  unsigned char plain = (background == 7 || background == 4) ? 0x70 : 0x07;
  return static_cast<unsigned char>(plain | blink);
}

void put_image(int left, int top, int right, int bottom, const unsigned char* image) {
  if (image == nullptr || right < left || bottom < top) return;
  int width = right - left + 1;
  int cells = width * (bottom - top + 1);
  if (cells > kImageCellLimit) cells = kImageCellLimit;
  for (int i = 0; i < cells; ++i) {
    put_cell(left + i % width, top + i / width, image[2 * i], map_attribute(image[2 * i + 1]));
  }
  text_attribute = map_attribute(image[1]);
}

void put_screen(const unsigned char* image) { put_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, image); }

void save_image(int left, int top, int right, int bottom, unsigned char* save) {
  if (save == nullptr) return;
  int i = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column, ++i) {
      bool inside = column >= 1 && column <= SCREEN_COLUMNS && row >= 1 && row <= SCREEN_ROWS;
      ScreenCell cell = inside ? screen_cells[row - 1][column - 1] : ScreenCell{' ', ATTR_CLEARED};
      save[2 * i] = cell.ch;
      save[2 * i + 1] = cell.attr;
    }
  }
}

void restore_image(int left, int top, int right, int bottom, const unsigned char* save) {
  if (save == nullptr) return;
  int i = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column, ++i) {
      put_cell(column, row, save[2 * i], save[2 * i + 1]);
    }
  }
}

int today_year() { return today_part(0); }
int today_month() { return today_part(1); }
int today_day() { return today_part(2); }

void show_module_banner(const unsigned char* image) {
  put_screen(image);
  text_attribute = 0x70;
  goto_xy(16, 5);
  console_printf("[%s]", base_name);
  goto_xy(64 - static_cast<int>(std::strlen(print_destination)), 5);
  console_printf("<%s>", print_destination);
  const char* version_label = " Version ";
  goto_xy((SCREEN_COLUMNS - static_cast<int>(std::strlen(KINFOLIO_VERSION)) -
           static_cast<int>(std::strlen(version_label))) / 2,
          4);
  console_printf(" Version %s ", KINFOLIO_VERSION);
  edit_field(nullptr, 0);
}

void sound_bell() {
  ++bell_count;
  console_backend()->bell();
}

void wait_seconds(int seconds) {
  ConsoleBackend* backend = console_backend();
  backend->present();
  if (seconds > 0) backend->sleep_seconds(seconds);
}
