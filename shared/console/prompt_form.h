// The prompt form: up to eight questions on a cleared screen, answered in
// order and confirmed with "Is the Information correct? ".
#pragma once

#include <vector>

struct PromptSlot {
  const char* label;          // nullptr or "" marks the slot unused
  char* answer;
  int size;
  const char* second_label;   // nullptr or "" when the slot has one answer
  char* second_answer;
  int second_size;
};

constexpr int PROMPT_SLOT_COUNT = 8;

// Runs the form over `slots` (at most PROMPT_SLOT_COUNT; slots after the
// first eight are ignored), writing the answers into their buffers. Returns
// the key that ended the form: ENTER (0) when the information was confirmed,
// ESC, PgUp or PgDn.
int run_prompt_form(const char* title, const std::vector<PromptSlot>& slots);
