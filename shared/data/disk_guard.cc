// The disk-space guard and the safe replacement of a data file.
//
// A data file is never rewritten in place: the new contents go to a
// temporary file, created only when the disk has room for a copy of the old
// file twice over, and the finished temporary file then takes the data
// file's name in one rename. The data file is never deleted first, so at
// every moment either the old or the new contents stand under its name. A
// temporary file with a failed write never replaces anything.
//
// Free space is that of the file system holding the working directory
// (statvfs); its block size plays the cluster size. There are no drives
// here: a drive letter in a name is dropped by the file layer.
#include "shared/data/disk_guard.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shared/data/console_output.h"
#include "shared/data/temp_files.h"
#include "shared/data/tree_change.h"

namespace {

int rename_into_place(const char* source, const char* target);

bool test_space_set = false;      // set_disk_space_for_test is in force
long long test_free_bytes = 0;    // its free space (negative: unreadable)
long long test_cluster_bytes = 0;  // its cluster size

// Free bytes and cluster size of the working directory's file system;
// false when they cannot be read. KINFOLIO_FREE_DISK=BYTES overrides the
// free space (scripted tests of a full disk).
bool read_free_space(long long* free_bytes, long long* cluster_bytes) {
  if (test_space_set) {
    *free_bytes = test_free_bytes;
    *cluster_bytes = test_cluster_bytes;
    return test_free_bytes >= 0;
  }
  struct statvfs vfs;
  if (::statvfs(".", &vfs) != 0) return false;
  *free_bytes = static_cast<long long>(vfs.f_bavail) * static_cast<long long>(vfs.f_frsize);
  *cluster_bytes = static_cast<long long>(vfs.f_bsize);
  if (const char* forced = std::getenv("KINFOLIO_FREE_DISK")) {
    char* end = nullptr;
    long long value = std::strtoll(forced, &end, 10);
    if (end != forced && value >= 0) *free_bytes = value;
  }
  return true;
}

void refuse(const char* reason, bool quiet) {
  if (quiet) return;
  console_output("\n\nTEMPORARY FILE CREATION ERROR!\n\n");
  console_output(reason);
  console_output("\n\n");
}

// Puts the file's bytes on disk; a file that cannot be opened is left be.
void sync_path(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Across file systems: copy the source next to the target, sync the copy,
// then rename it over the target. The source is removed only afterwards.
int copy_then_rename(const char* source, const std::string& host_target) {
  std::string copy_name = directory_of(host_target) + "/KNFCOPY.$$$";
  DosFile* in = dos_open(source, "rb");
  if (in == nullptr) return -1;
  DosFile* out = open_temporary_file(copy_name.c_str(), "wb");
  if (out == nullptr) {
    dos_close(in);
    return -1;
  }
  char chunk[32767];
  size_t n;
  while ((n = dos_read(in, chunk, sizeof chunk)) > 0) {
    if (dos_write(out, chunk, n) != 0) break;
  }
  bool failed = dos_read_error(in) || dos_sync(out) != 0;
  dos_close(in);
  if (dos_close(out) != 0) failed = true;
  if (failed || dos_rename_exact(copy_name.c_str(), host_target.c_str()) != 0) {
    ::unlink(copy_name.c_str());
    forget_temporary_file(copy_name.c_str(), true);
    return -1;
  }
  forget_temporary_file(copy_name.c_str(), true);
  sync_path(directory_of(host_target), O_RDONLY | O_DIRECTORY);
  dos_remove(source);
  return 0;
}

}  // namespace

void set_disk_space_for_test(long long free_bytes, long long cluster_bytes) {
  test_space_set = true;
  test_free_bytes = free_bytes;
  test_cluster_bytes = cluster_bytes;
}

void clear_disk_space_for_test() { test_space_set = false; }

int check_disk_space(const char* reference_file, bool quiet) {
  long long free_bytes = 0;
  long long cluster = 0;
  if (!read_free_space(&free_bytes, &cluster)) {
    refuse("UNABLE TO READ DISK FREE SPACE\n\n", quiet);
    return -1;
  }
  DosFile* reference = dos_open(reference_file, "rb");
  if (reference == nullptr) return 0;  // nothing to copy
  dos_close(reference);
  long size = dos_file_length(reference_file);
  if (size < 0) return 0;
  if (free_bytes > 2 * (static_cast<long long>(size) + cluster)) return 0;
  refuse("NOT ENOUGH DISK SPACE!\n\n", quiet);
  return -1;
}

DosFile* open_temp_for_writing(const char* temporary_name, const char* reference_file) {
  if (check_disk_space(reference_file) != 0) return nullptr;
  return open_temporary_file(temporary_name, "w");
}

int finish_temporary(DosFile* temporary, const char* source) {
  if (temporary == nullptr) return -1;
  bool failed = dos_sync(temporary) != 0 || dos_write_error(temporary);
  if (dos_close(temporary) != 0) failed = true;
  if (failed) {
    // The new contents are incomplete: keep the data file as it is.
    dos_remove(source);
    return -1;
  }
  return 0;
}

int finish_and_replace(DosFile* temporary, const char* source, const char* target) {
  if (finish_temporary(temporary, source) != 0) return -1;
  int replaced = replace_file(source, target);
  if (replaced == 0) return 0;
  // The data file still holds its old contents: the rewrite did not happen.
  dos_remove(source);
  return replaced;
}

int replace_file(const char* source, const char* target) {
  if (!dos_exists(source)) return -1;
  // A tree's data file goes into the tree's history first (and only when
  // this program may change the tree).
  int kept = history_before_replace(target);
  int result = kept != 0 ? kept : rename_into_place(source, target);
  history_after_write();
  return result;
}

namespace {

int rename_into_place(const char* source, const char* target) {
  std::string host_source = dos_host_path(source);
  std::string host_target = dos_host_path(target);
  sync_path(host_source, O_RDONLY);
  if (dos_rename_exact(host_source.c_str(), host_target.c_str()) == 0) {
    sync_path(directory_of(host_target), O_RDONLY | O_DIRECTORY);
    return 0;
  }
  if (errno == EXDEV) return copy_then_rename(source, host_target);
  return -1;  // the old target and the temporary file both stay
}

}  // namespace
