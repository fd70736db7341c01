// Export phase 1: the dialog that names the tree and the GEDCOM file, and
// the temporary files that phase 2 works from.
#pragma once

// Runs the dialog and writes NAMFILE.TMP, ADR.TMP, BIO.TMP, REF.TMP,
// GENCK.TMP, GEDCOM.TMP, NUMBERS.TMP and GRP.TMP; saves the configuration
// with the chosen tree. Returns 0 when the files are ready (the program then
// asks for the sort and phase 2), -1 when the user cancelled or a name was
// empty.
int prepare_gedcom_export();

// The temporary files alone, for the current tree (base_name) and the
// GEDCOM file `gedcom_name`: the number lists, GEDCOM.TMP, then the family
// lines. Returns -1, with only the lists written, when GEDCOM.TMP cannot be
// opened (the user has seen why); 0 otherwise. A file without room on the
// disk is left out with the disk-space message. (export_temp_files.cc)
int write_export_temp_files(const char* gedcom_name);
