// Changes to a tree: one user action, recorded in the tree's history so it
// can be undone, and allowed only to the program that holds the tree.
//
// A job that changes a tree says what the user did:
//
//   TreeChange change("CONVERT DATES");
//   ... every rewrite of a data file ...
//
// Every data file the job replaces (through the safe rewrite or
// replace_file), appends to or removes is kept in the history as it was
// before, grouped under that description. A change opened inside another
// is part of it. A replacement outside any change is a change of its own,
// named after the file ("SAVE SAMPLE10.NAM").
//
// Data files of a tree are <base>.NAM, .GEN, .ADR, .BIO, .REF and .DAT,
// KINFO.DAT aside. Before any of them changes, the tree must be this
// program's (tree_lock.h): otherwise the change is refused, the user is told
// "TREE IN USE" once per change, and nothing is changed.
#pragma once

#include <string>

// What the hooks return when the tree may not be changed (the user has been
// told); other failures give -1.
constexpr int TREE_CHANGE_REFUSED = -2;

void begin_change(const char* description);
void end_change();

class TreeChange {
 public:
  explicit TreeChange(const char* description) { begin_change(description); }
  explicit TreeChange(const std::string& description) { begin_change(description.c_str()); }
  ~TreeChange() { end_change(); }
  TreeChange(const TreeChange&) = delete;
  TreeChange& operator=(const TreeChange&) = delete;
};

// True when `file` is a data file of a tree; its base name and extension
// (upper case) in `*base` and `*extension` when given.
bool is_tree_data_file(const char* file, std::string* base = nullptr, std::string* extension = nullptr);

// Whether `file` may be changed now: 0 (also for a file of no tree), or
// TREE_CHANGE_REFUSED after telling the user once per change.
int check_tree_change(const char* file);

// Called before a data file is replaced, appended to or removed: keeps the
// file as it is in the change's history folder. 0 to go on;
// TREE_CHANGE_REFUSED; -1 (with a "CANNOT WRITE:" alert naming the history)
// when the history cannot keep it, and then the file must stay as it is.
int history_before_replace(const char* file);
int history_before_append(const char* file);
int history_before_remove(const char* file);
// Called after each of those writes, whatever became of it: ends the
// change a write outside any change opened.
void history_after_write();

// Forgets an open change without ending it (tests).
void reset_tree_change();
