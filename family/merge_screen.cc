// The merge screen (merge_screen.h).
//
// One row per field, the first person on the left (he keeps his number),
// the second on the right. A mark (a small triangle) stands before each
// value that the merged person will have, and that value is bright: for a
// field with one value, the first's unless it is empty; for the marriages,
// the side whose place and date are kept (a marriage only one side has is
// kept from that side); for addresses, biography and references, every side
// that has some, since all are kept. The row under the bar is the field
// that TAB switches.
#include "family/merge_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "family/merge_files.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/name_lookup.h"

namespace {

constexpr int kFirstFieldRow = 3;
constexpr int kLabelColumn = 2;
constexpr int kLabelWidth = 14;
constexpr int kMarkColumn[2] = {16, 49};
constexpr int kValueWidth = 31;
constexpr unsigned char kMark = 0x10;        // a small triangle pointing right
constexpr unsigned char kTitleAttr = 0x1F;   // white on blue
constexpr unsigned char kKeptAttr = 0x0F;    // bright white
constexpr unsigned char kOtherAttr = 0x07;   // grey
constexpr unsigned char kBarAttr = 0x70;     // the field under the bar

const char* const kLabels[] = {"NAME", "SEX", "GROUP", "BIRTH DATE", "BIRTH PLACE", "DEATH DATE", "DEATH PLACE",
                               "FATHER", "MOTHER"};

// "#4 John SMITH" for a person number, "" for none.
std::string person_label(const std::string& number) {
  if (number.empty()) return "";
  char name[NAME_SIZE] = "";
  char found[NUMBER_SIZE];
  std::snprintf(found, sizeof found, "%s", number.c_str());
  lookup_person(name, found);
  return "#" + number + (name[0] != '\0' ? " " + std::string(name) : "");
}

std::string lines_text(const std::string& count) {
  if (count.empty()) return "NONE";
  return count + (count == "1" ? " LINE" : " LINES");
}

bool is_marriage(int field) { return field >= kMergeMarriage1 && field < kMergeItem1; }

// Whether the value on `side` is the one the merged person will have.
bool kept_side(const MergePlan& plan, int side, int field) {
  if (field >= kMergeAddresses) return !merge_field_value(plan, side, field).empty();
  if (is_marriage(field)) {
    const MergeMarriage& m = plan.marriages[static_cast<size_t>(field - kMergeMarriage1)];
    if (m.empty()) return false;
    if (!(m.in_first && m.in_second)) return side == 0 ? m.in_first : m.in_second;
    return (m.kept == 0 && m.in_first ? 0 : 1) == side;
  }
  return plan.kept[field] == side;
}

void put_text(int column, int row, const std::string& text, int width, unsigned char attr) {
  const unsigned char shown = map_attribute(attr);
  for (int i = 0; i < width; ++i) {
    const unsigned char ch = i < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[i]) : ' ';
    put_cell(column + i, row, ch, shown);
  }
}

void draw_screen(const MergePlan& plan, int selected) {
  clear_screen();
  char title[96];
  std::snprintf(title, sizeof title, " MERGE PERSONS: #%s INTO #%s", plan.side[1].number.c_str(),
                plan.side[0].number.c_str());
  std::string head = title;
  const size_t extra = merged_extra_marriages(plan).size();
  if (extra > 0) head += "   (+" + std::to_string(extra) + " MARRIAGES TO REFERENCES)";
  put_text(1, 1, head, SCREEN_COLUMNS, kTitleAttr);
  put_text(kLabelColumn, 2, "FIELD", kLabelWidth, kOtherAttr);
  put_text(kMarkColumn[0] + 1, 2, "FIRST #" + plan.side[0].number + " (KEEPS THE NUMBER)", kValueWidth, kOtherAttr);
  put_text(kMarkColumn[1] + 1, 2, "SECOND #" + plan.side[1].number, kValueWidth, kOtherAttr);
  for (int field = 0; field < kMergeFieldCount; ++field) {
    const int row = kFirstFieldRow + field;
    const bool bar = field == selected;
    put_text(1, row, " " + merge_screen_label(field), kLabelWidth + 2, bar ? kBarAttr : kOtherAttr);
    for (int side = 0; side < 2; ++side) {
      const bool kept = kept_side(plan, side, field);
      const unsigned char attr = bar ? kBarAttr : kept ? kKeptAttr : kOtherAttr;
      put_text(kMarkColumn[side], row, kept ? std::string(1, static_cast<char>(kMark)) : " ", 1, attr);
      const int width = side == 0 ? kValueWidth + 1 : kValueWidth;  // the right one ends at column 80
      put_text(kMarkColumn[side] + 1, row, merge_screen_value(plan, side, field), width, attr);
    }
  }
  function_key_bar("HELP", "", "", "", "SWAP", "", "", "MERGE", "", "");
  goto_xy(kMarkColumn[0], kFirstFieldRow + selected);
}

// Asks "MERGE #m INTO #n?" (N to begin with); true for Y.
bool confirm_merge(const MergePlan& plan) {
  const std::string question = "MERGE #" + plan.side[1].number + " INTO #" + plan.side[0].number + "?";
  const std::string kept = merged_name_record(plan).name;
  char answer[FLAG_SIZE] = "N";
  const bool caller_upper = set_upper_case_input(true);
  const int key = prompt_box(question.c_str(), kept.c_str(), "", answer, FLAG_SIZE);
  set_upper_case_input(caller_upper);
  return key != KEY_CODE_ESC && answer[0] == 'Y';
}

}  // namespace

std::string merge_screen_label(int field) {
  if (field < kMergeMarriage1) return kLabels[field];
  if (is_marriage(field)) return "MARRIAGE " + std::to_string(field - kMergeMarriage1 + 1);
  if (field < kMergeAddresses) {
    const int item = field - kMergeItem1;
    std::string heading = item_headings[item];
    return heading.empty() ? "ITEM " + std::to_string(item + 1) : heading.substr(0, kLabelWidth);
  }
  if (field == kMergeAddresses) return "ADDRESSES";
  if (field == kMergeBiography) return "BIOGRAPHY";
  return "REFERENCES";
}

std::string merge_screen_value(const MergePlan& plan, int side, int field) {
  const std::string value = merge_field_value(plan, side, field);
  std::string text = value;
  if (field == kMergeFather || field == kMergeMother) {
    text = person_label(value);
  } else if (is_marriage(field)) {
    const MergeMarriage& m = plan.marriages[static_cast<size_t>(field - kMergeMarriage1)];
    const Marriage& slot = side == 0 ? m.first : m.second;
    if (!value.empty()) {
      // The spouse's name gives way to the date, the place comes last.
      const std::string date = slot.date[0] != '\0' ? std::string(", ") + slot.date : "";
      text = person_label(value);
      const size_t room = static_cast<size_t>(kValueWidth) - std::min(date.size(), static_cast<size_t>(13));
      if (text.size() > room) text.resize(room);
      text += date;
      if (slot.place[0] != '\0') text += std::string(", ") + slot.place;
    }
  } else if (field == kMergeAddresses) {
    text = value.empty() ? "NONE" : value == "1" ? plan.side[side].address : value + ": " + plan.side[side].address;
  } else if (field == kMergeBiography || field == kMergeReferences) {
    text = lines_text(value);
  }
  if (static_cast<int>(text.size()) > kValueWidth) text.resize(static_cast<size_t>(kValueWidth));
  return text;
}

int run_merge_screen(MergePlan* plan) {
  int selected = 0;
  for (;;) {
    draw_screen(*plan, selected);
    switch (read_key()) {
      case KEY_CODE_ESC:
        return 0;
      case KEY_CODE_UP:
        selected = std::max(0, selected - 1);
        break;
      case KEY_CODE_DOWN:
        selected = std::min(kMergeFieldCount - 1, selected + 1);
        break;
      case KEY_CODE_HOME:
        selected = 0;
        break;
      case KEY_CODE_END:
        selected = kMergeFieldCount - 1;
        break;
      case KEY_CODE_TAB:
        if (merge_field_has_choice(*plan, selected)) switch_merge_field(plan, selected);
        else sound_bell();
        break;
      case KEY_CODE_F1:
        show_help("MERGE.HLP");
        break;
      case KEY_CODE_F5:
        swap_merge_plan(plan);
        break;
      case KEY_CODE_F8: {
        const MergeRefusal refusal = merge_refusal(*plan);
        if (refusal.refused()) {
          show_merge_refusal(*plan, refusal);
          break;
        }
        if (confirm_merge(*plan) && merge_persons(*plan) == 0) return 1;
        break;
      }
      default:
        break;
    }
  }
}
