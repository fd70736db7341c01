// The prompt form: up to eight questions on a cleared screen, answered in
// order and confirmed with "Is the Information correct? ".
#pragma once

struct PromptSlot {
  const char* label;          // nullptr or "" marks the slot unused
  char* answer;
  int size;
  const char* second_label;   // nullptr or "" when the slot has one answer
  char* second_answer;
  int second_size;
};

extern PromptSlot prompt_slots[8];

void clear_prompts();
int run_prompt_form(const char* title);
