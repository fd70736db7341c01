// The new tree's files, written aside and put in place together by the
// suite's one "write every file, then put them all in place"
// (put_files_in_place): a write error in any of them (a full disk) is found
// while nothing has been moved yet, and a move that fails takes away the
// files this job created.
#include "utilities/new_tree_files.h"

#include "shared/console/windows.h"
#include "shared/data/disk_guard.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/temp_files.h"
#include "shared/data/tree_change.h"

namespace {

void cannot_write(const std::string& target) {
  alert_box("CANNOT WRITE:", target.c_str(), "", "PRESS ENTER TO CONTINUE ", 1);
}

}  // namespace

int close_scratch_file(DosFile* file, const char* name) {
  if (dos_close(file) == 0) return 0;
  dos_remove(name);
  cannot_write(name);
  return -1;
}

DosFile* NewTreeFiles::start(const char* target, const char* temporary_name,
                             const char* reference1, const char* reference2) {
  if ((reference1 != nullptr && check_disk_space(reference1) != 0) ||
      (reference2 != nullptr && check_disk_space(reference2) != 0)) {
    return nullptr;
  }
  // Registered, so that a program ended by a signal removes it.
  DosFile* file = open_temporary_file(temporary_name, "w");
  if (file == nullptr) {
    cannot_write(target);
    return nullptr;
  }
  entries_.push_back({target, temporary_name, file});
  return file;
}

int NewTreeFiles::put_in_place() {
  // The name list, started first, goes last.
  std::vector<PreparedFile> files;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    files.push_back({it->target, it->temporary, it->file});
    it->file = nullptr;
  }
  entries_.clear();
  std::string failed;
  const int placed = put_files_in_place(files, &failed, true);
  if (placed != 0) {
    // A tree in use has been told already.
    if (placed != TREE_CHANGE_REFUSED) cannot_write(failed);
    return -1;
  }
  return 0;
}

void NewTreeFiles::abandon() {
  for (Entry& entry : entries_) {
    if (entry.file != nullptr) {
      dos_close(entry.file);
      entry.file = nullptr;
      dos_remove(entry.temporary.c_str());
    }
  }
  entries_.clear();
}

