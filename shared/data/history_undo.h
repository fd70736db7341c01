// Undoing changes: the tree put back as it was before one of the changes
// in its history, and every later one.
#pragma once

// Undoes the newest `count` changes of the tree `base`: every data file
// they touched is put back as it was before the oldest of them, all files
// written before the first is put in place. The undo is itself one change
// of the history ("UNDO n CHANGES: " and the description of the oldest
// change undone), so it can be undone in turn. Works on
// any tree with a history, open or not, as long as this program may change
// it.
// Returns 0 when done; -1 when it could not be, after telling the user
// ("TREE IN USE", "CANNOT WRITE:", or "CANNOT UNDO:" with the file whose
// kept state no longer fits, when a file was changed outside the suite).
int undo_changes(const char* base, int count);
