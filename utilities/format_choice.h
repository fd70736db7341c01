// The format question of the conversions: a one-character answer, preset to
// "1" and typed in upper case, that picks one of the listed forms.
#pragma once

// Writes `prompt` (highlighted) at the cursor and edits the answer. Returns
// the form chosen, 1 to `highest`; 0 when the user left with another key than
// ENTER or typed something else, after clearing the screen.
int ask_format_type(const char* prompt, int highest);

// Edits `text` (`size` bytes) at the cursor with upper-case input on, and
// puts the caller's setting back; returns the key that ended the edit.
int edit_upper_case_field(char* text, int size);
