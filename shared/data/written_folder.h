// Folders that a job writes whole and puts in place (the family web site).
//
// Such a folder carries a marker file of the job's: a folder of that name
// with the marker and nothing but files the job writes is one the job wrote
// and may replace; anything else of that name (a file, a link, a folder of
// the user's, the job's folder with files added) is never touched. A new
// folder is written beside the target under the target's name with
// ".KNFNEW" appended and put in place only when complete: the two are
// exchanged in one step and the old one removed afterwards. Where the file
// system cannot exchange two folders, the old one steps aside under
// ".KNFOLD" for the moment of the swap. A job stopped at any moment leaves
// the old folder or the new one in place, never half of one; what it leaves
// beside the target is tidied away (or put back) before the next write.
//
// Paths here are host paths (see folder_host_path); results are 0 / -1.
#pragma once

#include <string>

struct WrittenFolderKind {
  const char* marker_name;            // the marker file, e.g. "KINFOLIO.WEB"
  const char* marker_text;            // what the marker holds
  bool (*writes)(const char* name);   // true for the file names the job writes
};

enum WrittenFolderState {
  FOLDER_ABSENT,       // nothing of that name
  FOLDER_WRITTEN,      // the job's: its marker and only files the job writes
  FOLDER_NOT_WRITTEN,  // a file, a link, or a folder without the marker
  FOLDER_ADDED_TO,     // the job's marker, but other things besides
};

// The host path of a folder name the user typed: a leading "~" or "~/"
// stands for the home folder, then the file layer's rules (a drive dropped,
// "\" as "/", existing components found without regard to case, new ones
// spelled as typed). "" when the last component is no folder name ("", "."
// or "..").
std::string folder_host_path(const char* typed);

WrittenFolderState written_folder_state(const std::string& path, const WrittenFolderKind& kind);

// Where a new folder for `target` is written, and where the old one steps
// aside when the two cannot be exchanged.
std::string written_folder_new_path(const std::string& target);
std::string written_folder_old_path(const std::string& target);

// Before a write of `target`: puts back an old folder that a stopped swap
// left beside the target, removes a new folder or an old one that a stopped
// job left there (or an empty folder under one of those names). Returns the state of `target` afterwards; when something
// in the way is not the job's (the target, or a folder of the user's under
// one of the two names beside it), returns its state and sets `blocking` to
// its path.
WrittenFolderState prepare_written_folder(const std::string& target, const WrittenFolderKind& kind,
                                          std::string* blocking);

// Creates the folder (its parent must exist) with the job's marker in it.
// 0, or -1 when it cannot (nothing is left behind then).
int make_written_folder(const std::string& path, const WrittenFolderKind& kind);

// Removes a folder the job wrote, file by file; -1 without removing anything
// when it is not one (any state but FOLDER_WRITTEN), or when a removal fails.
int remove_written_folder(const std::string& path, const WrittenFolderKind& kind);

// Puts the complete folder `written` in place of `target` (which is absent
// or the job's): the two are exchanged in one step and the old one removed. 0 when `target` holds the
// new folder; -1 when it still holds the old one (or nothing, when there was
// none), with `written` left where it was for the caller to remove.
int put_written_folder_in_place(const std::string& written, const std::string& target,
                                const WrittenFolderKind& kind);

// Test hook: with false, behaves as on a file system that cannot exchange
// two folders (the old one steps aside instead). True is the default.
void written_folder_exchange_for_test(bool available);
