// The lock of a tree: while one program may change a tree, every other
// program that opens it works read-only.
//
// A program that can change a tree opens it (open_tree) when it starts and
// whenever the current tree changes, and holds its lock until it opens
// another tree or ends. The lock is the file <base>.LCK beside the tree,
// locked with flock and holding the holder's program and process id; the
// system drops the lock of a program that dies, so the next program takes
// it over. A program started by the program that holds the lock (kinfolio
// starting KNFADDR) works under its parent's lock. A program that finds the
// tree locked by another is told once, on the console, and works read-only;
// so does one that cannot lock it at all (a read-only folder, a file system
// without locks).
#pragma once

#include <string>

enum class TreeAccess {
  kClosed,   // no tree open
  kHeld,     // this program holds the lock
  kCovered,  // the program that started this one holds it
  kInUse,    // another program holds it: read only
  kNoLock,   // the lock cannot be taken: read only
};

// The name this program gives itself in locks and in the history
// ("KNFADDR"), at most 8 characters, upper case; program_start sets it.
void set_program_title(const char* title);
const char* program_title_text();

// Opens the tree `base` ([dir]NAME, no extension) and takes its lock,
// releasing the lock of the tree open before. Opening the tree that is
// open already changes nothing. Tells the user (console_notice) when the
// tree is in use by another program or cannot be locked, unless the
// program that started this one was told the same about the same tree.
TreeAccess open_tree(const char* base);
// Opens the tree base_name names when it is not the one open (after the
// configuration was loaded again).
TreeAccess follow_current_tree();
// Releases the lock of the tree open, if this program holds it.
void close_tree();
TreeAccess tree_access();
// True when `base` names the tree that is open (spellings compared as the
// file layer finds them).
bool is_open_tree(const char* base);

// Whether this program may change the tree `base` now: the tree open by
// its access (a covered program whose parent has gone takes the lock
// over); any other tree by taking its lock until release_change_locks.
// 0 when it may; -1 when another program holds it or it cannot be locked,
// with the holder's words in `*why` ("TREE IN USE") when `why` is given.
int lock_tree_for_change(const char* base, const char** why = nullptr);
// Releases the locks lock_tree_for_change took on trees that are not open.
void release_change_locks();

// "<dir>/<NAME>" with the directory as the system resolves it and the name
// in upper case: one key for every spelling of a tree's base name.
std::string tree_key(const char* base);

// Closes the tree and forgets the program title (tests).
void reset_tree_lock();
