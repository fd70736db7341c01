// The tree lock: a lock file beside the tree, held with flock.
//
// The lock file <base>.LCK holds one line, the holder's program and process
// id ("KNFADDR|1234"), so that a program that finds the tree locked can say
// by whom. flock does the locking itself: the system drops it when the
// holder ends in any way, so a lock left by a program that died is simply
// taken by the next program (its file is still there, unlocked). The holder
// removes the file when it lets go, while it still holds it; so a program
// that locked a file which has meanwhile lost its name tries again on the
// file now under that name. The file is registered as a temporary file, so
// a terminating signal removes it too.
//
// A program started by the lock's holder (getppid() is the holder) works
// under that lock, "covered". kinfolio holds the lock for the programs it
// starts this way. Should the holder go while its child works, the child
// takes the lock itself at its next change.
//
// A program whose tree is read-only says so once. It leaves the lock file's
// name in KINFOLIO_READ_ONLY_TREE for the programs it starts, which then
// work read-only on that tree without saying it again.
#include "shared/data/tree_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

#include "shared/data/configuration.h"
#include "shared/data/console_output.h"
#include "shared/data/dos_file.h"
#include "shared/data/temp_files.h"

namespace {

constexpr const char* kReadOnlyVariable = "KINFOLIO_READ_ONLY_TREE";

// One lock this program holds: the descriptor keeps the flock.
struct HeldLock {
  int fd = -1;
  std::string path;  // host path of the lock file
};

char program_title_buffer[9] = "KINFOLIO";  // this program's name in locks and history
std::string open_key;                       // tree_key of the tree open; empty: none
std::string open_base;                      // its base name as given
std::string open_lock_path;                 // host path of its lock file
TreeAccess open_access = TreeAccess::kClosed;  // what this program may do with it
HeldLock open_lock;                         // the lock held on it (kHeld)
pid_t covering_pid = 0;                     // the parent holding it (kCovered)
std::map<std::string, HeldLock> change_locks;  // other trees locked for a change, by key
bool exit_hook_installed = false;           // the locks go when the program ends

// What lock_file_state found.
struct LockState {
  enum Kind { kTaken, kBusy, kUnavailable } kind = kUnavailable;
  HeldLock lock;          // kTaken
  std::string holder;     // kBusy: the holder's program
  long holder_pid = 0;    // kBusy: its process id
  int error = 0;          // kUnavailable: why (errno)
};

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Host path of `base` split into its resolved directory and its name.
void split_base(const char* base, std::string* dir, std::string* name) {
  std::string host = dos_host_path(base);
  size_t slash = host.rfind('/');
  std::string spelled_dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : host.substr(0, slash));
  *name = slash == std::string::npos ? host : host.substr(slash + 1);
  char resolved[PATH_MAX];
  *dir = ::realpath(spelled_dir.c_str(), resolved) != nullptr ? resolved : spelled_dir;
}

std::string lock_path_of(const char* base) {
  std::string dir, name;
  split_base(base, &dir, &name);
  std::string wanted = upper(name) + ".LCK";
  // An existing lock file is found whatever the case of its name.
  std::string found = dos_host_path((dir + "/" + wanted).c_str());
  return found.empty() ? dir + "/" + wanted : found;
}

// The holder's program and process id, read from the lock file; the holder
// may not have written them yet, so an empty file is read again briefly.
void read_holder(int fd, LockState* state) {
  char text[64] = "";
  for (int tries = 0; tries < 50; ++tries) {
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n > 0) {
      text[n] = '\0';
      break;
    }
    struct timespec pause = {0, 2000000};
    nanosleep(&pause, nullptr);
  }
  char* bar = std::strchr(text, '|');
  if (bar == nullptr) {
    state->holder = "ANOTHER PROGRAM";
    return;
  }
  *bar = '\0';
  state->holder = std::string(text).substr(0, 8);
  state->holder_pid = std::strtol(bar + 1, nullptr, 10);
}

// Tries to take the lock at `path` without waiting. A signal waits until a
// lock file this program makes is registered, so none is left behind.
LockState lock_file_state(const std::string& path) {
  TerminatingSignalsHeld held;
  LockState state;
  for (int attempt = 0; attempt < 5; ++attempt) {
    bool existed = ::access(path.c_str(), F_OK) == 0;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A lock file left behind that this user may not write still locks.
    if (fd < 0 && existed && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      state.kind = LockState::kUnavailable;
      state.error = errno;
      return state;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int error = errno;
      if (error == EWOULDBLOCK) {
        state.kind = LockState::kBusy;
        read_holder(fd, &state);
        ::close(fd);
        return state;
      }
      ::close(fd);
      if (!existed) ::unlink(path.c_str());
      state.kind = LockState::kUnavailable;
      state.error = error;
      return state;
    }
    // The holder before us may have removed the file as it let go: then the
    // lock is on a file without a name, and the lock file is a new one.
    struct stat mine {}, named {};
    if (::fstat(fd, &mine) != 0 || ::stat(path.c_str(), &named) != 0 || mine.st_ino != named.st_ino ||
        mine.st_dev != named.st_dev) {
      ::close(fd);
      continue;
    }
    char line[48];
    int length = std::snprintf(line, sizeof line, "%s|%ld\r\n", program_title_buffer,
                               static_cast<long>(::getpid()));
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, line, static_cast<size_t>(length), 0) != length) {
      // A lock file that cannot be written still locks; only its words are missing.
    }
    register_temporary_file(path.c_str(), true);
    state.kind = LockState::kTaken;
    state.lock.fd = fd;
    state.lock.path = path;
    return state;
  }
  state.kind = LockState::kUnavailable;
  state.error = ESTALE;
  return state;
}

void release(HeldLock* lock) {
  if (lock->fd < 0) return;
  TerminatingSignalsHeld held;
  // Removed while still held, so nobody takes a lock on a file we are
  // about to remove.
  ::unlink(lock->path.c_str());
  forget_temporary_file(lock->path.c_str(), true);
  ::close(lock->fd);
  lock->fd = -1;
  lock->path.clear();
}

void release_all_at_exit() {
  release(&open_lock);
  release_change_locks();
}

void install_exit_hook() {
  if (exit_hook_installed) return;
  exit_hook_installed = true;
  std::atexit(release_all_at_exit);
}

void tell_read_only(const LockState& state) {
  const char* told = std::getenv(kReadOnlyVariable);
  bool parent_told = told != nullptr && open_lock_path == told;
  ::setenv(kReadOnlyVariable, open_lock_path.c_str(), 1);
  if (parent_told) return;
  char line[64];
  if (state.kind == LockState::kBusy) {
    std::snprintf(line, sizeof line, "TREE IN USE BY %s (%ld): READ ONLY", state.holder.c_str(),
                  state.holder_pid);
    console_notice(line, "");
  } else {
    // The system's reason: "READ-ONLY FILE SYSTEM", "NO LOCKS AVAILABLE" ...
    std::snprintf(line, sizeof line, "%.44s", std::strerror(state.error));
    for (char* c = line; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    console_notice("CANNOT LOCK THE TREE: READ ONLY", line);
  }
}

}  // namespace

void set_program_title(const char* title) {
  std::snprintf(program_title_buffer, sizeof program_title_buffer, "%s", title != nullptr ? title : "");
  for (char* c = program_title_buffer; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
}

const char* program_title_text() { return program_title_buffer; }

std::string tree_key(const char* base) {
  std::string dir, name;
  split_base(base, &dir, &name);
  return dir + "/" + upper(name);
}

bool is_open_tree(const char* base) {
  return open_access != TreeAccess::kClosed && tree_key(base) == open_key;
}

TreeAccess open_tree(const char* base) {
  if (base == nullptr || base[0] == '\0') return open_access;
  std::string key = tree_key(base);
  if (open_access != TreeAccess::kClosed && key == open_key) return open_access;
  close_tree();
  install_exit_hook();
  open_key = key;
  open_base = base;
  open_lock_path = lock_path_of(base);
  // A lock taken for a change on this tree becomes the tree's own.
  auto taken = change_locks.find(key);
  LockState state;
  if (taken != change_locks.end()) {
    state.kind = LockState::kTaken;
    state.lock = taken->second;
    change_locks.erase(taken);
  } else {
    state = lock_file_state(open_lock_path);
  }
  switch (state.kind) {
    case LockState::kTaken:
      open_lock = state.lock;
      open_access = TreeAccess::kHeld;
      ::unsetenv(kReadOnlyVariable);
      break;
    case LockState::kBusy:
      if (state.holder_pid == static_cast<long>(::getppid())) {
        covering_pid = ::getppid();
        open_access = TreeAccess::kCovered;
        ::unsetenv(kReadOnlyVariable);
        break;
      }
      open_access = TreeAccess::kInUse;
      tell_read_only(state);
      break;
    case LockState::kUnavailable:
      open_access = TreeAccess::kNoLock;
      tell_read_only(state);
      break;
  }
  return open_access;
}

TreeAccess follow_current_tree() { return open_tree(base_name); }

void close_tree() {
  release(&open_lock);
  open_key.clear();
  open_base.clear();
  open_lock_path.clear();
  covering_pid = 0;
  open_access = TreeAccess::kClosed;
}

TreeAccess tree_access() { return open_access; }

int lock_tree_for_change(const char* base, const char** why) {
  std::string key = tree_key(base);
  LockState state;
  if (open_access != TreeAccess::kClosed && key == open_key) {
    if (open_access == TreeAccess::kHeld) return 0;
    if (open_access == TreeAccess::kCovered && ::getppid() == covering_pid) return 0;
    // A covered program whose parent has gone, or a read-only one whose
    // tree the other program has let go (or whose lock can be taken now):
    // the lock is taken over when it is free.
    state = lock_file_state(open_lock_path);
    if (state.kind == LockState::kTaken) {
      open_lock = state.lock;
      open_access = TreeAccess::kHeld;
      ::unsetenv(kReadOnlyVariable);
      return 0;
    }
    if (state.kind == LockState::kBusy && state.holder_pid == static_cast<long>(::getppid())) return 0;
    open_access = state.kind == LockState::kBusy ? TreeAccess::kInUse : TreeAccess::kNoLock;
    if (why != nullptr) *why = open_access == TreeAccess::kInUse ? "TREE IN USE" : "TREE NOT LOCKED";
    return -1;
  }
  if (change_locks.count(key) != 0) return 0;
  install_exit_hook();
  state = lock_file_state(lock_path_of(base));
  if (state.kind == LockState::kTaken) {
    change_locks[key] = state.lock;
    return 0;
  }
  // The program that started this one may hold that tree for it.
  if (state.kind == LockState::kBusy && state.holder_pid == static_cast<long>(::getppid())) return 0;
  if (why != nullptr) *why = state.kind == LockState::kBusy ? "TREE IN USE" : "TREE NOT LOCKED";
  return -1;
}

void release_change_locks() {
  for (auto& [key, lock] : change_locks) release(&lock);
  change_locks.clear();
}

void reset_tree_lock() {
  close_tree();
  release_change_locks();
  set_program_title("KINFOLIO");
  ::unsetenv(kReadOnlyVariable);
}
