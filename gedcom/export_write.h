// Export phase 2: the GEDCOM file from the tree and the temporary files that
// phase 1 left (sorted in between), then every temporary file removed.
#pragma once

#include <cstddef>
#include <string>

// What a finished export wrote.
struct ExportSummary {
  size_t persons = 0;
  size_t families = 0;
  std::string file;  // the GEDCOM file's path as GEDCOM.TMP names it
};

// Writes the GEDCOM file named in GEDCOM.TMP. Returns 0 when the file was
// written whole and the temporary files removed (with `summary` filled in
// when given); -1 when it ended early, leaving the temporary files:
// GEDCOM.TMP cannot be read, GRP1.TMP or the GEDCOM file cannot be written,
// or NAMFILE.TMP is missing (then the GEDCOM file holds only its header).
int write_gedcom_export(ExportSummary* summary = nullptr);
// The last word of the export: "n PERSONS, m FAMILIES EXPORTED TO <file>",
// and a pause for ENTER.
void show_export_summary(const ExportSummary& summary);

// The temporary files of the export, in the order phase 2 removes them.
extern const char* const export_temp_files[9];
