// Export phase 2: the GEDCOM file from the tree and the temporary files that
// phase 1 left (sorted in between), then every temporary file removed.
#pragma once

// Writes the GEDCOM file named in GEDCOM.TMP. Ends early, leaving the
// temporary files, when GEDCOM.TMP cannot be read, GRP1.TMP or the GEDCOM
// file cannot be written, or NAMFILE.TMP is missing (then the GEDCOM file
// holds only its header).
void write_gedcom_export();

// The temporary files of the export, in the order phase 2 removes them.
extern const char* const export_temp_files[9];
