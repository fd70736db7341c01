// The list of existing GEDCOM files shown by the export and import dialogs.
#pragma once

// Prints "Existing GEDCOM files[ in path '...']..." and the *.GED files in
// the directory of base_name, five to a row; copies the first one's name
// (without its path) into `first_file` (`size` bytes) when there is one.
void list_gedcom_files(char* first_file, int size);
