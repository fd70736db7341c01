// The new tree's files, written aside and put in place together.
//
// Every file is synced and closed before the first one is moved, so a write
// error in any of them (a full disk) is found while nothing has been moved
// yet and every existing file is still as it was. Each move is then one
// rename over the target (a copy beside it across file systems).
#include "utilities/new_tree_files.h"

#include "shared/console/windows.h"
#include "shared/data/disk_guard.h"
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
  entries_.push_back({target, temporary_name, file, dos_exists(target)});
  return file;
}

int NewTreeFiles::put_in_place() {
  for (Entry& entry : entries_) {
    DosFile* file = entry.file;
    entry.file = nullptr;  // closed (and on failure removed) by finish_temporary
    if (finish_temporary(file, entry.temporary.c_str()) != 0) {
      std::string target = entry.target;
      remove_all();
      cannot_write(target);
      return -1;
    }
  }
  std::vector<const Entry*> placed;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    const int replaced = replace_file(it->temporary.c_str(), it->target.c_str());
    if (replaced != 0) {
      // Files this job made new go again; a replaced one cannot come back.
      for (const Entry* done : placed) {
        if (!done->target_existed) dos_remove(done->target.c_str());
      }
      std::string target = it->target;
      remove_all();
      // A tree in use has been told already.
      if (replaced != TREE_CHANGE_REFUSED) cannot_write(target);
      return -1;
    }
    placed.push_back(&*it);
  }
  entries_.clear();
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

void NewTreeFiles::remove_all() {
  for (Entry& entry : entries_) {
    if (entry.file != nullptr) dos_close(entry.file);
    entry.file = nullptr;
    // A temporary file already moved is gone; one not moved goes now.
    if (dos_exists(entry.temporary.c_str())) dos_remove(entry.temporary.c_str());
  }
  entries_.clear();
}
