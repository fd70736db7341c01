// The file layer on POSIX: DOS file behaviour over plain descriptors.
//
// Each DosFile holds one descriptor and one buffer, used for reading or for
// writing at a time; `origin` is the raw offset on disk of the buffer's first
// byte, so dos_tell is always origin + position in the buffer. A file read
// from memory (dos_open_memory) has no descriptor: its "buffer" is the block
// itself, seen from `origin` on. Text mode is applied byte by byte on top of
// the raw bytes: a LF written goes out as CR LF; on reading, CR LF and a lone
// CR are each one line end. The Ctrl-Z bytes that end a file (the last bytes,
// as old DOS programs left them) end it; a Ctrl-Z with text after it is no
// end: it is dropped and the text after it is read, so that no rewrite loses
// what stands there. Appending in text mode writes over the closing Ctrl-Z
// bytes, so what is appended is read. Paths are DOS spellings: the drive is dropped, "\" becomes
// "/", and each component that exists is looked up without regard to case.
//
// A physical write is one write of the buffer to the system: when the
// 4,096-byte buffer is full, and when dos_flush, dos_sync, dos_seek or
// dos_close empties it. The test countdown (dos_fail_write_after) counts
// these, the creation of files, syncs and renames as I/O operations; the
// failing operation fails as on a full disk (a failing write puts half of
// its bytes on disk first), and every later one fails too until the
// countdown is turned off.
#include "shared/data/dos_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "shared/data/temp_files.h"

namespace {

constexpr size_t kBufferSize = 4096;
constexpr int kCtrlZ = 0x1A;

// Countdown to the failing physical write; 0 when no failure is armed.
int fail_countdown = 0;
// True once the armed write has failed: the disk stays "full".
bool disk_full = false;

}  // namespace

struct DosFile {
  int fd = -1;
  const unsigned char* memory = nullptr;  // a block read as a file (no fd)
  size_t memory_size = 0;
  bool text = true;
  bool can_read = false;
  bool can_write = false;
  bool append = false;
  bool ended = false;        // Ctrl-Z seen in text mode
  bool write_failed = false;  // sticky: reported by flush and close
  bool read_failed = false;
  long origin = 0;           // raw file offset of buffer[0]
  size_t position = 0;       // next byte in the buffer
  size_t length = 0;         // bytes held (read mode) or pending (write mode)
  bool writing = false;      // the buffer holds bytes still to write
  long text_end = -1;        // text mode: where the closing Ctrl-Z bytes start
  const unsigned char* view = nullptr;  // the bytes being read: buffer or memory
  unsigned char buffer[kBufferSize];
};

namespace {

// Counts one I/O operation for the test countdown: true when it is to fail,
// the armed one or any after it.
bool countdown_fails() {
  if (disk_full) return true;
  if (fail_countdown > 0 && --fail_countdown == 0) {
    disk_full = true;
    return true;
  }
  return false;
}

// One physical write of `count` bytes, with the test countdown applied.
bool physical_write(int fd, const unsigned char* data, size_t count) {
  bool already_full = disk_full;
  bool fail = countdown_fails();
  size_t allowed = !fail ? count : already_full ? 0 : count / 2;
  size_t done = 0;
  while (done < allowed) {
    ssize_t n = ::write(fd, data + done, allowed - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (fail) {
    errno = ENOSPC;
    return false;
  }
  return true;
}

// Writes out pending bytes; the buffer is empty afterwards either way.
int flush_buffer(DosFile* f) {
  if (!f->writing) return f->write_failed ? -1 : 0;
  if (f->length > 0 && !physical_write(f->fd, f->buffer, f->length)) f->write_failed = true;
  if (f->append) {
    off_t end = ::lseek(f->fd, 0, SEEK_CUR);
    f->origin = end < 0 ? f->origin + static_cast<long>(f->length) : static_cast<long>(end);
  } else {
    f->origin += static_cast<long>(f->length);
  }
  f->length = 0;
  f->position = 0;
  f->writing = false;
  return f->write_failed ? -1 : 0;
}

// Leaves read mode: puts the descriptor back at the logical position.
void drop_read_buffer(DosFile* f) {
  if (f->writing || f->length == 0) return;
  f->text_end = -1;  // the file is being changed: every Ctrl-Z is dropped
  f->origin += static_cast<long>(f->position);
  ::lseek(f->fd, f->origin, SEEK_SET);
  f->length = 0;
  f->position = 0;
}

// Next raw byte, refilling the buffer; DOS_EOF at the end or on error.
int raw_get(DosFile* f) {
  if (f->position == f->length) {
    if (f->writing && flush_buffer(f) != 0) return DOS_EOF;
    f->origin += static_cast<long>(f->length);
    f->position = 0;
    f->length = 0;
    if (f->memory != nullptr) {
      size_t at = static_cast<size_t>(f->origin);
      if (at >= f->memory_size) return DOS_EOF;
      f->view = f->memory + at;
      f->length = f->memory_size - at;
      return f->view[f->position++];
    }
    f->view = f->buffer;
    ssize_t n;
    do {
      n = ::read(f->fd, f->buffer, kBufferSize);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      f->read_failed = true;
      return DOS_EOF;
    }
    if (n == 0) return DOS_EOF;
    f->length = static_cast<size_t>(n);
  }
  return f->view[f->position++];
}

int raw_put(DosFile* f, unsigned char c) {
  if (!f->writing) {
    drop_read_buffer(f);
    f->writing = true;
    f->length = 0;
    f->position = 0;
  }
  f->buffer[f->length++] = c;
  f->position = f->length;
  if (f->length == kBufferSize) flush_buffer(f);
  return f->write_failed ? -1 : 0;
}

// A device such as /dev/null, which opening for writing does not create.
bool is_device(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode));
}

bool is_directory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The directory entry of `dir` that equals `name` without regard to case,
// preferring an exact match; empty when there is none.
std::string find_entry(const std::string& dir, const std::string& name) {
  std::string probe = dir.empty() ? name : (dir == "/" ? "/" + name : dir + "/" + name);
  struct stat st;
  if (::lstat(probe.c_str(), &st) == 0) return name;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return "";
  std::string best;
  while (struct dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0 && (best.empty() || best > e->d_name)) {
      best = e->d_name;
    }
  }
  ::closedir(d);
  return best;
}

// Case-insensitive match of a DOS pattern with "*" and "?".
bool wildcard_match(const char* pattern, const char* name) {
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' ||
               (*pattern && ::toupper(static_cast<unsigned char>(*pattern)) ==
                                ::toupper(static_cast<unsigned char>(*name)))) {
      ++pattern;
      ++name;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

// Length of the run of Ctrl-Z bytes that ends `bytes` (`count` of them).
long closing_ctrl_z_run(const unsigned char* bytes, size_t count) {
  long run = 0;
  while (static_cast<size_t>(run) < count && bytes[count - 1 - run] == kCtrlZ) ++run;
  return run;
}

// Raw offset where the closing Ctrl-Z bytes of the open file begin (its
// length when it has none).
long file_text_end(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return -1;
  long end = static_cast<long>(st.st_size);
  unsigned char tail[512];
  while (end > 0) {
    long start = end > static_cast<long>(sizeof tail) ? end - static_cast<long>(sizeof tail) : 0;
    ssize_t n = ::pread(fd, tail, static_cast<size_t>(end - start), start);
    if (n != end - start) return -1;
    long run = closing_ctrl_z_run(tail, static_cast<size_t>(n));
    end -= run;
    if (run < n) break;
  }
  return end;
}

}  // namespace

std::string dos_host_path(const char* name) {
  std::string spelled = name ? name : "";
  if (spelled.size() >= 2 && spelled[1] == ':' && ::isalpha(static_cast<unsigned char>(spelled[0]))) {
    spelled.erase(0, 2);
  }
  std::replace(spelled.begin(), spelled.end(), '\\', '/');
  bool absolute = !spelled.empty() && spelled[0] == '/';
  std::string result = absolute ? "/" : "";
  bool exists = true;  // whether `result` names something that exists
  size_t start = 0;
  while (start <= spelled.size()) {
    size_t slash = spelled.find('/', start);
    if (slash == std::string::npos) slash = spelled.size();
    std::string part = spelled.substr(start, slash - start);
    start = slash + 1;
    if (part.empty()) continue;
    std::string found;
    if (exists && part != "." && part != "..") {
      found = find_entry(result, part);
    }
    if (found.empty()) {
      found = part;
      if (part != "." && part != "..") exists = false;
    }
    if (!result.empty() && result != "/") result += "/";
    result += found;
  }
  return result;
}

namespace {

// The host path of a name taken as spelled: drive dropped, "\" as "/", no
// search for another spelling.
std::string exact_host_path(const char* name) {
  std::string spelled = name ? name : "";
  if (spelled.size() >= 2 && spelled[1] == ':' && ::isalpha(static_cast<unsigned char>(spelled[0]))) {
    spelled.erase(0, 2);
  }
  std::replace(spelled.begin(), spelled.end(), '\\', '/');
  return spelled;
}

DosFile* open_host_path(const std::string& path, const char* mode);

}  // namespace

DosFile* dos_open(const char* name, const char* mode) {
  if (name == nullptr || mode == nullptr || name[0] == '\0') return nullptr;
  return open_host_path(dos_host_path(name), mode);
}


DosFile* dos_open_exact(const char* name, const char* mode) {
  if (name == nullptr || mode == nullptr || name[0] == '\0') return nullptr;
  // A scratch file created here is the job's own: a signal removes it. It
  // is registered before it exists, so no signal finds it unregistered.
  bool creates = mode[0] != 'r';
  if (creates) register_temporary_file(name, true);
  DosFile* file = open_host_path(exact_host_path(name), mode);
  if (file == nullptr && creates) forget_temporary_file(name, true);
  return file;
}

DosFile* dos_open_host(const char* host_path, const char* mode) {
  if (host_path == nullptr || mode == nullptr || host_path[0] == '\0') return nullptr;
  return open_host_path(host_path, mode);
}

int dos_remove_exact(const char* name) {
  std::string path = exact_host_path(name);
  if (path.empty() || is_directory(path)) return -1;
  int result = ::unlink(path.c_str()) == 0 ? 0 : -1;
  forget_temporary_file(name, true);
  return result;
}

namespace {

DosFile* open_host_path(const std::string& path, const char* mode) {
  bool plus = std::strchr(mode, '+') != nullptr;
  bool binary = std::strchr(mode, 'b') != nullptr;
  int flags;
  switch (mode[0]) {
    case 'r': flags = plus ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    // Text appending reads the file's end first (its closing Ctrl-Z bytes).
    case 'a': flags = (plus || !binary ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: return nullptr;
  }
  // A directory opens only for reading (opening it to write fails by
  // itself), and whether the target is a device matters only while the test
  // countdown is armed: a job that creates thousands of files pays for
  // neither look.
  if (path.empty() || ((flags & O_ACCMODE) == O_RDONLY && is_directory(path))) return nullptr;
  if ((flags & O_CREAT) != 0 && (fail_countdown > 0 || disk_full) && !is_device(path) &&
      countdown_fails()) {
    errno = ENOSPC;
    return nullptr;
  }
  int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  DosFile* f = new DosFile;
  f->fd = fd;
  f->text = !binary;
  f->can_read = mode[0] == 'r' || plus;
  f->can_write = mode[0] != 'r' || plus;
  f->append = mode[0] == 'a';
  f->view = f->buffer;
  if (f->text && f->can_read) f->text_end = file_text_end(fd);
  if (f->append && f->text) {
    // What is appended goes before the closing Ctrl-Z bytes, never after
    // them where no reader would see it.
    long text_end = file_text_end(fd);
    struct stat st;
    if (text_end >= 0 && ::fstat(fd, &st) == 0 && text_end < static_cast<long>(st.st_size)) {
      if (::ftruncate(fd, text_end) != 0) {
        ::close(fd);
        delete f;
        return nullptr;
      }
    }
    f->text_end = -1;
  }
  if (f->append) {
    off_t end = ::lseek(fd, 0, SEEK_END);
    f->origin = end < 0 ? 0 : static_cast<long>(end);
  }
  return f;
}

}  // namespace

DosFile* dos_open_memory(const char* bytes, size_t size, const char* mode) {
  if (bytes == nullptr || mode == nullptr || mode[0] != 'r' || std::strchr(mode, '+') != nullptr) {
    return nullptr;
  }
  DosFile* f = new DosFile;
  f->memory = reinterpret_cast<const unsigned char*>(bytes);
  f->memory_size = size;
  f->text = std::strchr(mode, 'b') == nullptr;
  f->can_read = true;
  f->view = f->memory;
  if (f->text) f->text_end = static_cast<long>(size) - closing_ctrl_z_run(f->memory, size);
  return f;
}

int dos_close(DosFile* file) {
  if (file == nullptr) return -1;
  if (file->memory != nullptr) {
    delete file;
    return 0;
  }
  int result = flush_buffer(file);
  if (::close(file->fd) != 0) result = -1;
  if (file->write_failed) result = -1;
  delete file;
  return result;
}

int dos_getc(DosFile* file) {
  if (file == nullptr || !file->can_read || file->ended) return DOS_EOF;
  for (;;) {
    int c = raw_get(file);
    if (c == DOS_EOF || !file->text) return c;
    if (c == kCtrlZ) {
      long offset = file->origin + static_cast<long>(file->position) - 1;
      if (file->text_end >= 0 && offset >= file->text_end) {
        file->ended = true;
        return DOS_EOF;
      }
      continue;  // text follows: the Ctrl-Z is no end of the file
    }
    if (c == '\r') {
      // CR LF is one line end, and so is a CR alone.
      int next = raw_get(file);
      if (next != '\n' && next != DOS_EOF) --file->position;  // keep it for the next read
      return '\n';
    }
    return c;
  }
}

bool dos_read_error(DosFile* file) { return file != nullptr && file->read_failed; }

size_t dos_read(DosFile* file, char* buffer, size_t count) {
  if (file == nullptr || !file->can_read) return 0;
  size_t n = 0;
  while (n < count) {
    // Plain bytes straight from the buffer; CR and Ctrl-Z take the slow road.
    if (!file->writing && !file->ended && file->position < file->length) {
      size_t run = std::min(count - n, file->length - file->position);
      const unsigned char* from = file->view + file->position;
      if (file->text) {
        size_t plain = 0;
        while (plain < run && from[plain] != '\r' && from[plain] != kCtrlZ) ++plain;
        run = plain;
      }
      if (run > 0) {
        std::memcpy(buffer + n, from, run);
        file->position += run;
        n += run;
        continue;
      }
    }
    int c = dos_getc(file);
    if (c == DOS_EOF) break;
    buffer[n++] = static_cast<char>(c);
  }
  return n;
}

int dos_putc(int c, DosFile* file) {
  if (file == nullptr || !file->can_write) return DOS_EOF;
  unsigned char byte = static_cast<unsigned char>(c);
  int r = 0;
  if (file->text && byte == '\n') r = raw_put(file, '\r');
  if (raw_put(file, byte) != 0 || r != 0) return DOS_EOF;
  return byte;
}

int dos_write(DosFile* file, const char* data, size_t count) {
  if (file == nullptr || !file->can_write) return -1;
  size_t i = 0;
  while (i < count) {
    // Runs without a line feed go into the buffer whole.
    if (file->writing && file->length < kBufferSize) {
      size_t run = std::min(count - i, kBufferSize - file->length);
      if (file->text) {
        const void* lf = std::memchr(data + i, '\n', run);
        if (lf != nullptr) run = static_cast<size_t>(static_cast<const char*>(lf) - (data + i));
      }
      if (run > 0) {
        std::memcpy(file->buffer + file->length, data + i, run);
        file->length += run;
        file->position = file->length;
        i += run;
        if (file->length == kBufferSize) flush_buffer(file);
        continue;
      }
    }
    dos_putc(static_cast<unsigned char>(data[i++]), file);
  }
  return file->write_failed ? -1 : 0;
}

int dos_puts(const char* text, DosFile* file) { return dos_write(file, text, std::strlen(text)); }

int dos_vprintf(DosFile* file, const char* format, va_list args) {
  char small[512];
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return -1;
  if (static_cast<size_t>(n) < sizeof small) return dos_write(file, small, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(big.data(), big.size(), format, args);
  return dos_write(file, big.data(), static_cast<size_t>(n));
}

int dos_printf(DosFile* file, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int r = dos_vprintf(file, format, args);
  va_end(args);
  return r;
}

int dos_flush(DosFile* file) {
  if (file == nullptr) return -1;
  return flush_buffer(file);
}

int dos_sync(DosFile* file) {
  if (dos_flush(file) != 0) return -1;
  if (countdown_fails() || ::fsync(file->fd) != 0) {
    file->write_failed = true;  // the contents may not be on disk
    return -1;
  }
  return 0;
}

bool dos_write_error(DosFile* file) { return file != nullptr && file->write_failed; }

long dos_tell(DosFile* file) {
  if (file == nullptr) return -1;
  return file->origin + static_cast<long>(file->position);
}

int dos_seek(DosFile* file, long offset) {
  if (file == nullptr || offset < 0) return -1;
  flush_buffer(file);
  if (file->memory != nullptr) {
    if (static_cast<size_t>(offset) > file->memory_size) return -1;
  } else if (::lseek(file->fd, offset, SEEK_SET) < 0) {
    return -1;
  }
  file->origin = offset;
  file->position = 0;
  file->length = 0;
  file->ended = false;
  return 0;
}

bool dos_exists(const char* name) {
  struct stat st;
  return ::stat(dos_host_path(name).c_str(), &st) == 0;
}

bool dos_exists_as_spelled(const char* name) {
  struct stat st;
  const std::string path = exact_host_path(name);
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::string dos_home_folder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  const struct passwd* user = ::getpwuid(::getuid());
  return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

long dos_file_length(const char* name) {
  struct stat st;
  if (::stat(dos_host_path(name).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<long>(st.st_size);
}

int dos_remove(const char* name) {
  std::string path = dos_host_path(name);
  if (is_directory(path)) return -1;
  int result = ::unlink(path.c_str()) == 0 ? 0 : -1;
  forget_temporary_file(path.c_str(), true);
  return result;
}

namespace {

int counted_rename(const std::string& source, const std::string& target) {
  if (countdown_fails()) {
    errno = EIO;
    return -1;
  }
  if (::rename(source.c_str(), target.c_str()) != 0) return -1;
  forget_temporary_file(source.c_str(), true);  // it stands under its new name now
  return 0;
}

}  // namespace

int dos_rename(const char* from, const char* to) {
  return counted_rename(dos_host_path(from), dos_host_path(to));
}

int dos_rename_exact(const char* from, const char* to) {
  return counted_rename(exact_host_path(from), exact_host_path(to));
}

std::vector<std::string> dos_find_files(const char* pattern) {
  std::vector<std::string> names;
  std::string spelled = pattern ? pattern : "";
  size_t cut = spelled.find_last_of("\\/:");
  std::string dir = cut == std::string::npos ? "" : spelled.substr(0, cut + 1);
  std::string mask = cut == std::string::npos ? spelled : spelled.substr(cut + 1);
  std::string host_dir = dir.empty() ? "." : dos_host_path(dir.c_str());
  if (host_dir.empty()) host_dir = ".";
  bool any = mask == "*.*";  // the DOS habit: "*.*" also lists names without a dot
  DIR* d = ::opendir(host_dir.c_str());
  if (d == nullptr) return names;
  while (struct dirent* e = ::readdir(d)) {
    if (!any && !wildcard_match(mask.c_str(), e->d_name)) continue;
    struct stat st;
    std::string full = host_dir + "/" + e->d_name;
    if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    names.push_back(e->d_name);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

int dos_make_directory(const char* name) {
  std::string path = dos_host_path(name);
  if (path.empty()) return -1;
  if (countdown_fails()) {
    errno = ENOSPC;
    return -1;
  }
  return ::mkdir(path.c_str(), 0777) == 0 ? 0 : -1;
}

int dos_remove_directory(const char* name) {
  std::string path = dos_host_path(name);
  return !path.empty() && ::rmdir(path.c_str()) == 0 ? 0 : -1;
}

int dos_link(const char* existing, const char* new_name) {
  std::string from = dos_host_path(existing);
  std::string to = dos_host_path(new_name);
  if (from.empty() || to.empty()) return -1;
  if (countdown_fails()) {
    errno = ENOSPC;
    return -1;
  }
  return ::link(from.c_str(), to.c_str()) == 0 ? 0 : -1;
}

std::vector<std::string> dos_list_directory(const char* name) {
  std::vector<std::string> names;
  std::string path = dos_host_path(name);
  DIR* d = ::opendir(path.empty() ? "." : path.c_str());
  if (d == nullptr) return names;
  while (struct dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

int dos_link_count(const char* name) {
  struct stat st;
  if (::stat(dos_host_path(name).c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_nlink);
}

bool dos_is_directory(const char* name) { return is_directory(dos_host_path(name)); }

bool dos_same_file(const char* one, const char* other) {
  struct stat a, b;
  return ::stat(dos_host_path(one).c_str(), &a) == 0 && ::stat(dos_host_path(other).c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool dos_countdown_fails() { return countdown_fails(); }

void dos_fail_write_after(int n) {
  fail_countdown = n > 0 ? n : 0;
  disk_full = false;
}
