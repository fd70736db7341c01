// The one safe rewrite of a data file.
//
// The new contents are written by a filter into a temporary file in the
// working directory, created only when the disk-space guard agrees; the
// finished file then replaces the data file with finish_and_replace. The data
// file is never deleted first, and the temporary file never stays behind:
// after any failure the data file holds its old contents, after success the
// new ones.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shared/data/dos_file.h"

struct RewriteOptions {
  bool missing_ok = false;  // a missing target reads as nothing (nullptr to the filter)
  bool quiet = false;       // no message on failure
  bool binary = false;      // target and temporary file opened as bytes ("rb", "wb")
};

// Rewrites data file `target` through the temporary file `temporary_name`:
// opens `target` for reading (nullptr passed to the filter when it does not
// exist and `missing_ok`), checks disk space, creates the temporary file,
// calls filter(in, out), closes, and replaces `target`. The filter returns 0
// to commit, non-zero to abandon (the temporary file is removed, target
// untouched). Returns 0 when target holds the new data; -1 on any failure,
// after showing what went wrong ("CANNOT OPEN:" / "CANNOT WRITE:" and the
// file in the alert box, or the disk-space message) unless `quiet`. New
// contents equal to the old leave the target as it is. A data file of a
// tree is kept in the tree's history before it is replaced; when the tree
// is another program's the user is told "TREE IN USE" (tree_change.h) and
// nothing changes.
int rewrite_data_file(const char* target, const char* temporary_name,
                      const std::function<int(DosFile* in, DosFile* out)>& filter,
                      RewriteOptions options = {});

// Several files replaced together (person deletion, jobs that rewrite .NAM
// and .GEN): every temporary file is written first; only when all are
// complete, and the program may change every tree among the targets, are
// they renamed over their targets, in order. One change of the history
// (the change open, or one of their own). 0, or -1 as above.
struct RewriteStep {
  const char* target;
  const char* temporary_name;
  std::function<int(DosFile* in, DosFile* out)> filter;
  RewriteOptions options;
};
int rewrite_data_files(std::vector<RewriteStep>& steps);

// Write every file, then put them all in place: the one step that makes the
// files of one user action the data files (the rewrites above, the new
// trees of combine and split, the GEDCOM import). Each file has been written
// under its temporary name; one still open is flushed, synced and closed
// here. Only when every one is complete on disk are they renamed over their
// targets, in the order given. Returns 0; or -1, after removing every
// temporary file left and every target this call created that did not
// exist before (a target replaced before the failure keeps its new text),
// with `*failed` (when given) naming the target that failed and "CANNOT
// WRITE:" shown unless `quiet`. Putting a tree's name list or genealogy file
// in place releases the copy of it held in memory. The files put in place
// are one change of the tree's history (tree_change.h): each is kept there
// as it was first; a file whose new text is its old one is left as it is;
// when a changed file belongs to a tree another program holds, "TREE IN
// USE" is shown (even when `quiet`), nothing is put in place, and the
// result is TREE_CHANGE_REFUSED.
struct PreparedFile {
  std::string target;
  std::string temporary_name;
  DosFile* open = nullptr;  // still open for writing, or nullptr once closed
};
int put_files_in_place(std::vector<PreparedFile>& files, std::string* failed = nullptr,
                       bool quiet = false);
