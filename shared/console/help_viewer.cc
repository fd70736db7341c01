// The help viewer: pages through a help text file in a fixed window, ten
// lines at a time. The file is indexed once (the offset of every line start,
// up to 256 lines), and each page is read afresh from those offsets, so the
// keys can move back as easily as forward. Help files are looked for in the
// working directory first (a user's own text wins), then in the suite's
// installed help directory, then in the help folder of the source tree.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "shared/console/screen.h"
#include "shared/console/window_images.h"
#include "shared/console/windows.h"
#include "shared/data/dos_file.h"
#include "shared/data/field_reader.h"

namespace {

constexpr int HELP_LEFT = 9;
constexpr int HELP_TOP = 7;
constexpr int HELP_RIGHT = HELP_LEFT + HELP_WIDTH - 1;
constexpr int HELP_BOTTOM = HELP_TOP + HELP_HEIGHT - 1;
constexpr int FIRST_TEXT_ROW = 8;
constexpr int PAGE_END_ROW = 18;  // the row after the tenth line of text
constexpr int TEXT_COLUMN = 11;
constexpr int TEXT_WIDTH = 60;
constexpr int MAX_LINES = 256;
constexpr int HELP_LINE_SIZE = 80;  // at most 79 characters of a line are read

bool is_directory(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Opens the help file by the search order above; nullptr when none opens.
DosFile* open_help_file(const char* file_name) {
  if (DosFile* file = dos_open(file_name, "r")) return file;
  const char* directories[] = {
#ifdef KINFOLIO_INSTALL_HELP_DIR
      KINFOLIO_INSTALL_HELP_DIR,
#endif
#ifdef KINFOLIO_SOURCE_HELP_DIR
      KINFOLIO_SOURCE_HELP_DIR,
#endif
      nullptr};
  for (const char* directory : directories) {
    if (directory == nullptr || !is_directory(directory)) continue;
    const std::string path = std::string(directory) + "/" + file_name;
    if (DosFile* file = dos_open(path.c_str(), "r")) return file;
  }
  return nullptr;
}

// Fills `offsets` with the start of every line; returns how many there are.
// The last entry is where the text ends, as after a final line feed: a last
// line without a line end gets an entry after it too, so that the paging
// keys can reach that line and the page never reads it twice.
int index_lines(DosFile* file, long* offsets) {
  int count = 1;
  offsets[0] = 0;
  int c;
  int previous = '\n';
  while (count < MAX_LINES && (c = dos_getc(file)) != DOS_EOF) {
    if (c == '\n') offsets[count++] = dos_tell(file);
    previous = c;
  }
  if (count < MAX_LINES && previous != '\n') offsets[count++] = dos_tell(file);
  return count;
}

void write_help_line(int row, const char* text) {
  goto_xy(TEXT_COLUMN, row);
  // Cut to the window's width so a long line never runs over the frame.
  console_printf("%-*.*s", TEXT_WIDTH, TEXT_WIDTH, text);
}

}  // namespace

void show_help(const char* file_name) {
  DosFile* file = open_help_file(file_name);
  if (file == nullptr) return;
  long offsets[MAX_LINES];
  const int count = index_lines(file, offsets);
  const int last = count - 1;  // index of the last line start

  const int saved_column = where_x();
  const int saved_row = where_y();
  const unsigned char saved_attribute = text_attribute;
  static unsigned char saved[HELP_WIDTH * HELP_HEIGHT * 2];
  save_image(HELP_LEFT, HELP_TOP, HELP_RIGHT, HELP_BOTTOM, saved);
  put_image(HELP_LEFT, HELP_TOP, HELP_RIGHT, HELP_BOTTOM, help_window_image());
  set_text_attribute(0x70);

  int t = 0;
  int r = FIRST_TEXT_ROW;
  for (;;) {
    if (r >= PAGE_END_ROW) {
      r = FIRST_TEXT_ROW;
      // t has already moved past the ten lines just shown.
      switch (read_key()) {
        case KEY_CODE_ESC:
          dos_close(file);
          restore_image(HELP_LEFT, HELP_TOP, HELP_RIGHT, HELP_BOTTOM, saved);
          set_text_attribute(saved_attribute);
          goto_xy(saved_column, saved_row);
          return;
        case KEY_CODE_PGUP: t -= 20; break;
        case KEY_CODE_UP: t -= 11; break;
        case KEY_CODE_HOME: t = 0; break;
        case KEY_CODE_END: t = last - 10; break;
        case KEY_CODE_PGDN: break;
        default:
          if (t != last) t -= 9;
          break;
      }
      // Keep the last page full when the file has ten lines or more.
      while (t + 10 > last && t > 0) --t;
      if (t < 0) t = 0;
    }
    dos_seek(file, offsets[t]);
    if (t + 1 <= last) ++t;
    char line[HELP_LINE_SIZE];
    const int end = read_field(line, HELP_LINE_SIZE, file);
    if (end == DOS_EOF) {
      // A last line without a line end still belongs to the page.
      if (line[0] != '\0' && r < PAGE_END_ROW) write_help_line(r++, line);
      if (r > FIRST_TEXT_ROW) {
        while (r < PAGE_END_ROW) write_help_line(r++, "");
      }
      r = PAGE_END_ROW;
      continue;
    }
    write_help_line(r++, line);
  }
}
