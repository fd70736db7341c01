// The scrolling name list window.
//
// Ten persons at a time from the name list file, edited in place as a form of
// thirty fields. The window reads from a reading position (name_list_source)
// that always stands after the last record shown; scrolling moves it back by
// records and fills the page again. A pending find makes the filling skip
// records until one matches the find text by words or by number. The form
// hands the keys it does not handle itself (the function keys, paging, and
// Up, Down, Home, End at the edges) back to the loop below.
#include "shared/names/name_list_window.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "shared/names/name_list_image.h"
#include "shared/names/name_list_save.h"
#include "shared/names/name_list_sort.h"
#include "shared/data/name_list_source.h"
#include "shared/names/person_form.h"
#include "shared/names/subgroup_flags.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/name_lookup.h"

namespace {

constexpr int kFindSize = NAME_SIZE;  // at most 30 characters

// The page state: `source` stands after the last record shown, `rows` holds the page, `buffers`
// points into `rows` for edit_form, and `cursor` is a form field index (row × 3 + field).
struct NameListWindow {
  NameListSource source;
  NameListRow rows[NAME_LIST_ROW_COUNT];
  char* buffers[NAME_LIST_ROW_COUNT * 3];
  int cursor = 0;
  char find_text[kFindSize] = "";
  bool find_pending = false;
};

void normal_key_bar() {
  function_key_bar("HELP", "", "FIND", "SORT", "FLAGS", "", "", "SAVE", "ADD", "SELECT");
}

// The slot order must match name_list_form: name, date, flag per row. The pointers refer to this
// window's own rows.
void point_buffers(NameListWindow* window) {
  for (int i = 0; i < NAME_LIST_ROW_COUNT; ++i) {
    window->buffers[i * 3] = window->rows[i].name;
    window->buffers[i * 3 + 1] = window->rows[i].birth_date;
    window->buffers[i * 3 + 2] = window->rows[i].flag;
  }
}

void show_row(const NameListWindow& window, int i) {
  const NameListRow& row = window.rows[i];
  name_list_show_row(i, row.number, row.name, row.birth_date, row.flag);
}

// A record matches either by the words of its name or by a number exactly equal to the find text.
bool record_matches(const NameListWindow& window, const NameRecord& record) {
  return name_matches_words(window.find_text, record.name) ||
         std::strcmp(record.number, window.find_text) == 0;
}

// Fills the ten rows from the reading position, skipping records while a
// find is pending.
void fill_page(NameListWindow* window) {
  NameRecord record;
  int filled = 0;
  // When reading fails, every row still unfilled is cleared and shown blank. If a find was still
  // pending, nothing matched, so the user is told, and the next fill starts again from the first
  // record.
  while (filled < NAME_LIST_ROW_COUNT) {
    if (name_list_source_read(&window->source, &record) != 0) {
      for (; filled < NAME_LIST_ROW_COUNT; ++filled) {
        name_list_clear_row(&window->rows[filled]);
        show_row(*window, filled);
      }
      if (window->find_pending) {
        char answer[FLAG_SIZE] = "";
        prompt_box("No matches for:", window->find_text, "Type <ENTER> to continue", answer,
                   FLAG_SIZE);
        name_list_source_rewind(&window->source);
        window->cursor = 0;
      }
      window->find_pending = false;
      return;
    }
    // Only records before the first match are skipped. The match clears find_pending, so the rows
    // after it fill unfiltered and the page starts at the found person.
    if (window->find_pending && window->find_text[0] != '\0') {
      if (!record_matches(*window, record)) continue;
      window->find_pending = false;
    }
    // record_start is the record's place in the file, which the save uses to find this row's
    // record again.
    name_list_fill_row(&window->rows[filled], record, window->source.record_start);
    show_row(*window, filled);
    ++filled;
  }
}

void reopen(NameListWindow* window) {
  name_list_source_open(&window->source, name_file);
}

bool all_digits(const char* text) {
  if (text[0] == '\0') return false;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  }
  return true;
}

// F3: true when a page is to be filled.
bool ask_find(NameListWindow* window) {
  // A number left from an earlier find is not offered again as the default answer. Only a name is,
  // and `previous` is taken after this clearing.
  if (all_digits(window->find_text)) window->find_text[0] = '\0';
  char previous[kFindSize];
  std::snprintf(previous, sizeof previous, "%s", window->find_text);
  char answer[kFindSize];
  std::snprintf(answer, sizeof answer, "%s", window->find_text);
  const bool caller_upper = set_upper_case_input(true);
  int key = prompt_box("FIND A NAME", "", "Enter a name, partial name, or number", answer,
                       kFindSize);
  set_upper_case_input(caller_upper);
  if (key == KEY_CODE_ESC) {
    window->find_text[0] = '\0';
    return false;
  }
  if (answer[0] == '\0') return false;
  // A new text searches from the top. The same text again continues from the current reading
  // position, which reaches the next match after the page shown.
  if (std::strcmp(answer, previous) != 0) {
    name_list_source_rewind(&window->source);
    window->cursor = 0;
  }
  std::snprintf(window->find_text, sizeof window->find_text, "%s", answer);
  window->find_pending = true;
  return true;
}

// Only F2, F3 and F4 sort. Any other key cancels, but the window is still reopened and reset. The
// source is closed first because the sort replaces the name list file.
void run_sort(NameListWindow* window) {
  status_box("PRESS FUNCTION KEY TO SORT NAME LIST BY", "SURNAME....................F2",
             "DATE OF BIRTH..............F3", "REFERENCE NUMBER...........F4");
  function_key_bar("", "SURNAM", "DOB", "REF", "", "", "", "", "", "");
  int key = read_key();
  status_box("", "", "", "");
  const char* how = key == KEY_CODE_F2   ? "BY SURNAME"
                    : key == KEY_CODE_F3 ? "BY DATE OF BIRTH"
                    : key == KEY_CODE_F4 ? "BY REFERENCE NUMBER"
                                         : nullptr;
  bool shown = false;
  if (how != nullptr) {
    char kind = key == KEY_CODE_F2 ? SORT_BY_SURNAME
                : key == KEY_CODE_F3 ? SORT_BY_BIRTH_DATE : SORT_BY_NUMBER;
    name_list_source_close(&window->source);
    status_box("SORTING", name_file, how, "");
    shown = true;
    NameListSortResult result = sort_name_list(kind);
    // NAME_LIST_NOT_BUILT gets no alert here.
    if (result == NAME_LIST_SORT_FAILED || result == NAME_LIST_NOT_WRITTEN) {
      alert_box("NAME LIST NOT SORTED:", name_file, "", "PRESS ENTER TO CONTINUE ", 1);
    }
  }
  normal_key_bar();
  // Reopened and reset whatever the outcome, so the caller's refill starts from the first record.
  reopen(window);
  window->find_text[0] = '\0';
  window->find_pending = false;
  window->cursor = 0;
  if (shown) status_box("", "", "", "");
}

void run_flags(NameListWindow* window) {
  char name[NAME_SIZE];
  char number[NUMBER_SIZE];
  // Copies of the current person are taken before the flags window and restored after it. The name
  // cache is released and the source reopened, because flags are written by rewriting the name
  // list file.
  std::snprintf(name, sizeof name, "%s", current_person_name);
  std::snprintf(number, sizeof number, "%s", current_person_number);
  subgroup_flags_window();
  set_current_person(name, number);
  release_name_cache();
  reopen(window);
  window->find_text[0] = '\0';
  window->find_pending = false;
  window->cursor = 0;
  normal_key_bar();
}

// F8 and a "Y" to "Save changes?": saves and shows the page again from the
// first person that has a number.
void save_page(NameListWindow* window) {
  // The source is closed before the name list file is rewritten, and the save's result is not
  // checked. The find text becomes the number of the first row that still has one; emptied names
  // have had their numbers cleared. The refill then skips ahead to that person, or starts at the
  // top when no row has a number.
  name_list_source_close(&window->source);
  name_list_save_rows(window->rows);
  reopen(window);
  window->find_text[0] = '\0';
  window->find_pending = false;
  for (int i = 0; i < NAME_LIST_ROW_COUNT; ++i) {
    if (window->rows[i].number[0] != '\0') {
      std::snprintf(window->find_text, sizeof window->find_text, "%s", window->rows[i].number);
      window->find_pending = true;
      return;
    }
  }
  window->cursor = 0;
}

bool page_edited(const NameListWindow& window) {
  if (name_list_rows_changed(window.rows)) {
    // Only edits to rows read from the file are counted as data changes. New names alone are not.
    note_data_changed();
    return true;
  }
  return name_list_new_names(window.rows);
}

bool ask_save_changes() {
  // "Y" is the default answer; only an answer beginning with 'Y' saves.
  char answer[FLAG_SIZE] = "Y";
  const bool caller_upper = set_upper_case_input(true);
  prompt_box("", "Save changes?", "", answer, FLAG_SIZE);
  set_upper_case_input(caller_upper);
  return answer[0] == 'Y';
}

// kFill reads a fresh page before editing; kEdit edits the current page again as it stands.
enum class Next { kEdit, kFill };

}  // namespace

unsigned name_list_window(const char* find_text) {
  // The screen under the window, saved once and put back at each exit (ESC and F10). It has the
  // same size as the frame image.
  static unsigned char under[(NAME_LIST_RIGHT - NAME_LIST_LEFT + 1) *
                             (NAME_LIST_BOTTOM - NAME_LIST_TOP + 1) * 2];
  NameListWindow window;
  point_buffers(&window);
  for (NameListRow& row : window.rows) name_list_clear_row(&row);
  reopen(&window);
  if (find_text != nullptr && find_text[0] != '\0') {
    std::snprintf(window.find_text, sizeof window.find_text, "%s", find_text);
    window.find_pending = true;
  }
  save_image(NAME_LIST_LEFT, NAME_LIST_TOP, NAME_LIST_RIGHT, NAME_LIST_BOTTOM, under);
  normal_key_bar();
  name_list_draw_frame();

  Next next = Next::kFill;
  for (;;) {
    if (next == Next::kFill) fill_page(&window);
    next = Next::kEdit;
    // edit_form returns the key that ended editing. form_cursor_index gives the field to resume at
    // on the next pass.
    int key = edit_form(name_list_form, window.buffers, window.cursor, 1);
    window.cursor = form_cursor_index();
    if (key == KEY_CODE_ESC) {
      name_list_source_close(&window.source);
      restore_image(NAME_LIST_LEFT, NAME_LIST_TOP, NAME_LIST_RIGHT, NAME_LIST_BOTTOM, under);
      return 0;
    }
    // Any key but ESC or F8 on an edited page offers a save first. Accepting saves, refills and
    // drops the key; declining handles the key as usual.
    if (key != KEY_CODE_F8 && page_edited(window) && ask_save_changes()) {
      save_page(&window);
      next = Next::kFill;
      continue;
    }
    const NameListRow& selected = window.rows[window.cursor / 3];
    switch (key) {
      case KEY_CODE_F1:
        show_help("NAMES.HLP");
        break;
      case KEY_CODE_F3:
        if (ask_find(&window)) next = Next::kFill;
        break;
      case KEY_CODE_F4:
        run_sort(&window);
        next = Next::kFill;
        break;
      case KEY_CODE_F5:
        run_flags(&window);
        next = Next::kFill;
        break;
      case KEY_CODE_F8:
        if (page_edited(window)) {
          save_page(&window);
          next = Next::kFill;
        }
        break;
      case KEY_CODE_F9:
        // At the end, the fill reads nothing and shows ten blank rows in which new names can be
        // typed.
        name_list_source_to_end(&window.source);
        window.cursor = 0;
        next = Next::kFill;
        break;
      case KEY_CODE_F10: {
        unsigned number = person_number_in_range(selected.number);
        name_list_source_close(&window.source);
        restore_image(NAME_LIST_LEFT, NAME_LIST_TOP, NAME_LIST_RIGHT, NAME_LIST_BOTTOM, under);
        return number;
      }
      // The source stands ten records past the page's first record. Moving back 11 shifts the page
      // up by one record, 9 shifts it down by one, 20 gives the previous page, none gives the next
      // page, and End followed by 10 back shows the last ten records.
      case KEY_CODE_UP:
        name_list_source_move_back(&window.source, 11);
        next = Next::kFill;
        break;
      case KEY_CODE_DOWN:
        name_list_source_move_back(&window.source, 9);
        next = Next::kFill;
        break;
      case KEY_CODE_PGUP:
        name_list_source_move_back(&window.source, 20);
        window.cursor = 0;
        next = Next::kFill;
        break;
      case KEY_CODE_PGDN:
        window.cursor = 0;
        next = Next::kFill;
        break;
      case KEY_CODE_HOME:
        name_list_source_rewind(&window.source);
        next = Next::kFill;
        break;
      case KEY_CODE_END:
        name_list_source_to_end(&window.source);
        name_list_source_move_back(&window.source, 10);
        next = Next::kFill;
        break;
      default:
        break;  // ENTER on the last row, F2, F6, F7: edit again
    }
  }
}
