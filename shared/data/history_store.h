// The history of a tree as it lies on disk: the folder <base>.HIS beside
// the tree, one folder per change.
//
//   SAMPLE10.HIS/HISTORY.DAT       the limits: changes kept (50), and how
//                                  many times the tree's size (10)
//   SAMPLE10.HIS/00000042/CHANGE.TXT
//       2026-12-16 14:03:22        when
//       KNFADDR                    which program
//       DELETE PERSON 7 Anna ...   what the user did
//       GEN|F|51234                the genealogy file as it was: the saved
//                                  file GEN, 51,234 bytes
//       NAM|P|2048|<hex>           the name list as it was: the first 2,048
//                                  bytes of what followed (an append), the
//                                  hex bytes just before that point
//       ADR|A                      the address book did not exist
//   SAMPLE10.HIS/00000042/GEN      (a hard link to the old file, or a copy)
//
// Everything is written in an order that makes a kill harmless: the old
// file is saved, then its line written, then the data file replaced. So a
// line counts only when it is complete, a change only with its three
// header lines and at least one file line, and a saved file only with its
// line. A line whose file did not change after all (the kill came after
// the old file was kept and before the new one took its place: the kept
// file is still the data file) says nothing, and a change of such lines
// never happened. The rest (a change cut short, folders "*.DEL" being
// dropped) is debris: readers skip it, the next writer removes it.
#pragma once

#include <string>
#include <vector>

// The state of one data file before a change.
struct HistoryFile {
  std::string extension;  // "NAM", "GEN", "ADR", "BIO", "REF" or "DAT"
  char kind = 'A';        // 'F' saved, 'A' absent, 'P' first `length` bytes of the state after
  long length = 0;        // F: bytes of the saved file; P: bytes that were there
  std::string anchor;     // P: the bytes just before `length`, as they were
  unsigned long long kept_id[2] = {0, 0};  // F: the saved file's device and inode
};

struct HistoryChange {
  long sequence = 0;
  std::string folder;       // path of the change folder
  std::string time;         // "2026-12-16 14:03:22"
  std::string program;      // "KNFADDR"
  std::string description;  // "DELETE PERSON 7 Anna van der Berg"
  std::vector<HistoryFile> files;  // the line that counts for each file
};

struct HistoryLimits {
  int changes = 50;      // changes kept at most
  int size_factor = 10;  // the saved files at most this many times the tree's size
};

// The data files of a tree that the history keeps, by extension.
extern const char* const HISTORY_EXTENSIONS[6];

// "<base>.HIS", as the file layer finds it.
std::string history_folder(const char* base);
// The changes of the tree's history, oldest first; debris skipped.
std::vector<HistoryChange> read_history(const char* base);
// The limits from HISTORY.DAT; the built-in ones for a missing or damaged file.
HistoryLimits read_history_limits(const char* base);
// Writes HISTORY.DAT with the limits given (0 or -1).
int write_history_limits(const char* base, const HistoryLimits& limits);
// The folder for a new change, created with its header; the history and
// HISTORY.DAT are made first when missing. Empty when it cannot be made.
std::string start_history_change(const char* base, const char* time, const char* program,
                                 const char* description);
// Adds the line of one file to a change folder (0 or -1).
int add_history_line(const std::string& folder, const HistoryFile& file);
// Drops debris, then the oldest changes while there are more than the
// limit or their saved files pass size_factor times the tree's size; the
// newest change always stays.
void prune_history(const char* base);
// Removes every kept file of the history that is the data file `file`
// itself (extension `extension`): left by a kill between keeping a file and
// replacing it, so its line says nothing, and an append to the data file
// must not reach it.
void forget_links_to(const char* base, const char* file, const char* extension);
// Bytes of the tree's data files as they are now.
long long tree_size(const char* base);
// Removes a change folder and everything in it (renamed "*.DEL" first, so
// a kill leaves only debris). 0 or -1.
int drop_history_change(const std::string& folder);
