// The jobs that kinfolio runs itself when a program ends with their
// follow-up code.
#pragma once

// Runs the job of follow-up code `code` (111 UPDATE BIRTH DATES, 112
// REDUNDANT ENTRIES) on the current tree. Returns 0, or -1 when the code
// names none of them.
int run_own_job(int code);

// For the jobs: asks `question` in the prompt box, a one-character answer
// preset to `preset` and typed in upper case; true when the answer is "Y".
bool ask_yes_in_prompt_box(const char* question, char preset);
// The last word of a job: an alert box with one or two lines and "PRESS
// ENTER TO CONTINUE", waiting for a key.
void own_job_finished(const char* line1, const char* line2 = "");
