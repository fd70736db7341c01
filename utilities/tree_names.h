// Base names typed into the tree dialogs (combine, split).
#pragma once

// Makes a typed base name usable as a file name: every blank, control
// character or character above 127 becomes "_", and the name ends at its
// first "." (an extension typed by the user is dropped).
void clean_tree_name(char* name);

// The name of one data file of the tree `base`: base + extension (".NAM").
// Returns `buffer`.
char* tree_file_name(char* buffer, int size, const char* base, const char* extension);
