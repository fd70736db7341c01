// EXPORT BIOGRAPHIES: copies one person's biography text into a new plain
// text file and, unless the user keeps a copy, removes it from the tree's
// biography file. Loops, one person at a time, until the form is left.
#pragma once

void export_biographies();

// The answer buffers of the biography forms: the text file's name and the
// person (name and number), as the prompt form fills them in.
struct BiographyForm {
  char file[32];
  char name[31];
  char number[6];
};

// Shows the biography form with `title` on a cleared screen, its three
// answers starting empty. Returns true when the user confirmed it with every
// answer filled in; the file name is then in upper case.
bool ask_biography_form(const char* title, BiographyForm* form);
