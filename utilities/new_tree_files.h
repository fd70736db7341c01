// The files of a tree that a job creates (a combined tree, a split-off
// branch). Each is written under a temporary name in the working directory;
// only when every one of them is complete are they moved to their names, the
// name list last, since a tree exists once its name list does. A job that
// stops half-way therefore leaves no file of the new tree behind, and the
// next attempt is not refused because the tree seems to exist.
#pragma once

#include <string>
#include <vector>

#include "shared/data/dos_file.h"

// Closes a finished scratch file of a job (one the job itself reads back,
// so it is not synced to disk); -1 after a write error, with the file
// removed and "CANNOT WRITE:" and its name in the alert box.
int close_scratch_file(DosFile* file, const char* name);

class NewTreeFiles {
 public:
  NewTreeFiles() = default;
  NewTreeFiles(const NewTreeFiles&) = delete;
  NewTreeFiles& operator=(const NewTreeFiles&) = delete;
  ~NewTreeFiles() { abandon(); }

  // Creates the temporary file `temporary_name` that is to become `target`,
  // once the disk-space guard has agreed to a copy of each reference file
  // (nullptr entries are skipped). Returns the file open for text writing,
  // or nullptr: the guard refused (its lines are on the console) or the file
  // could not be created ("CANNOT OPEN:" and the target in the alert box).
  DosFile* start(const char* target, const char* temporary_name, const char* reference1,
                 const char* reference2 = nullptr);

  // Moves every started file to its target, in reverse order of starting (so
  // the first one started, the name list, goes last). Returns 0; or -1 when
  // a file had a write error or could not be moved ("CANNOT WRITE:" and the
  // target in the alert box), after removing every temporary file and every
  // target this call created.
  int put_in_place();

  // Closes and removes every temporary file not yet put in place.
  void abandon();

 private:
  struct Entry {
    std::string target;
    std::string temporary;
    DosFile* file;          // open until put in place or abandoned
  };
  std::vector<Entry> entries_;
};
