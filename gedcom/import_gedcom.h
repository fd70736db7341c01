// GEDCOM import: the dialog that asks for the GEDCOM file and the new
// tree's base name, and the run of the makers that builds the tree.
//
// The new tree's files are written under temporary names in the working
// directory and put into place only when every maker has finished; an import
// that stops (ESC, a full disk, a file that cannot be written) removes what
// it wrote, leaves the current tree current and touches no existing file.
#pragma once

// The import job of knfged ("IMPORT"): dialog, then the import.
void import_gedcom();

// Builds the tree `base` from the GEDCOM file `gedcom_name` and makes it the
// current tree (configuration saved). Returns 0, or -1 after telling the
// user why it stopped.
int run_gedcom_import(const char* gedcom_name, const char* base);

// Cleans a typed name into a base name: blanks, control characters and
// characters above 127 become "_", and the first "." and what follows go.
void clean_base_name(char* name);
