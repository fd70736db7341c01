// The names that both GEDCOM dialogs ask for: the tree's base name and the
// GEDCOM file name, their clean-up, and the list of the GEDCOM files that
// already stand beside the current tree.
#pragma once

constexpr int GEDCOM_NAME_SIZE = 32;  // both names: 31 characters

// The GEDCOM file name the dialogs offer; list_gedcom_files sets it to the
// first *.GED file it finds (export phase 1 replaces it with its own).
extern char gedcom_file_name[GEDCOM_NAME_SIZE];

// Blanks, control characters and characters above 127 become "_" in place;
// a base name also loses its first "." and everything after it.
void clean_base_name(char* name);
void clean_gedcom_file_name(char* name);

// Prints "Existing GEDCOM files" (with the path of base_name when it has
// one) and the *.GED files found there, five to a line, at the cursor.
void list_gedcom_files();
