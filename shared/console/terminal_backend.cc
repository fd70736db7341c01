// The terminal backend: the screen array shown with ncurses, keys read from
// the terminal as the PC keyboard would give them.
//
// This is the only file that knows a terminal. present() sends only the
// cells that changed since the last time, and ncurses in turn sends only
// what differs, so a whole menu reaches the terminal in one update. The 16
// PC colours become the terminal's 16 colours (background bit 3 is the
// blink bit); code page 437 bytes become their Unicode glyphs; typed UTF-8
// comes back to code page 437. Raw mode lets Ctrl-S, Ctrl-Q and Ctrl-C
// reach the program as keys.
//
// A terminal whose locale cannot show a glyph (LANG=C, or a character set
// without box lines) would drop it, leaving gaps in every frame and name:
// such a glyph is shown by an ASCII stand-in instead (+, -, | for box
// lines, the plain letter for an accented one). Which glyphs the locale can
// show is asked once, when the terminal opens; the screen array keeps its
// code page 437 bytes either way.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>

#include "shared/console/backend.h"
#include "shared/console/code_page_437.h"
#include "shared/console/key_names.h"
#include "shared/console/program.h"
#include "shared/console/screen.h"

#undef KEY_ENTER_DONE

namespace {

// PC colour number (blue = 1, ..., brown = 6) to the curses colour.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The curses codes of keys that give no character, by the suite's key names
// (key_names.h). Several codes stand for one key on some terminals.
struct CursesKey {
  int code;
  const char* name;
};
const CursesKey kCursesKeys[] = {
    {KEY_UP, "UP"},       {KEY_DOWN, "DOWN"},     {KEY_LEFT, "LEFT"},   {KEY_RIGHT, "RIGHT"},
    {KEY_HOME, "HOME"},   {KEY_A1, "HOME"},       {KEY_FIND, "HOME"},   {KEY_END, "END"},
    {KEY_C1, "END"},      {KEY_SELECT, "END"},    {KEY_PPAGE, "PGUP"},  {KEY_A3, "PGUP"},
    {KEY_NPAGE, "PGDN"},  {KEY_C3, "PGDN"},       {KEY_IC, "INS"},      {KEY_DC, "DEL"},
    {KEY_BTAB, "SHIFT-TAB"}, {KEY_BACKSPACE, "BKSP"}, {KEY_ENTER, "ENTER"},
};
// The terminal capabilities of the control-modified keys, by key name.
struct ExtendedKey {
  const char* capability;
  const char* name;
};
const ExtendedKey kExtendedKeys[] = {
    {"kHOM5", "CTRL-HOME"}, {"kEND5", "CTRL-END"}, {"kLFT5", "CTRL-LEFT"}, {"kRIT5", "CTRL-RIGHT"},
};

// The ASCII stand-in of each code page 437 byte, for a locale that cannot
// show its glyph: control-range symbols (bytes 1-31), then bytes 127-255.
constexpr char kLowStandIns[] = " @@*****#o#*****><|!PS-|^v><L-^v";  // 0-31
constexpr char kHighStandIns[] =
    "^"                                  // 127 house
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"   // 128-159 accented letters, currency
    "aiounNao?--//!<>"                   // 160-175 accented letters, signs
    "###|++++++|+++++"                   // 176-191 shades, box lines
    "++++-++++++++-++"                   // 192-207 box lines
    "+++++++++++#-||-"                   // 208-223 box lines, blocks
    "asGpSsutFOOd8fen=+><||/~o..vn2# ";  // 224-255 Greek, maths, blank
static_assert(sizeof kLowStandIns == 32 + 1 && sizeof kHighStandIns == 129 + 1,
              "one stand-in per byte");

char ascii_stand_in(unsigned char byte) {
  if (byte < 32) return kLowStandIns[byte];
  if (byte < 127) return static_cast<char>(byte);
  return kHighStandIns[byte - 127];
}

// True when the current locale's character set has `glyph`.
bool locale_shows(char32_t glyph) {
  if (glyph < 0x80) return true;
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(glyph), &state) != static_cast<size_t>(-1);
}

constexpr const char* kEnlargeRequest = "Please enlarge this terminal to 80 x 25 characters.";

// Cursor styles of the terminal's "Ss" capability (DECSCUSR).
constexpr int kStyleSteadyBlock = 2;
constexpr int kStyleSteadyUnderline = 4;

const char* capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

class TerminalBackend : public ConsoleBackend {
 public:
  bool open() {
    std::setlocale(LC_ALL, "");
    for (int k = 0; k < 256; ++k) {
      const unsigned char byte = static_cast<unsigned char>(k);
      const char32_t glyph = cp437_glyph(byte);
      shown_glyph_[k] = static_cast<wchar_t>(locale_shows(glyph) ? glyph : ascii_stand_in(byte));
    }
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) return false;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(25);
    setup_colours();
    find_extended_keys();
    set_cursor_style = capability("Ss");
    reset_cursor_style = capability("Se");
    return true;
  }

  void present() override {
    if (!large_enough()) {
      show_enlarge_request();
      return;
    }
    for (int row = 0; row < SCREEN_ROWS; ++row) {
      for (int column = 0; column < SCREEN_COLUMNS; ++column) {
        const ScreenCell& cell = screen_cells[row][column];
        ScreenCell& shown = shown_[row][column];
        if (shown_valid_ && shown.ch == cell.ch && shown.attr == cell.attr) continue;
        draw_cell(row, column, cell);
        shown = cell;
      }
    }
    shown_valid_ = true;
    move(cursor_row - 1, cursor_column - 1);
    refresh();
    show_cursor_shape();
  }

  bool key_waiting() override {
    if (have_pending_) return true;
    have_pending_ = next_key(false, &pending_);
    return have_pending_;
  }

  BiosKey wait_key() override {
    if (!have_pending_) {
      while (!next_key(true, &pending_)) {
        // A closed terminal reads as the end of the input: waiting on would
        // spin for ever.
        if (input_lost_) program_input_lost();
      }
    }
    have_pending_ = false;
    return pending_;
  }

  void bell() override { beep(); }
  void sleep_seconds(int seconds) override { napms(seconds * 1000); }

  void suspend() override {
    leave_cursor_style();
    def_prog_mode();
    endwin();
  }

  void resume() override {
    reset_prog_mode();
    clearok(curscr, TRUE);
    shown_valid_ = false;
    shown_shape_ = -1;
    present();
  }

  void finish() override {
    if (screen_ == nullptr || ended_) return;
    leave_cursor_style();
    curs_set(1);
    endwin();
    ended_ = true;
  }

  void emergency_restore() override {
    if (screen_ != nullptr && !ended_) endwin();
    ended_ = true;
  }

 private:
  void setup_colours() {
    if (!has_colors() || start_color() == ERR) return;
    bright_colours_ = COLORS >= 16;
    int needed = bright_colours_ ? 128 : 64;
    if (COLOR_PAIRS <= needed) bright_colours_ = false;
    if (COLOR_PAIRS <= 64) return;
    colours_ = true;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < (bright_colours_ ? 16 : 8); ++fg) {
        short curses_fg = static_cast<short>(kCursesColour[fg & 7] + (fg & 8));
        init_pair(static_cast<short>(pair_of(fg, bg)), curses_fg, kCursesColour[bg]);
      }
    }
  }

  int pair_of(int fg, int bg) const {
    return bright_colours_ ? bg * 16 + fg + 1 : bg * 8 + (fg & 7) + 1;
  }

  void draw_cell(int row, int column, const ScreenCell& cell) {
    int fg = cell.attr & 0x0F;
    int bg = (cell.attr >> 4) & 0x07;
    attr_t attrs = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
    short pair = 0;
    if (colours_) {
      pair = static_cast<short>(pair_of(fg, bg));
      if (!bright_colours_ && (fg & 8)) attrs |= A_BOLD;
    } else {
      if (bg != 0) attrs |= A_REVERSE;
      if (fg & 8) attrs |= A_BOLD;
    }
    wchar_t glyph[2] = {shown_glyph_[cell.ch], L'\0'};
    cchar_t cc;
    setcchar(&cc, glyph, attrs, pair, nullptr);
    // The bottom-right cell cannot move the cursor on; the cell is still set.
    mvadd_wch(row, column, &cc);
  }

  void show_cursor_shape() {
    int shape = static_cast<int>(cursor_shape);
    if (shape == shown_shape_) return;
    shown_shape_ = shape;
    curs_set(cursor_shape == CURSOR_HIDDEN ? 0 : 1);
    if (set_cursor_style == nullptr) return;
    if (cursor_shape == CURSOR_BLOCK) {
      putp(tiparm(set_cursor_style, kStyleSteadyBlock));
    } else if (cursor_shape == CURSOR_HALF) {
      putp(tiparm(set_cursor_style, kStyleSteadyUnderline));
    } else if (cursor_shape == CURSOR_NORMAL && reset_cursor_style != nullptr) {
      putp(reset_cursor_style);
    }
    std::fflush(stdout);
  }

  void leave_cursor_style() {
    if (reset_cursor_style != nullptr && shown_shape_ != CURSOR_NORMAL) {
      putp(reset_cursor_style);
      std::fflush(stdout);
    }
    shown_shape_ = -1;
  }

  bool large_enough() const { return LINES >= SCREEN_ROWS && COLS >= SCREEN_COLUMNS; }

  void show_enlarge_request() {
    erase();
    mvaddnstr(0, 0, kEnlargeRequest, COLS);
    refresh();
    shown_valid_ = false;
  }

  // Terminal-specific codes of Ctrl+Home, Ctrl+End, Ctrl+Left, Ctrl+Right.
  void find_extended_keys() {
    for (const ExtendedKey& entry : kExtendedKeys) {
      const char* sequence = capability(entry.capability);
      if (sequence == nullptr) continue;
      int code = key_defined(sequence);
      if (code > 0) extended_key_[code] = named_key(entry.name);
    }
  }

  BiosKey function_key(wint_t code) {
    for (int n = 1; n <= 12; ++n) {
      if (code == static_cast<wint_t>(KEY_F(n))) return named_key(("F" + std::to_string(n)).c_str());
    }
    for (const CursesKey& entry : kCursesKeys) {
      if (code == static_cast<wint_t>(entry.code)) return named_key(entry.name);
    }
    auto found = extended_key_.find(static_cast<int>(code));
    if (found != extended_key_.end()) return found->second;
    return BiosKey{0, SCAN_CODE_UNKNOWN};
  }

  // ESC and a letter arriving together are Alt+letter.
  BiosKey escape_or_alt() {
    wint_t next;
    nodelay(stdscr, TRUE);
    int result = get_wch(&next);
    nodelay(stdscr, FALSE);
    if (result == OK) {
      if (next < 128 && std::isalpha(static_cast<int>(next))) {
        return BiosKey{0, letter_scan_code(static_cast<int>(next))};
      }
      unget_wch(static_cast<wchar_t>(next));
    } else if (result == KEY_CODE_YES) {
      ungetch(static_cast<int>(next));
    }
    return named_key("ESC");
  }

  // Reads and decodes one key; false when `wait` is off and none is there,
  // or when the key gives nothing (a character code page 437 lacks).
  bool next_key(bool wait, BiosKey* key) {
    nodelay(stdscr, wait ? FALSE : TRUE);
    wint_t code;
    errno = 0;
    int result = get_wch(&code);
    int error = errno;
    nodelay(stdscr, FALSE);
    if (result == ERR) {
      // Waiting, no key means the input ended (errno 0) or failed (EIO
      // after a hang-up); an interrupted wait just waits again.
      if (wait && error != EINTR) input_lost_ = true;
      return false;
    }
    if (result == KEY_CODE_YES && code == KEY_RESIZE) {
      clearok(curscr, TRUE);
      shown_valid_ = false;
      present();
      return false;
    }
    if (!large_enough()) return false;  // keys wait for a screen to see
    if (result == KEY_CODE_YES) {
      *key = function_key(code);
      return true;
    }
    switch (code) {
      case 27: *key = escape_or_alt(); return true;
      case 127: case 8: *key = named_key("BKSP"); return true;
      case 13: *key = named_key("ENTER"); return true;
      case 9: *key = named_key("TAB"); return true;
      case 0: *key = BiosKey{0, 3}; return true;
      default: break;
    }
    if (code < 128) {
      *key = BiosKey{static_cast<int>(code), 0};
      return true;
    }
    int byte = cp437_from_unicode(static_cast<char32_t>(code));
    if (byte < 0) {
      sound_bell();  // the code page has no such character
      return false;
    }
    *key = BiosKey{byte, 0};
    return true;
  }

  wchar_t shown_glyph_[256] = {};  // by code page 437 byte: its glyph or stand-in
  SCREEN* screen_ = nullptr;
  bool ended_ = false;
  bool colours_ = false;
  bool bright_colours_ = false;
  const char* set_cursor_style = nullptr;
  const char* reset_cursor_style = nullptr;
  ScreenCell shown_[SCREEN_ROWS][SCREEN_COLUMNS] = {};
  bool shown_valid_ = false;
  int shown_shape_ = -1;
  bool have_pending_ = false;
  BiosKey pending_{};
  bool input_lost_ = false;  // the terminal's input has ended
  std::map<int, BiosKey> extended_key_;  // curses key code -> PC key
};

}  // namespace

ConsoleBackend* make_terminal_backend() {
  auto* backend = new TerminalBackend;
  if (!backend->open()) {
    delete backend;
    return nullptr;
  }
  return backend;
}
