// The POSSIBLE DUPLICATES window (merge_window.h).
//
// A list over the menu in the look of the suite's other lists: the pairs
// that merge_candidates finds, best first, one a row. The bar starts on the
// best. UP, DOWN, PGUP, PGDN, HOME and END move it; ENTER opens the merge
// screen for the pair under it; F3 asks for two persons with the question
// form (a name, a number, or "?" and words, as the relationship finder
// asks) and opens the merge screen for them; F1 shows the help; ESC goes
// back to the menu. After a merge the tree is read again, so the list
// never offers a number that is gone.
#include "family/merge_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "family/merge_plan.h"
#include "family/merge_screen.h"
#include "shared/console/prompt_form.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"

namespace {

constexpr int kLeft = 1;
constexpr int kTop = 2;
constexpr int kRight = 80;
constexpr int kBottom = 23;
constexpr int kFirstRow = 5;
constexpr int kRows = 16;
constexpr int kTextWidth = kRight - kLeft - 3;  // 76: a row of the list
constexpr unsigned char kFrameAttr = 0x1F;
constexpr unsigned char kBarAttr = 0x70;

void write_line(int row, const char* text, unsigned char attr) {
  set_text_attribute(map_attribute(attr));
  goto_xy(kLeft + 2, row);
  console_printf("%-*.*s", kTextWidth, kTextWidth, text);
}

void draw_frame(size_t pairs) {
  for (int row = kTop; row <= kBottom; ++row) {
    for (int column = kLeft; column <= kRight; ++column) {
      unsigned char ch = ' ';
      if (column == kLeft || column == kRight) ch = 0xDB;
      else if (row == kTop) ch = 0xDF;
      else if (row == kBottom) ch = 0xDC;
      put_cell(column, row, ch, map_attribute(kFrameAttr));
    }
  }
  char title[CONFIG_TEXT_SIZE + 32];
  std::snprintf(title, sizeof title, " POSSIBLE DUPLICATES: %s ", base_name);
  set_text_attribute(map_attribute(kFrameAttr));
  goto_xy((kLeft + kRight + 1 - static_cast<int>(std::strlen(title))) / 2, kTop);
  console_write(title);
  char count[64];
  std::snprintf(count, sizeof count, " %zu PAIR%s, MOST LIKELY FIRST", pairs, pairs == 1 ? "" : "S");
  write_line(kTop + 1, count, kFrameAttr);
  char head[96];
  std::snprintf(head, sizeof head, "%5s %-26.26s %4s  %5s %-26.26s %4s", "NO.", "NAME", "BORN", "NO.", "NAME", "BORN");
  write_line(kTop + 2, head, kFrameAttr);
  write_line(kBottom - 1, " ENTER: merge    F3: two persons    F1: help    ESC: back", kFrameAttr);
}

void draw_list(const DuplicateTree& tree, const std::vector<DuplicatePair>& pairs, int top, int selected) {
  for (int k = 0; k < kRows; ++k) {
    const int i = top + k;
    std::string text;
    if (i < static_cast<int>(pairs.size())) text = duplicate_row(tree, pairs[static_cast<size_t>(i)]);
    else if (i == 0) text = " NO LIKELY DUPLICATES FOUND";
    write_line(kFirstRow + k, text.c_str(), i == selected && !pairs.empty() ? kBarAttr : kFrameAttr);
  }
  goto_xy(kLeft + 2, kFirstRow + (pairs.empty() ? 0 : selected - top));
}

// Reads the tree and finds the pairs, with a box while it works. False
// (after an alert) when the name list cannot be read.
bool find_pairs(DuplicateTree* tree, std::vector<DuplicatePair>* pairs) {
  status_box("LOOKING FOR", "POSSIBLE DUPLICATES", "", "");
  const int read = read_duplicate_tree(tree);
  if (read == 0) *pairs = find_duplicates(*tree);
  status_box("", "", "", "");
  if (read != 0) {
    alert_box("CANNOT OPEN:", name_file, "", "PRESS ENTER TO CONTINUE ", 1);
    return false;
  }
  return true;
}

// The merge screen for two persons; true when they were merged.
bool merge_pair(const char* first, const char* second) {
  MergePlan plan;
  if (make_merge_plan(first, second, &plan) != 0) {
    alert_box("NOT IN THE NAME LIST:", ("#" + std::string(first) + " OR #" + second).c_str(), "",
              "PRESS ENTER TO CONTINUE ", 1);
    return false;
  }
  return run_merge_screen(&plan) == 1;
}

// F3: two persons asked with the question form; true when they were merged.
bool merge_two_asked() {
  clear_screen();
  char first_name[NAME_SIZE] = "";
  char first_number[NUMBER_SIZE] = "";
  char second_name[NAME_SIZE] = "";
  char second_number[NUMBER_SIZE] = "";
  const std::vector<PromptSlot> slots = {
      {"PERSON TO KEEP, NAME:", first_name, NAME_SIZE, "NUMBER:", first_number, NUMBER_SIZE},
      {"PERSON TO MERGE INTO IT:", second_name, NAME_SIZE, "NUMBER:", second_number, NUMBER_SIZE},
  };
  const int key = run_prompt_form("\n\nMERGE TWO PERSONS\n", slots);
  if (key != 0 || first_number[0] == '\0' || second_number[0] == '\0') return false;
  return merge_pair(first_number, second_number);
}

}  // namespace

std::string duplicate_row(const DuplicateTree& tree, const DuplicatePair& pair) {
  const DuplicatePerson* a = tree.person(pair.first);
  const DuplicatePerson* b = tree.person(pair.second);
  char row[128];
  std::snprintf(row, sizeof row, "%5u %-26.26s %4s  %5u %-26.26s %4s", pair.first, a ? a->name.c_str() : "",
                a ? duplicate_birth_year(*a).c_str() : "", pair.second, b ? b->name.c_str() : "",
                b ? duplicate_birth_year(*b).c_str() : "");
  return row;
}

void run_merge_persons() {
  const int saved_column = where_x();
  const int saved_row = where_y();
  const unsigned char saved_attribute = text_attribute;
  static unsigned char whole[SCREEN_COLUMNS * SCREEN_ROWS * 2];
  save_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, whole);

  DuplicateTree tree;
  std::vector<DuplicatePair> pairs;
  if (!find_pairs(&tree, &pairs)) return;
  int selected = 0;
  int top = 0;
  auto redraw = [&](bool reread) {
    // The screens of the merge cover the menu: it comes back first.
    restore_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, whole);
    if (reread) {
      find_pairs(&tree, &pairs);
      selected = std::min(selected, std::max(0, static_cast<int>(pairs.size()) - 1));
    }
    draw_frame(pairs.size());
  };
  draw_frame(pairs.size());
  for (bool open = true; open;) {
    const int last = std::max(0, static_cast<int>(pairs.size()) - 1);
    selected = std::clamp(selected, 0, last);
    if (selected < top) top = selected;
    if (selected >= top + kRows) top = selected - kRows + 1;
    draw_list(tree, pairs, top, selected);
    switch (read_key()) {
      case KEY_CODE_ESC:
        open = false;
        break;
      case KEY_CODE_UP:
        --selected;
        break;
      case KEY_CODE_DOWN:
        ++selected;
        break;
      case KEY_CODE_PGUP:
        selected -= kRows;
        top = std::max(0, top - kRows);
        break;
      case KEY_CODE_PGDN:
        selected += kRows;
        top += kRows;
        top = std::min(top, std::max(0, static_cast<int>(pairs.size()) - kRows));
        break;
      case KEY_CODE_HOME:
        selected = 0;
        break;
      case KEY_CODE_END:
        selected = last;
        break;
      case KEY_CODE_F1:
        show_help("MERGE.HLP");
        break;
      case KEY_CODE_F3:
        redraw(merge_two_asked());
        break;
      case KEY_CODE_ENTER: {
        if (pairs.empty()) break;
        const DuplicatePair pair = pairs[static_cast<size_t>(selected)];
        const std::string first = std::to_string(pair.first);
        const std::string second = std::to_string(pair.second);
        redraw(merge_pair(first.c_str(), second.c_str()));
        break;
      }
      default:
        break;
    }
  }
  restore_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, whole);
  set_text_attribute(saved_attribute);
  goto_xy(saved_column, saved_row);
  release_family_links();
}
