// The disk-space guard and the safe replacement of a data file.
#pragma once

#include "shared/data/dos_file.h"

// 0 when a temporary copy of `reference_file` fits on the disk of the working
// directory (free space above 2 x (size + block size)), -1 (with console
// messages, unless `quiet`) when not.
int check_disk_space(const char* reference_file, bool quiet = false);
// The temporary file opened for text writing, or nullptr when the guard
// refuses or it cannot be created.
DosFile* open_temp_for_writing(const char* temporary_name, const char* reference_file);
// Closes a finished temporary file and makes it the data file `target`,
// never deleting the target first: flush, sync, one atomic rename (a copy
// beside the target and a rename across file systems). A temporary file with
// a write error never replaces the target. Returns 0 when the target holds
// the new data; -1 (or TREE_CHANGE_REFUSED as replace_file), with the
// temporary file removed and the target as it was, when any step failed.
int finish_and_replace(DosFile* temporary, const char* source, const char* target);
// The first half of finish_and_replace: flushes, syncs and closes the
// temporary file `source`. 0 when it is complete on disk; -1 (the file
// removed) when any write, the sync or the close failed.
int finish_temporary(DosFile* temporary, const char* source);
// Replaces `target` by the closed file `source` as above; 0 or -1. A data
// file of a tree is kept in the tree's history first (tree_change.h): when
// the tree is another program's, or the history cannot keep the file, the
// user is told and TREE_CHANGE_REFUSED (-2) returned, `source` left for the
// caller to remove.
int replace_file(const char* source, const char* target);

// Test hooks: make the guard see `free_bytes` free (negative: the free space
// cannot be read) and clusters of `cluster_bytes`, until cleared. Outside
// tests, KINFOLIO_FREE_DISK=BYTES overrides the free space the same way.
void set_disk_space_for_test(long long free_bytes, long long cluster_bytes);
void clear_disk_space_for_test();
