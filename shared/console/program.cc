// Program start and end, and the starting of other programs of the suite.
//
// program_start picks the backend: a key script (KINFOLIO_KEYS, or the
// descriptor a parent passed in KINFOLIO_KEYS_FD) or the terminal. A program
// started by another program of the suite begins with its parent's screen:
// the parent writes its cells, cursor, bell count and script state to a
// scratch file named in KINFOLIO_PARENT_SCREEN, the child loads it at start
// and writes its own back at its end, so the parent learns the bells and
// where the child left the script. program_exit writes the screen file
// (KINFOLIO_SCREEN) and puts the terminal back; it also runs at exit() and
// on a terminating signal.
//
// Without a key script the keys come from the terminal on standard input; a
// program whose standard input is no terminal ends at once with a message,
// rather than waiting on input that never comes. A terminating signal
// (SIGTERM, SIGHUP, SIGINT, SIGQUIT) is passed on to a child program of the
// suite that is running, which cleans up after itself; then the temporary
// files of the job under way are removed (temp_files.h), the terminal is
// put back and the program ends by the same signal. A hang-up that was
// ignored when the program started (nohup) stays ignored.
#include "shared/console/program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shared/console/backend.h"
#include "shared/console/code_page_437.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/console_output.h"
#include "shared/data/host_files.h"
#include "shared/data/temp_files.h"
#include "shared/data/tree_lock.h"

namespace {

// Before program_start: an empty script, so nothing waits on a terminal.
class IdleBackend : public ConsoleBackend {
 public:
  void present() override {}
  bool key_waiting() override { return false; }
  BiosKey wait_key() override { program_exit(EXIT_SCRIPT_EXHAUSTED); }
  void bell() override {}
  void sleep_seconds(int) override {}
  void suspend() override {}
  void resume() override {}
  void finish() override {}
};

IdleBackend idle_backend;
ConsoleBackend* active_backend = &idle_backend;  // never null
bool keys_scripted = true;                       // false only with the terminal
bool program_finished = false;                   // finish_program has run
std::string parent_screen_path;                  // hand-over file to write back at the end
volatile pid_t running_child = 0;                // the child program being waited for

constexpr char kHandOverMagic[8] = "KNFSCR1";

// What a parent hands its child and the child hands back.
struct HandOver {
  char magic[8];
  ScreenCell cells[SCREEN_ROWS][SCREEN_COLUMNS];
  int column;
  int row;
  unsigned char attribute;
  unsigned char shape;
  int bells;
  ScriptState script;
};

HandOver current_hand_over() {
  HandOver h{};
  std::memcpy(h.magic, kHandOverMagic, sizeof h.magic);
  std::memcpy(h.cells, screen_cells, sizeof h.cells);
  h.column = cursor_column;
  h.row = cursor_row;
  h.attribute = text_attribute;
  h.shape = static_cast<unsigned char>(cursor_shape);
  h.bells = bell_count;
  if (keys_scripted) scripted_release_lookahead(&h.script);
  return h;
}

bool read_hand_over(const std::string& path, HandOver* h) {
  int fd = host_open_read_no_links(path.c_str());
  if (fd < 0) return false;
  long n = host_read_all(fd, h, sizeof *h);
  host_close(fd);
  return n == static_cast<long>(sizeof *h) &&
         std::memcmp(h->magic, kHandOverMagic, sizeof h->magic) == 0;
}

void remove_hand_over(const std::string& path) {
  host_remove(path.c_str());
  forget_temporary_file(path.c_str(), true);
}

// Writes `value` (not negative) in decimal at `out`; returns the bytes.
size_t put_decimal(char* out, long value) {
  char digits[24];
  size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && count < sizeof digits);
  for (size_t i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
  return count;
}

size_t put_text(char* out, const char* text) {
  const size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return length;
}

// The screen file: 25 rows of text, the cursor, the bells, 25 rows of
// attributes in hex. It is made in a buffer of its own without allocating
// anything, so the terminating-signal handler writes it as safely as the
// normal way out (a signal may come while the heap is being changed).
void write_screen_file() {
  const char* path = std::getenv("KINFOLIO_SCREEN");
  if (path == nullptr || *path == '\0') return;
  static const char kHex[] = "0123456789ABCDEF";
  static char out[SCREEN_ROWS * (SCREEN_COLUMNS * 4 + 1) + 64 + SCREEN_ROWS * (SCREEN_COLUMNS * 2 + 1)];
  size_t n = 0;
  for (const auto& row : screen_cells) {
    for (const ScreenCell& cell : row) n += static_cast<size_t>(put_utf8(out + n, cp437_glyph(cell.ch)));
    out[n++] = '\n';
  }
  n += put_text(out + n, "cursor ");
  n += put_decimal(out + n, cursor_column);
  out[n++] = ' ';
  n += put_decimal(out + n, cursor_row);
  n += put_text(out + n, "\nbells ");
  n += put_decimal(out + n, bell_count < 0 ? 0 : bell_count);
  out[n++] = '\n';
  for (const auto& row : screen_cells) {
    for (const ScreenCell& cell : row) {
      out[n++] = kHex[(cell.attr >> 4) & 0xF];
      out[n++] = kHex[cell.attr & 0xF];
    }
    out[n++] = '\n';
  }
  int fd = host_create(path);
  if (fd < 0) return;
  host_write_all(fd, out, n);
  host_close(fd);
}

// Everything a program does on its way out, once.
void finish_program() {
  if (program_finished) return;
  program_finished = true;
  HandOver h = current_hand_over();  // gives back a script key read ahead
  write_screen_file();
  if (!parent_screen_path.empty()) {
    // The parent made this file; only ever rewrite it, never create one.
    int fd = host_rewrite_existing(parent_screen_path.c_str());
    if (fd >= 0) {
      host_write_all(fd, &h, sizeof h);
      host_close(fd);
    }
  }
  active_backend->finish();
}

void at_exit_finish() { finish_program(); }

// Only async-signal-safe calls until the terminal is put back: kill,
// waitpid, unlink (in remove_temporary_files_now), and the backend's
// emergency restore.
void on_terminating_signal(int signal_number) {
  pid_t child = running_child;
  if (child > 0) {
    // The child removes its own files; wait, so that none of them (a sort
    // replacing a temporary file of ours) reappears after ours are gone.
    kill(child, signal_number);
    int status;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    running_child = 0;
  }
  remove_temporary_files_now();
  if (!program_finished) {
    program_finished = true;
    active_backend->emergency_restore();
    write_screen_file();
  }
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = on_terminating_signal;
  sigemptyset(&action.sa_mask);
  // All four held while one is handled, so the clean-up runs once.
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&action.sa_mask, s);
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    struct sigaction before {};
    sigaction(s, nullptr, &before);
    if (s == SIGHUP && before.sa_handler == SIG_IGN) continue;  // started under nohup
    sigaction(s, &action, nullptr);
  }
}

// The parent's screen, when this program was started by one of the suite.
bool load_parent_screen(ScriptState* script) {
  const char* path = std::getenv("KINFOLIO_PARENT_SCREEN");
  if (path == nullptr || *path == '\0') return false;
  std::string hand_over_path = path;
  unsetenv("KINFOLIO_PARENT_SCREEN");  // our own children get their own file
  HandOver h;
  if (!read_hand_over(hand_over_path, &h)) return false;
  // Written back at the end only when it really is a hand-over file, so a
  // stray variable can never make this program overwrite some other file.
  parent_screen_path = hand_over_path;
  std::memcpy(screen_cells, h.cells, sizeof h.cells);
  goto_xy(h.column, h.row);
  text_attribute = h.attribute;
  cursor_shape = h.shape <= CURSOR_NORMAL ? static_cast<CursorShape>(h.shape) : CURSOR_NORMAL;
  bell_count = h.bells;
  *script = h.script;
  return true;
}

// The key script named by the environment: a descriptor handed down by a
// parent, or a file. -1 when keys come from the terminal.
int open_key_script() {
  const char* inherited = std::getenv("KINFOLIO_KEYS_FD");
  if (inherited != nullptr && *inherited != '\0') {
    char* end = nullptr;
    long fd = std::strtol(inherited, &end, 10);
    if (*end == '\0' && fd >= 0 && fd <= INT_MAX && fcntl(static_cast<int>(fd), F_GETFD) != -1) {
      return static_cast<int>(fd);
    }
  }
  const char* path = std::getenv("KINFOLIO_KEYS");
  if (path == nullptr || *path == '\0') return -1;
  // Kept open across exec on purpose: children read on from here.
  int fd = host_open_inherited(path);
  if (fd < 0) {
    std::fprintf(stderr, "cannot read the key script %s: %s\n", path, std::strerror(errno));
    fd = host_open_inherited("/dev/null");  // an empty script: the first key wanted ends with 254
  }
  return fd;
}

bool is_executable_file(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

ConsoleBackend* console_backend() { return active_backend; }

void set_console_backend(ConsoleBackend* backend) {
  ConsoleBackend* old = active_backend;
  active_backend = backend != nullptr ? backend : &idle_backend;
  if (old != &idle_backend && old != active_backend) delete old;
}

bool scripted_mode() { return keys_scripted; }

bool program_ending() { return program_finished; }

void connect_console_output() {
  set_console_writer(console_write);
  set_file_alert(complain_about_file);
  set_console_notice(alert_for_a_moment);
}

int use_key_script(const char* script) {
  size_t length = script != nullptr ? std::strlen(script) : 0;
  int fd = host_scratch_holding("knfkeys", script != nullptr ? script : "", length);
  if (fd < 0) return -1;
  keys_scripted = true;
  set_console_backend(make_scripted_backend(fd, ScriptState{}));
  return 0;
}

void program_start(int argc, char** argv) {
  program_finished = false;
  connect_console_output();
  ScriptState script;
  load_parent_screen(&script);
  int fd = open_key_script();
  const char* name = argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : "kinfolio";
  if (const char* slash = std::strrchr(name, '/')) name = slash + 1;
  set_program_title(name);  // in tree locks and the history: "KNFADDR
  if (fd >= 0) {
    keys_scripted = true;
    set_console_backend(make_scripted_backend(fd, script));
  } else {
    if (!isatty(STDIN_FILENO)) {
      std::fprintf(stderr,
                   "%s: standard input is not a terminal: start it in a terminal, or give a "
                   "key script in KINFOLIO_KEYS\n",
                   name);
      std::exit(EXIT_NO_TERMINAL);
    }
    ConsoleBackend* terminal = make_terminal_backend();
    if (terminal == nullptr) {
      std::fprintf(stderr, "%s: cannot use this terminal (set KINFOLIO_KEYS to run from a key script)\n",
                   name);
      std::exit(EXIT_NO_TERMINAL);
    }
    keys_scripted = false;
    set_console_backend(terminal);
  }
  install_signal_handlers();
  static bool exit_hook_installed = false;
  if (!exit_hook_installed) {
    std::atexit(at_exit_finish);
    exit_hook_installed = true;
  }
}

void program_exit(int code) {
  finish_program();
  std::exit(code);
}

void program_input_lost() {
  // Ends as a hang-up does, unless hang-ups are ignored (nohup): then as an
  // ordinary end, the temporary files of the job removed all the same.
  struct sigaction current {};
  sigaction(SIGHUP, nullptr, &current);
  if (current.sa_handler != SIG_IGN) {
    ::raise(SIGHUP);
  }
  remove_temporary_files_now();
  finish_program();
  std::fprintf(stderr, "the terminal's input has ended\n");
  std::_Exit(128 + SIGHUP);
}

std::string find_suite_program(const char* name) {
  if (name == nullptr || *name == '\0' || std::strchr(name, '/') != nullptr) return "";
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string dir(self, static_cast<size_t>(n));
    dir.erase(dir.rfind('/') + 1);
    if (is_executable_file(dir + name)) return dir + name;
  }
  return find_on_path(name);
}

std::string find_on_path(const char* name) {
  if (name == nullptr || *name == '\0' || std::strchr(name, '/') != nullptr) return "";
  const char* path = std::getenv("PATH");
  std::string list = path != nullptr ? path : "";
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string dir = list.substr(start, end - start);
    // Empty and relative entries name the working directory: never from there.
    if (!dir.empty() && dir[0] == '/') {
      std::string candidate = dir + (dir.back() == '/' ? "" : "/") + name;
      if (is_executable_file(candidate)) return candidate;
    }
    start = end + 1;
  }
  return "";
}

int run_suite_program(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty()) return -1;
  std::vector<std::string> arguments = args.empty() ? std::vector<std::string>{program} : args;
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Hand the child this screen and, when scripted, the script's position.
  HandOver h = current_hand_over();
  ScriptState script = h.script;
  int script_fd = keys_scripted ? scripted_release_lookahead(&script) : -1;
  std::string hand_over_path;
  int hand_over_fd = host_make_scratch("knfscreen", &hand_over_path);
  if (hand_over_fd >= 0) {
    // Registered, so that a signal ending this program while the child
    // runs removes it with the job's other temporary files.
    register_temporary_file(hand_over_path.c_str(), true);
    bool written = host_write_all(hand_over_fd, &h, sizeof h);
    host_close(hand_over_fd);
    if (!written) {
      remove_hand_over(hand_over_path);
      hand_over_fd = -1;
    }
  }

  int error_pipe[2];
  if (pipe2(error_pipe, O_CLOEXEC) != 0) {
    if (hand_over_fd >= 0) remove_hand_over(hand_over_path);
    return -1;
  }
  active_backend->suspend();
  // The terminating signals are held back until the child is known, so a
  // signal right after the fork is passed on to it instead of leaving it
  // running alone. The child goes back to the default actions before it
  // lets them in: this program's clean-up is not the child's to do.
  sigset_t terminating, previous_mask;
  sigemptyset(&terminating);
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&terminating, s);
  sigprocmask(SIG_BLOCK, &terminating, &previous_mask);
  pid_t pid = fork();
  if (pid > 0) running_child = pid;
  if (pid == 0) {
    for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
      struct sigaction current {};
      sigaction(s, nullptr, &current);
      if (current.sa_handler == on_terminating_signal) ::signal(s, SIG_DFL);
    }
    sigprocmask(SIG_SETMASK, &previous_mask, nullptr);
    if (hand_over_fd >= 0) setenv("KINFOLIO_PARENT_SCREEN", hand_over_path.c_str(), 1);
    if (script_fd >= 0) {
      setenv("KINFOLIO_KEYS_FD", std::to_string(script_fd).c_str(), 1);
    } else {
      unsetenv("KINFOLIO_KEYS_FD");
    }
    execv(program.c_str(), argv.data());
    int error = errno;
    ssize_t ignored = write(error_pipe[1], &error, sizeof error);
    (void)ignored;
    _exit(127);
  }
  sigprocmask(SIG_SETMASK, &previous_mask, nullptr);
  close(error_pipe[1]);
  int result = -1;
  if (pid > 0) {
    int error = 0;
    ssize_t n;
    do {
      n = read(error_pipe[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    running_child = 0;
    // Bytes on the pipe mean exec failed: the program never started.
    if (n <= 0 && WIFEXITED(status)) result = WEXITSTATUS(status);
  }
  close(error_pipe[0]);

  if (hand_over_fd >= 0) {
    HandOver back;
    if (read_hand_over(hand_over_path, &back)) {
      bell_count = back.bells;
      script = back.script;
    }
    remove_hand_over(hand_over_path);
  }
  if (keys_scripted) scripted_continue(script);
  active_backend->resume();
  return result;
}
