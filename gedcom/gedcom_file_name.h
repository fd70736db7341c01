// GEDCOM file names as the export and import dialogs take them.
//
// A GEDCOM file usually lives elsewhere than the trees (a download, a file
// written by other software), so its name is a path of up to 255 characters,
// typed in the case it has on disk. The screen holds it in code page 437; on
// disk it is the system's name in UTF-8. A leading "~" stands for the home
// folder. A name without a folder is a file of the current directory and is
// found without regard to case, as every file of the suite is; a name with a
// folder is taken as spelled.
#pragma once

#include <string>

constexpr int GEDCOM_NAME_SIZE = 256;  // 255 characters and the terminator

// The host path of a typed name: "~" expanded, letters in UTF-8, trailing
// blanks dropped. "" for an empty or blank name.
std::string gedcom_host_name(const char* typed);
// A host name as the screen shows it: UTF-8 letters as their code page 437
// bytes, "?" for a letter the code page lacks.
std::string gedcom_shown_name(const std::string& host);
// True when the name names a folder too ("/", "\" or a drive in it).
bool gedcom_name_has_folder(const std::string& name);
// The file the name stands for exists (as spelled when it has a folder).
bool gedcom_file_exists(const std::string& host);
// The export's suggestion for a tree with base name `base`: "<base>.GED",
// or, when a file of that name exists already, the first of
// "<base>-1.GED", "<base>-2.GED", ... that does not.
std::string suggested_gedcom_name(const char* base);
