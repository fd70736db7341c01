// Folders written whole and put in place (written_folder.h).
//
// The state of a folder is read from its entries without following links:
// a link, even one to the job's own folder, is the user's and is never
// replaced or entered. The swap uses the kernel's exchange of two names
// (renameat2 with RENAME_EXCHANGE), so at every moment the target names
// either the old folder or the new one; a new folder with no old one is
// renamed in with RENAME_NOREPLACE, so a folder that appeared meanwhile is
// never replaced. Creating a folder, writing its marker and each rename
// count as I/O operations of the file layer's test countdown, so tests can
// make each of them fail in turn.
//
// The folder's files are not forced to disk before the swap: what such a
// folder holds is made from other files and can be written again, and a
// program stopped at any moment (killed, or ended by a signal) leaves the
// system's page cache whole, so the swap still never shows half a folder.
// Waiting for every page of a large site to reach the disk would take most
// of the job's time.
#include "shared/data/written_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shared/data/dos_file.h"

namespace {

// False on a file system (or in a test) that cannot exchange two folders.
bool exchange_available = true;

std::string home_folder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  const struct passwd* user = ::getpwuid(::getuid());
  return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

// An entry of a folder: its name and whether it is a plain file (not a
// link, not a folder).
struct Entry {
  std::string name;
  bool plain_file;
};

// The entries of a folder (without "." and ".."); false when it cannot be
// read. The kind of each comes with the listing where the file system gives
// it, which spares a look at each of thousands of files.
bool folder_entries(const std::string& path, std::vector<Entry>* entries) {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return false;
  while (const struct dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    bool plain = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat st;
      plain = ::lstat((path + "/" + entry->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
    entries->push_back({entry->d_name, plain});
  }
  ::closedir(dir);
  return true;
}

bool marker_holds(const std::string& path, const WrittenFolderKind& kind) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  DosFile* file = dos_open_host(path.c_str(), "rb");
  if (file == nullptr) return false;
  const size_t length = std::strlen(kind.marker_text);
  std::string text(length + 1, '\0');
  const size_t got = dos_read(file, text.data(), text.size());
  dos_close(file);
  return got == length && text.compare(0, length, kind.marker_text) == 0;
}

int counted_rename(const std::string& from, const std::string& to, unsigned flags) {
  if (dos_countdown_fails()) {
    errno = EIO;
    return -1;
  }
  if (flags != 0) return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
  return ::rename(from.c_str(), to.c_str());
}

bool exists_unfollowed(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string folder_host_path(const char* typed) {
  std::string text = typed != nullptr ? typed : "";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text == "~" || text.rfind("~/", 0) == 0 || text.rfind("~\\", 0) == 0) {
    text = home_folder() + text.substr(1);
  }
  std::string path = dos_host_path(text.c_str());
  const size_t slash = path.find_last_of('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  if (last.empty() || last == "." || last == "..") return "";
  return path;
}

WrittenFolderState written_folder_state(const std::string& path, const WrittenFolderKind& kind) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? FOLDER_ABSENT : FOLDER_NOT_WRITTEN;
  if (!S_ISDIR(st.st_mode)) return FOLDER_NOT_WRITTEN;
  std::vector<Entry> entries;
  if (!folder_entries(path, &entries)) return FOLDER_NOT_WRITTEN;
  if (!marker_holds(path + "/" + kind.marker_name, kind)) return FOLDER_NOT_WRITTEN;
  for (const Entry& entry : entries) {
    if (entry.name == kind.marker_name) continue;
    if (!entry.plain_file || !kind.writes(entry.name.c_str())) return FOLDER_ADDED_TO;
  }
  return FOLDER_WRITTEN;
}

std::string written_folder_new_path(const std::string& target) { return target + ".KNFNEW"; }
std::string written_folder_old_path(const std::string& target) { return target + ".KNFOLD"; }

WrittenFolderState prepare_written_folder(const std::string& target, const WrittenFolderKind& kind,
                                          std::string* blocking) {
  const std::string old_path = written_folder_old_path(target);
  const std::string new_path = written_folder_new_path(target);
  for (const std::string& beside : {old_path, new_path}) {
    const WrittenFolderState state = written_folder_state(beside, kind);
    if (state == FOLDER_ABSENT) continue;
    // A removal stopped after the marker, the last file, leaves an empty
    // folder; removing an empty folder loses nothing.
    if (state == FOLDER_NOT_WRITTEN && ::rmdir(beside.c_str()) == 0) continue;
    if (state != FOLDER_WRITTEN) {
      *blocking = beside;
      return state;
    }
    // A swap stopped between its two renames: the old folder goes back.
    if (beside == old_path && !exists_unfollowed(target) &&
        counted_rename(old_path, target, 0) == 0) {
      continue;
    }
    if (remove_written_folder(beside, kind) != 0) {
      *blocking = beside;
      return FOLDER_NOT_WRITTEN;
    }
  }
  const WrittenFolderState state = written_folder_state(target, kind);
  if (state == FOLDER_NOT_WRITTEN || state == FOLDER_ADDED_TO) *blocking = target;
  return state;
}

int make_written_folder(const std::string& path, const WrittenFolderKind& kind) {
  if (dos_countdown_fails()) return -1;
  if (::mkdir(path.c_str(), 0777) != 0) return -1;
  const std::string marker = path + "/" + kind.marker_name;
  DosFile* file = dos_open_host(marker.c_str(), "wb");
  bool written = file != nullptr;
  if (file != nullptr) {
    dos_puts(kind.marker_text, file);
    written = dos_close(file) == 0;
  }
  if (!written) {
    ::unlink(marker.c_str());
    ::rmdir(path.c_str());
    return -1;
  }
  return 0;
}

int remove_written_folder(const std::string& path, const WrittenFolderKind& kind) {
  if (written_folder_state(path, kind) != FOLDER_WRITTEN) return -1;
  std::vector<Entry> entries;
  if (!folder_entries(path, &entries)) return -1;
  // The marker goes last: a removal stopped half-way leaves a folder that
  // is still recognisably the job's, to be removed the next time.
  for (const Entry& entry : entries) {
    if (entry.name == kind.marker_name) continue;
    // Listed again for the removal: something added meanwhile stays.
    if (!entry.plain_file || !kind.writes(entry.name.c_str())) return -1;
    if (::unlink((path + "/" + entry.name).c_str()) != 0) return -1;
  }
  if (::unlink((path + "/" + kind.marker_name).c_str()) != 0) return -1;
  return ::rmdir(path.c_str()) == 0 ? 0 : -1;
}

int put_written_folder_in_place(const std::string& written, const std::string& target,
                                const WrittenFolderKind& kind) {
  if (!exists_unfollowed(target)) {
    if (counted_rename(written, target, RENAME_NOREPLACE) == 0) return 0;
    // A file system without the flag: the target was just seen missing.
    if (errno != EINVAL || exists_unfollowed(target)) return -1;
    return counted_rename(written, target, 0);
  }
  if (written_folder_state(target, kind) != FOLDER_WRITTEN) return -1;
  if (exchange_available) {
    if (counted_rename(written, target, RENAME_EXCHANGE) == 0) {
      remove_written_folder(written, kind);  // the old one; else tidied next time
      return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) return -1;
  }
  const std::string old_path = written_folder_old_path(target);
  if (counted_rename(target, old_path, 0) != 0) return -1;
  if (counted_rename(written, target, 0) != 0) {
    counted_rename(old_path, target, 0);  // else put back before the next write
    return -1;
  }
  remove_written_folder(old_path, kind);
  return 0;
}

void written_folder_exchange_for_test(bool available) { exchange_available = available; }
