// Host files over open(2), mkostemp(3) and unlink(2). The descriptors the
// program keeps for itself are closed on exec, so no child program holds a
// file it was not meant to have; only the key script and the scratch copy of
// one are inherited, because the whole suite reads one script in turn.
#include "shared/data/host_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

std::string temporary_directory() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

int make_scratch(const char* prefix, int flags, std::string* path) {
  std::string pattern = temporary_directory() + "/" + (prefix != nullptr ? prefix : "knf") + "XXXXXX";
  // mkostemp creates the file with mode 0600: only this user can read it.
  int fd = mkostemp(pattern.data(), flags);
  if (fd >= 0 && path != nullptr) *path = pattern;
  return fd;
}

}  // namespace

int host_open_inherited(const char* path) { return ::open(path, O_RDONLY); }

int host_open_read(const char* path) { return ::open(path, O_RDONLY | O_CLOEXEC); }

int host_open_read_no_links(const char* path) {
  return ::open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

int host_create(const char* path) {
  return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

int host_rewrite_existing(const char* path) {
  return ::open(path, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
}

int host_open_discard() { return ::open("/dev/null", O_WRONLY | O_CLOEXEC); }

int host_make_scratch(const char* prefix, std::string* path) {
  return make_scratch(prefix, O_CLOEXEC, path);
}

int host_scratch_holding(const char* prefix, const void* data, size_t size) {
  std::string path;
  int fd = make_scratch(prefix, 0, &path);
  if (fd < 0) return -1;
  ::unlink(path.c_str());
  if (!host_write_all(fd, data, size) || ::lseek(fd, 0, SEEK_SET) < 0) {
    int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

int host_remove(const char* path) { return ::unlink(path) == 0 ? 0 : -1; }

bool host_write_all(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

long host_read_all(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::read(fd, p + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<long>(done);
}

int host_close(int fd) { return fd >= 0 && ::close(fd) == 0 ? 0 : -1; }
