// The FAMILY window (F6 on the FAMILY RECORDS screen).
//
// A list over the form: the person's father and mother and spouses as the
// form shows them, the children (every person whose genealogy record names
// the person as father or mother, in file order) and the siblings (the
// other children of the father and of the mother, each once), each with its
// number and name, and at the end one ADD CHILD row per spouse and one
// without a second parent. Up, Down, PgUp, PgDn, Home and End move the bar;
// ENTER chooses: a person is handed back to be loaded, ADD CHILD asks for a
// name and adds the child. Children come from the family-links store's
// table when the genealogy file is held in memory, otherwise from one pass
// over the file.
#include "menu/family_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "shared/names/person_form.h"
#include "shared/names/window_rewrite.h"
#include "menu/family_record_form.h"
#include "shared/console/line_editor.h"
#include "shared/console/list_window.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/data/record_cursor.h"
#include "shared/data/tree_change.h"

namespace {

constexpr int kLeft = 11;
constexpr int kTop = 5;
constexpr int kRight = 70;
constexpr int kBottom = 20;
constexpr int kFirstRow = 7;
constexpr int kRows = 12;
constexpr unsigned char kFrameAttr = 0x1F;
constexpr unsigned char kBarAttr = 0x70;

// A person number's value; 0 for no person (or one out of range).
unsigned value_of(const std::string& text) { return person_number_in_range(text.c_str()); }

// The children of person `p` by the value of their father or mother field.
std::vector<unsigned> children_of(unsigned p) {
  std::vector<unsigned> children;
  if (p == 0) return children;
  if (load_family_links()) {
    family_children(p, &children);
    return children;
  }
  DosFile* file = dos_open(genealogy_file, "r");
  if (file == nullptr) return children;
  GenealogyRecord r;
  while (read_genealogy_record(file, &r) == 0) {
    if (value_of(r.father) != p && value_of(r.mother) != p) continue;
    unsigned child = value_of(r.number);
    if (child != 0 && std::find(children.begin(), children.end(), child) == children.end()) {
      children.push_back(child);
    }
  }
  dos_close(file);
  return children;
}

void draw_row(const FamilyMember& member, int row, bool selected) {
  char name[NAME_SIZE] = "";
  if (!member.number.empty()) family_name_for(member.number.c_str(), name);
  set_text_attribute(map_attribute(selected ? kBarAttr : kFrameAttr));
  goto_xy(kLeft + 2, row);
  console_printf(" %-10s %5s  %-30s        ", member.relation.c_str(), member.number.c_str(), name);
}

void draw_frame(const char* name) {
  char title[NAME_SIZE + 16];
  std::snprintf(title, sizeof title, " FAMILY OF %s ", name);
  draw_list_frame(kLeft, kTop, kRight, kBottom, kFrameAttr, title);
  goto_xy(kLeft + 2, kTop + 1);
  console_write(" RELATION   NUMBER  NAME");
  goto_xy(kLeft + 2, kBottom - 1);
  console_write(" ENTER: choose    ESC: back");
}

void draw_list(const std::vector<FamilyMember>& members, int top, int selected) {
  for (int k = 0; k < kRows; ++k) {
    int i = top + k;
    if (i < static_cast<int>(members.size())) {
      draw_row(members[i], kFirstRow + k, i == selected);
    } else {
      draw_row({"", ""}, kFirstRow + k, false);
    }
  }
  goto_xy(kLeft + 2, kFirstRow + selected - top);
}

// ADD CHILD: asks for the name; the new child's number, or 0.
unsigned ask_and_add_child(const char* number, const GenealogyRecord& record,
                           const std::string& other_parent) {
  char name[NAME_SIZE] = "";
  int key = prompt_box("ADD CHILD", "NAME OF THE NEW PERSON", "", name, NAME_SIZE);
  if (key == KEY_CODE_ESC || name[0] == '\0') return 0;
  unsigned child = add_child(name, number, record.sex, other_parent.c_str());
  if (child == 0) {
    alert_box("ADD CHILD", name, "THE PERSON COULD NOT BE ADDED", "PRESS ENTER TO CONTINUE ", 1);
  }
  return child;
}

}  // namespace

std::vector<FamilyMember> family_members(const char* number, const GenealogyRecord& record) {
  std::vector<FamilyMember> members;
  // A field holding 0 names nobody.
  if (person_number_value(record.father) != 0) members.push_back({"FATHER", record.father});
  if (person_number_value(record.mother) != 0) members.push_back({"MOTHER", record.mother});
  std::vector<std::string> spouses;
  for (const Marriage& m : record.marriages) {
    if (person_number_value(m.spouse) == 0) continue;
    members.push_back({"SPOUSE", m.spouse});
    spouses.push_back(m.spouse);
  }
  const unsigned person = value_of(number);
  for (unsigned child : children_of(person)) members.push_back({"CHILD", std::to_string(child)});
  std::vector<unsigned> siblings;
  for (const char* parent : {record.father, record.mother}) {
    for (unsigned sibling : children_of(value_of(parent))) {
      if (sibling == person || std::find(siblings.begin(), siblings.end(), sibling) != siblings.end()) continue;
      siblings.push_back(sibling);
    }
  }
  for (unsigned sibling : siblings) members.push_back({"SIBLING", std::to_string(sibling)});
  for (const std::string& spouse : spouses) members.push_back({"ADD CHILD", spouse});
  members.push_back({"ADD CHILD", ""});
  return members;
}

unsigned run_family_window(const char* number, const GenealogyRecord& record) {
  static unsigned char under[(kRight - kLeft + 1) * (kBottom - kTop + 1) * 2];
  save_image(kLeft, kTop, kRight, kBottom, under);
  int saved_column = where_x();
  int saved_row = where_y();
  unsigned char saved_attribute = text_attribute;

  char name[NAME_SIZE];
  family_name_for(number, name);
  std::vector<FamilyMember> members = family_members(number, record);
  const int last = static_cast<int>(members.size()) - 1;
  int selected = 0;
  int top = 0;
  unsigned chosen = 0;
  draw_frame(name);
  for (bool open = true; open;) {
    if (selected < top) top = selected;
    if (selected >= top + kRows) top = selected - kRows + 1;
    draw_list(members, top, selected);
    const int key = read_key();
    if (move_list_bar(key, &selected, last, kRows)) continue;
    switch (key) {
      case KEY_CODE_ESC:
        open = false;
        break;
      case KEY_CODE_ENTER:
        if (members[selected].relation != "ADD CHILD") {
          chosen = value_of(members[selected].number);
        } else {
          chosen = ask_and_add_child(number, record, members[selected].number);
        }
        open = chosen == 0 && members[selected].relation == "ADD CHILD";
        break;
      default:
        break;
    }
  }
  restore_image(kLeft, kTop, kRight, kBottom, under);
  set_text_attribute(saved_attribute);
  goto_xy(saved_column, saved_row);
  return chosen;
}

unsigned add_child(const char* name, const char* parent, const char* parent_sex,
                   const char* other_parent) {
  const unsigned next = next_person_number();
  if (name[0] == '\0' || next == 0 || next > HIGHEST_PERSON_NUMBER) return 0;
  NameRecord person{};
  std::snprintf(person.name, sizeof person.name, "%s", name);
  std::snprintf(person.number, sizeof person.number, "%u", next);
  bool parent_is_mother = std::strcmp(parent_sex, "F") == 0;
  GenealogyRecord partner;
  if (!parent_is_mother && other_parent[0] != '\0' && find_person_record(other_parent, &partner)) {
    parent_is_mother = std::strcmp(partner.sex, "M") == 0;
  }
  GenealogyRecord record{};
  std::snprintf(record.father, sizeof record.father, "%s", parent_is_mother ? other_parent : parent);
  std::snprintf(record.mother, sizeof record.mother, "%s", parent_is_mother ? parent : other_parent);
  // The name list line and the genealogy record are added together, or
  // neither is.
  std::snprintf(record.number, sizeof record.number, "%s", person.number);
  tidy_genealogy_record(&record);
  // Both at the end of their files, each on a line of its own.
  std::vector<RewriteStep> steps{
      cursor_step(name_file, "FAMILY2.TMP", DataFileKind::kNames, [](RecordCursor&) { return 0; },
                  [&](RecordCursor& end) {
                    end.insert_after(person);
                    return 0;
                  },
                  {.missing_ok = true}),
      cursor_step(genealogy_file, "FAMILY1.TMP", DataFileKind::kGenealogy, [](RecordCursor&) { return 0; },
                  [&](RecordCursor& end) {
                    end.insert_after(record);
                    return 0;
                  },
                  {.missing_ok = true}),
  };
  // The child's lines and the name list order forgotten in the settings: one change.
  TreeChange change(std::string("ADD CHILD ") + person.number + " " + name);
  int result = rewrite_from_window("CHILD NOT ADDED:", steps);
  release_family_links();
  release_name_cache();
  if (result != 0) return 0;
  // The name list is no longer in surname or birth order.
  if (std::strcmp(name_list_order, "N") != 0 && name_list_order[0] != '\0') {
    set_name_list_order("");
    save_configuration();
  }
  return next;
}
