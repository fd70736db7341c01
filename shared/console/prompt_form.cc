// The question form. The whole form is drawn again on every pass from the
// top of the screen; whether a pass edits the answers or only shows them is
// the edit mode. Moving back to an earlier answer is a jump: the pass that
// follows shows every slot before the jump target unchanged and starts
// editing at the target. A slot of a 30-character name and a 5-character
// number is a person question: after each edit of the name the person is
// looked up, and the cursor comes back to the name when the lookup filled
// it in, so that the user sees whom the answer names before going on.
#include "shared/console/prompt_form.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/data/name_lookup.h"
#include "shared/data/records.h"

namespace {

constexpr int SLOT_COUNT = PROMPT_SLOT_COUNT;
// The slots of the form under way, copied from the caller's for the run.
PromptSlot prompt_slots[SLOT_COUNT];
constexpr int PAST_LAST_SLOT = 100;  // jump target: the question itself
constexpr int PERSON_NAME_SIZE = 31;
constexpr int PERSON_NUMBER_SIZE = 6;

// Form state, reset when a form starts.
bool edit_mode = false;       // on: answers are edited; off: only shown
int slot_number = 0;          // used slots processed in this pass
int jump_target = 0;          // 0: none; a slot number; PAST_LAST_SLOT
bool jump_to_second = false;  // the jump lands on the second answer

bool is_used(const PromptSlot& slot) { return slot.label != nullptr && slot.label[0] != '\0'; }

bool has_second(const PromptSlot& slot) {
  return slot.second_label != nullptr && slot.second_label[0] != '\0';
}

bool is_person_question(const PromptSlot& slot) {
  return has_second(slot) && slot.size == PERSON_NAME_SIZE &&
         slot.second_size == PERSON_NUMBER_SIZE;
}

void set_jump(int target, bool second) {
  jump_target = target;
  jump_to_second = second;
}

// After a lookup that filled the name in: edit this slot's name again.
void return_to_name(int n) {
  if (n == 1) {
    set_jump(0, false);  // the next pass starts at slot 1 anyway
  } else {
    set_jump(n, false);
  }
  edit_mode = false;
}

void resolve_person(PromptSlot& slot, int n) {
  char* name = slot.answer;
  char* number = slot.second_answer;
  char typed[PERSON_NAME_SIZE];
  snprintf(typed, sizeof typed, "%s", name);
  find_by_words(name);
  if (isdigit(static_cast<unsigned char>(name[0]))) {
    snprintf(number, static_cast<size_t>(slot.second_size), "%s", name);
    name[0] = '\0';
    lookup_person(name, number);
    return_to_name(n);
    return;
  }
  if (name[0] == '\0' || number[0] != '\0') return;
  lookup_person(name, number);
  if (name[0] != '\0' && number[0] != '\0') {
    return_to_name(n);
  } else {
    snprintf(name, static_cast<size_t>(slot.size), "%s", typed);
  }
}

// PgUp or PgDn in the name of a person question steps to the person before
// or after the one shown. Returns false when no number is shown.
bool step_person(PromptSlot& slot, int key) {
  const long read = person_number_value(slot.second_answer);
  if (read <= 0) return false;
  const unsigned long shown = static_cast<unsigned long>(read);
  unsigned long next = key == KEY_CODE_PGUP ? shown - 1 : shown + 1;
  if (next < 1) next = 1;
  snprintf(slot.answer, static_cast<size_t>(slot.size), "%lu", next);
  slot.second_answer[0] = '\0';
  return true;
}

bool is_finishing_key(int key) {
  return key == KEY_CODE_ESC || key == KEY_CODE_HOME || key == KEY_CODE_END ||
         key == KEY_CODE_PGUP || key == KEY_CODE_PGDN;
}

// Ends a slot early. End goes on to the question below the remaining slots,
// so the slot still gives up its two rows: otherwise the question would be
// written over the last slot.
int finish_slot_with(int key) {
  if (key == KEY_CODE_END) show_text("\n\n");
  return key;
}

// Shows or edits one slot; returns 0, or the key that finishes the slot
// early (ESC, Home, End, PgUp, PgDn).
int process_slot(int index) {
  PromptSlot& slot = prompt_slots[index];
  if (!is_used(slot)) {
    if (jump_target == slot_number + 1) {
      edit_mode = true;
      set_jump(0, false);
    }
    return 0;
  }
  const int n = ++slot_number;
  if (n == jump_target && (!has_second(slot) || !jump_to_second)) {
    edit_mode = true;
    set_jump(0, false);
  }
  if (jump_target != 0 && n != jump_target) {
    show_text("\n\n");
    return 0;
  }

  bool show_second_only = false;  // Down in the first answer
  for (;;) {
    // First answer.
    show_text(slot.label);
    show_text(" ");
    if (!edit_mode || (n == jump_target && jump_to_second)) {
      show_field(slot.answer, slot.size);
    } else {
      int key = edit_field(slot.answer, slot.size);
      if (n == 1 && (key == KEY_CODE_LEFT || key == KEY_CODE_UP || key == KEY_CODE_HOME)) {
        console_putc('\r');  // nothing before the first answer
        continue;
      }
      if (key == KEY_CODE_ESC) return key;
      if (is_person_question(slot)) {
        if ((key == KEY_CODE_PGUP || key == KEY_CODE_PGDN) && step_person(slot, key)) {
          key = KEY_CODE_ENTER_DONE;
        }
        resolve_person(slot, n);
      }
      if (key == KEY_CODE_LEFT || key == KEY_CODE_UP) {
        set_jump(n > 1 ? n - 1 : 1, key == KEY_CODE_LEFT);
        edit_mode = false;
      } else if (key == KEY_CODE_DOWN) {
        show_second_only = true;
      } else if (is_finishing_key(key)) {
        return finish_slot_with(key);
      }
    }

    // Second answer.
    if (!has_second(slot)) break;
    if (n == jump_target && jump_to_second) {
      edit_mode = true;
      set_jump(0, false);
    }
    show_text("  ");
    show_text(slot.second_label);
    show_text(" ");
    if (!edit_mode || show_second_only) {
      show_field(slot.second_answer, slot.second_size);
      break;
    }
    const int key = edit_field(slot.second_answer, slot.second_size);
    if (key == KEY_CODE_LEFT) {
      console_putc('\r');  // back to the first answer of this slot
      continue;
    }
    if (key == KEY_CODE_UP) {
      set_jump(n > 1 ? n - 1 : 1, true);
      edit_mode = false;
    } else if (key == KEY_CODE_DOWN) {
      set_jump(n + 1, true);
      edit_mode = false;
    } else if (is_finishing_key(key)) {
      return finish_slot_with(key);
    }
    break;
  }
  show_text("\n\n");
  return 0;
}

int last_used_slot() {
  int count = 0;
  for (const PromptSlot& slot : prompt_slots) {
    if (is_used(slot)) ++count;
  }
  return count;
}

// Asks "Is the Information correct? " with the answer upper-cased. Returns
// the key that ended the answer; arrows that have no meaning here ask again.
int ask_question(char* answer) {
  int key;
  for (;;) {
    show_text("Is the Information correct? ");
    const bool caller_upper = set_upper_case_input(true);
    key = edit_field(answer, 2);
    set_upper_case_input(caller_upper);
    if (key != KEY_CODE_END && key != KEY_CODE_RIGHT && key != KEY_CODE_DOWN) break;
    console_putc('\r');
  }
  return key;
}

}  // namespace

int run_prompt_form(const char* title, const std::vector<PromptSlot>& slots) {
  for (int i = 0; i < SLOT_COUNT; ++i) {
    prompt_slots[i] = i < static_cast<int>(slots.size()) ? slots[i] : PromptSlot{"", nullptr, 0, "", nullptr, 0};
  }
  edit_mode = false;
  set_jump(0, false);
  bool first_pass = true;
  for (;;) {
    slot_number = 0;
    goto_xy(1, 1);
    if (title != nullptr && title[0] != '\0') {
      show_text("\n");
      show_text(title);
      show_text("\n\n");
    }
    bool new_pass = false;
    for (int index = 0; index < SLOT_COUNT && !new_pass; ++index) {
      const int key = process_slot(index);
      if (key == KEY_CODE_ESC || key == KEY_CODE_PGUP || key == KEY_CODE_PGDN) return key;
      if (key == KEY_CODE_HOME) new_pass = true;
      if (key == KEY_CODE_END && index < SLOT_COUNT - 1) {
        set_jump(PAST_LAST_SLOT, false);
        edit_mode = false;
      }
    }
    if (new_pass) {
      first_pass = false;
      continue;
    }
    if (jump_target > SLOT_COUNT) edit_mode = true;
    if (first_pass && is_used(prompt_slots[0]) && prompt_slots[0].answer[0] != '\0') {
      edit_mode = true;
    }
    first_pass = false;

    char answer[2] = "Y";
    if (edit_mode) {
      set_jump(0, false);
      const int key = ask_question(answer);
      if (key == KEY_CODE_ESC || key == KEY_CODE_PGUP || key == KEY_CODE_PGDN) return key;
      if (key == KEY_CODE_HOME) continue;
      if (key == KEY_CODE_LEFT || key == KEY_CODE_UP) {
        set_jump(last_used_slot(), key == KEY_CODE_LEFT);
        edit_mode = false;
        continue;
      }
      if (strcmp(answer, "Y") == 0) return key;
    } else {
      show_text("Is the Information correct? ");
      show_field(answer, 2);
    }
    if (jump_target == 0) edit_mode = true;
  }
}
