// The FAMILY RECORDS screen.
//
// A loop over the form editor, shaped like the address book editor: the
// current person's NAME and NUMBER pair chooses the person (a name, "?" and
// words, or a number; a new name is offered as a new person, on an emptied
// form once the person shown has been left), and whenever
// the current person differs from the one loaded, that person's genealogy
// record is loaded (with the marriages other records name and a missing sex
// inferred from the family links, as the suite's lookups see the person) and
// the cursor goes to SEX. The form hands every ENTER, Up, Down, Home and End
// back here (family_edit_table), so this loop moves the cursor, edits SEX in
// upper case, and shows the names beside the number fields after each field.
//
// The keys the form hands back are dispatched in run_family_records: F1
// help, F2 name list, F4 biography, F5 references, F6 family, F8 save, PgUp
// and PgDn, ESC. Changes are saved by F8 only; leaving the person or the
// screen with unsaved changes asks "Save changes?" first.
#include "menu/family_records.h"
#include "menu/family_reports.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "shared/names/name_list_window.h"
#include "shared/names/person_form.h"
#include "menu/block_text_editor.h"
#include "menu/family_record_form.h"
#include "menu/family_record_save.h"
#include "menu/family_window.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/data/tree_change.h"

namespace {

constexpr int kLastField = FAMILY_FIELD_COUNT - 1;

struct FamilyScreen {
  GenealogyRecord shown{};   // as edited
  GenealogyRecord loaded{};  // as loaded, for the changed test and the save
  char loaded_name[NAME_SIZE] = "";
  char loaded_number[NUMBER_SIZE] = "";
  int cursor = FAMILY_NAME;
  char* buffers[FAMILY_FIELD_COUNT];
};

void copy_text(char* to, const char* from, size_t size) { std::snprintf(to, size, "%s", from); }

bool person_changed(const FamilyScreen& s) {
  return std::strcmp(current_person_name, s.loaded_name) != 0 ||
         std::strcmp(current_person_number, s.loaded_number) != 0;
}

bool form_changed(const FamilyScreen& s) {
  return s.loaded_number[0] != '\0' && family_records_differ(s.shown, s.loaded);
}

void upper_case_sex(GenealogyRecord* r) {
  for (char* c = r->sex; *c != '\0'; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
}

// Loads the current person's record; keeps the cursor when `keep_cursor`.
void load_current_person(FamilyScreen* s, bool keep_cursor) {
  complete_current_person();
  GenealogyRecord record{};
  if (current_person_number[0] != '\0') {
    find_person_record(current_person_number);
    complete_spouses(current_person_number);
    record = current_genealogy;
    std::snprintf(record.number, sizeof record.number, "%s", current_person_number);
    if (record.birth_date[0] == '\0') {
      // A person without a birth date in the genealogy file shows the name list's.
      char name[NAME_SIZE] = "";
      char number[NUMBER_SIZE];
      copy_text(number, current_person_number, sizeof number);
      lookup_person(name, number);
      copy_text(record.birth_date, found_birth_date, sizeof record.birth_date);
    }
  }
  s->shown = record;
  s->loaded = record;
  copy_text(s->loaded_name, current_person_name, sizeof s->loaded_name);
  copy_text(s->loaded_number, current_person_number, sizeof s->loaded_number);
  if (!keep_cursor) s->cursor = s->loaded_number[0] != '\0' ? FAMILY_SEX : FAMILY_NAME;
}

int alert(const std::string& line1, const std::string& line2, const std::string& line3) {
  return alert_box(line1.c_str(), line2.c_str(), line3.c_str(), "PRESS ENTER TO CONTINUE ", 1);
}

// After a save: names each marriage the record no longer holds, and where
// to get it back.
void tell_removed_marriages(const FamilyScreen& s) {
  for (const Marriage& was : s.loaded.marriages) {
    if (person_number_value(was.spouse) == 0) continue;
    bool kept = false;
    for (const Marriage& now : s.shown.marriages) kept = kept || std::strcmp(now.spouse, was.spouse) == 0;
    if (kept) continue;
    char spouses[48];
    std::snprintf(spouses, sizeof spouses, "%s AND %s", s.loaded_number, was.spouse);
    notice_removed("MARRIAGE REMOVED:", spouses, "");
  }
}

// F8: 0 when the record is saved (or nothing changed), -1 when not.
int save_record(FamilyScreen* s) {
  upper_case_sex(&s->shown);
  // A marriage slot without a spouse holds no place or date.
  for (Marriage& m : s->shown.marriages) {
    if (std::strspn(m.spouse, "0") == std::strlen(m.spouse)) m = Marriage{};
  }
  if (!form_changed(*s)) return 0;
  FamilyRefusal refusal = family_record_refusal(s->loaded_number, s->shown);
  if (refusal.refused()) {
    alert(refusal.what, refusal.number, refusal.why);
    return -1;
  }
  for (const std::string& question : family_record_questions(s->shown)) {
    if (family_ask(question.c_str(), "N") != 'Y') return -1;
  }
  std::string full_spouse;
  TreeChange change(std::string("FAMILY RECORDS: SAVE ") + s->loaded_number);
  if (write_family_record(s->loaded_number, s->loaded, s->shown, &full_spouse) != 0) {
    if (!full_spouse.empty()) alert("SPOUSE", "(#" + full_spouse + ")", "HAS NO FREE MARRIAGE SLOT");
    return -1;
  }
  tell_removed_marriages(*s);
  // What the file now holds: the record as written (numbers of no person
  // emptied, as the writer does); the family-links store is made again only
  // when a lookup needs it.
  for (char* n : {s->shown.father, s->shown.mother, s->shown.marriages[0].spouse, s->shown.marriages[1].spouse,
                  s->shown.marriages[2].spouse, s->shown.marriages[3].spouse}) {
    if (person_number_value(n) == 0) n[0] = '\0';
  }
  s->loaded = s->shown;
  return 0;
}

// Before the loaded person is left: true when the screen may go on (saved,
// or the user does not want the changes), false to stay.
bool settle_changes(FamilyScreen* s) {
  if (!form_changed(*s)) return true;
  int answer = family_ask("Save changes?", "Y");
  if (answer == KEY_CODE_ESC) return false;
  if (answer != 'Y') return true;
  return save_record(s) == 0;
}

// PgUp and PgDn: the nearest person number in the name list that way. The
// name list is read once for its numbers, so a tree without a readable name
// list answers at once.
void step_person(int step) {
  const long number = std::max(0L, std::min(person_number_value(current_person_number), HIGHEST_PERSON_NUMBER + 1));
  std::vector<unsigned> listed = name_list_numbers();
  std::sort(listed.begin(), listed.end());
  listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
  if (step < 0) std::reverse(listed.begin(), listed.end());
  for (unsigned n : listed) {
    if (step > 0 ? n <= number : n >= number) continue;
    char name[NAME_SIZE] = "";
    char text[NUMBER_SIZE];
    std::snprintf(text, sizeof text, "%u", n);
    lookup_person(name, text);
    if (text[0] != '\0') {
      set_current_person(name, text);
      return;
    }
  }
  sound_bell();
}

// F2: the person picked fills the number field the cursor stood on, or
// becomes the current person.
void choose_from_name_list(FamilyScreen* s) {
  char* field = s->buffers[s->cursor];
  bool person_field = family_is_person_field(s->cursor);
  unsigned picked = name_list_window(person_field && field[0] != '\0' ? field : current_person_number);
  family_show_key_bar();
  if (picked == 0 || picked > HIGHEST_PERSON_NUMBER) return;
  if (person_field) {
    std::snprintf(field, NUMBER_SIZE, "%u", picked);
  } else {
    set_current_person_number(picked);
    complete_current_person();
  }
}

void edit_text(const FamilyScreen& s, const char* title, const char* file, const char* temporary) {
  if (s.loaded_number[0] == '\0') {
    sound_bell();
    return;
  }
  run_block_text_editor(title, file, temporary, s.loaded_number, s.loaded_name);
}

void choose_from_family(FamilyScreen* s) {
  if (s->loaded_number[0] == '\0') {
    sound_bell();
    return;
  }
  unsigned chosen = run_family_window(s->loaded_number, s->shown);
  if (chosen != 0) set_current_person_number(chosen);
}

// Just before a typed name is offered as a new person: the person shown is
// left (its changes settled first, as for any other person), so the offer
// stands on an empty form and nothing of that person can pass to the new
// one. False, with that person back in NAME and NUMBER, when the user stays
// with it.
bool leave_for_new_person(FamilyScreen* s) {
  if (!settle_changes(s)) {
    set_current_person(s->loaded_name, s->loaded_number);
    family_show_fields(s->buffers);
    return false;
  }
  s->shown = GenealogyRecord{};
  s->loaded = GenealogyRecord{};
  s->loaded_name[0] = '\0';
  s->loaded_number[0] = '\0';
  family_show_fields(s->buffers);
  return true;
}

// Edits from the cursor; returns the key, with s->cursor the field it ended in.
int edit_at_cursor(FamilyScreen* s) {
  if (s->cursor != FAMILY_SEX) {
    int key = edit_form(family_edit_table(), s->buffers, s->cursor, 1, [s] { return leave_for_new_person(s); });
    s->cursor = form_cursor_index();
    upper_case_sex(&s->shown);
    return key;
  }
  const FormField& f = family_layout[FAMILY_SEX];
  const bool upper = set_upper_case_input(true);
  int key = edit_form_field(f.column, f.row, f.size, s->shown.sex);
  set_upper_case_input(upper);
  if (key == KEY_CODE_LEFT) {
    s->cursor = FAMILY_SEX - 1;
    return -1;
  }
  if (key == KEY_CODE_RIGHT || (key > 0 && key < 32 && key != KEY_CODE_ESC)) return KEY_CODE_ENTER_DONE;
  return key;
}

// Moves the cursor for a key the form handed back; false when the key is
// no move.
bool move_cursor(FamilyScreen* s, int key) {
  const FormField& f = family_layout[s->cursor];
  switch (key) {
    case -1:
      return true;
    case KEY_CODE_ENTER_DONE:
      s->cursor = s->cursor == kLastField ? FAMILY_NAME : s->cursor + 1;
      return true;
    case KEY_CODE_UP:
      s->cursor -= f.up_step;
      return true;
    case KEY_CODE_DOWN:
      s->cursor += f.down_step;
      return true;
    case KEY_CODE_HOME:
      s->cursor = FAMILY_NAME;
      return true;
    case KEY_CODE_END:
      s->cursor = kLastField;
      return true;
    default:
      return false;
  }
}

}  // namespace

void run_family_records() {
  char entry_name[NAME_SIZE];
  char entry_number[NUMBER_SIZE];
  copy_text(entry_name, current_person_name, sizeof entry_name);
  copy_text(entry_number, current_person_number, sizeof entry_number);
  static unsigned char saved_screen[SCREEN_ROWS * SCREEN_COLUMNS * 2];
  save_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, saved_screen);
  int saved_column = where_x();
  int saved_row = where_y();
  unsigned char saved_attribute = text_attribute;

  static FamilyScreen screen;
  screen = FamilyScreen{};
  FamilyScreen* s = &screen;
  family_point_buffers(&s->shown, s->buffers);
  family_draw_window();

  for (;;) {
    if (person_changed(*s)) {
      // The person is left: settle the loaded one's changes first, and stay
      // with it when they are neither saved nor given up.
      char name[NAME_SIZE];
      char number[NUMBER_SIZE];
      copy_text(name, current_person_name, sizeof name);
      copy_text(number, current_person_number, sizeof number);
      set_current_person(s->loaded_name, s->loaded_number);
      if (settle_changes(s)) {
        set_current_person(name, number);
        load_current_person(s, false);
      }
    }
    family_show_fields(s->buffers);
    int key = edit_at_cursor(s);
    if (key != KEY_CODE_ESC && person_changed(*s)) continue;
    if (move_cursor(s, key)) continue;
    switch (key) {
      case KEY_CODE_ESC:
        // A name half typed when ESC was pressed is no person to go to.
        set_current_person(s->loaded_name, s->loaded_number);
        if (!settle_changes(s)) break;
        set_current_person(entry_name, entry_number);
        release_family_links();  // the menu may change the tree next
        restore_image(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, saved_screen);
        set_text_attribute(saved_attribute);
        goto_xy(saved_column, saved_row);
        return;
      case KEY_CODE_F1:
        show_help("FAMILY.HLP");
        break;
      case KEY_CODE_F2:
        choose_from_name_list(s);
        break;
      case KEY_CODE_F4:
        edit_text(*s, "BIOGRAPHY", biography_file, "BIOGRAPH.TMP");
        break;
      case KEY_CODE_F5:
        edit_text(*s, "REFERENCES", reference_file, "REFERENC.TMP");
        break;
      case KEY_CODE_F6:
        choose_from_family(s);
        break;
      case KEY_CODE_F8:
        save_record(s);
        break;
      case KEY_CODE_F9:
        // The reports print what the files hold, so unsaved edits are not in them.
        if (s->loaded_number[0] != '\0') {
          print_family_reports(s->loaded_number);
          family_draw_window();
        }
        break;
      case KEY_CODE_PGUP:
      case KEY_CODE_PGDN:
        step_person(key == KEY_CODE_PGUP ? -1 : +1);
        break;
      default:
        break;  // F3, F7, F10: edit again
    }
  }
}
