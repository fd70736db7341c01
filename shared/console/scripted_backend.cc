// The scripted backend: keys come from a key script, nothing is drawn.
//
// A script is whitespace-separated tokens: a quoted text types its
// characters (\" and \\ stand for " and \; UTF-8 becomes code page 437), any
// other token names one key (ENTER, F1, CTRL-HOME, ...: key_names.h). A leading "~" marks
// a key typed while the program works: only such a key counts as waiting
// for poll_key, so a printout's keyboard polling never eats the keys meant
// for the next prompt.
//
// The script is read byte by byte with read() from a descriptor that stays
// open across exec: a child program of the suite inherits it and shares its
// offset, so parent and child read one script in turn. The one key that
// poll_key may have read ahead is given back (the offset moved back over it)
// before a child runs and when the program ends.
#include <sys/types.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "shared/console/backend.h"
#include "shared/console/code_page_437.h"
#include "shared/console/key_names.h"
#include "shared/console/program.h"

namespace {

class ScriptedBackend;
ScriptedBackend* active_script = nullptr;  // the scripted backend in use, if any

class ScriptedBackend : public ConsoleBackend {
 public:
  ScriptedBackend(int fd, ScriptState state) : fd_(fd), state_(state) { active_script = this; }
  ~ScriptedBackend() override {
    if (active_script == this) active_script = nullptr;
    if (fd_ >= 0) close(fd_);
  }

  void present() override {}
  bool key_waiting() override { return fetch() && pending_marked_; }
  BiosKey wait_key() override {
    if (!fetch()) program_exit(EXIT_SCRIPT_EXHAUSTED);
    have_pending_ = false;
    return pending_;
  }
  void bell() override {}  // counted by the screen layer, never sounded
  void sleep_seconds(int) override {}
  void suspend() override { release(); }
  void resume() override {}
  void finish() override { release(); }

  int fd() const { return fd_; }
  const ScriptState& state() const { return state_; }
  void set_state(ScriptState state) { state_ = state; }

  // Gives back a key read ahead: the offset returns to where it began.
  void release() {
    if (have_pending_ && lseek(fd_, pending_offset_, SEEK_SET) >= 0) {
      state_ = pending_state_;
      have_pending_ = false;
      pushback_ = -1;
    }
  }

 private:
  // Makes sure a key is read ahead; false when the script is used up.
  bool fetch() {
    if (have_pending_) return true;
    off_t offset = lseek(fd_, 0, SEEK_CUR);
    pending_offset_ = offset >= 0 && pushback_ >= 0 ? offset - 1 : offset;
    pending_state_ = state_;
    have_pending_ = parse(&pending_, &pending_marked_);
    return have_pending_;
  }

  int next_byte() {
    if (pushback_ >= 0) {
      int c = pushback_;
      pushback_ = -1;
      return c;
    }
    unsigned char c;
    for (;;) {
      ssize_t n = read(fd_, &c, 1);
      if (n == 1) return c;
      if (n < 0 && errno == EINTR) continue;
      return -1;
    }
  }

  // Puts one byte back: by the offset where the script can seek, so a child
  // would read it too; in memory where it cannot (a pipe).
  void unread_byte(int c) {
    if (lseek(fd_, -1, SEEK_CUR) < 0) pushback_ = c;
  }

  // One character of a quoted text; false when it gives no key (the closing
  // quote, a character code page 437 lacks).
  bool quoted_character(int c, BiosKey* key) {
    if (c == '"') {
      state_.in_quote = false;
      return false;
    }
    if (c == '\\') {
      int next = next_byte();
      if (next == '"' || next == '\\') {
        *key = BiosKey{next, 0};
        return true;
      }
      // Any other backslash is typed as it stands (a DOS path in quotes).
      if (next >= 0) unread_byte(next);
      *key = BiosKey{'\\', 0};
      return true;
    }
    int length = utf8_sequence_length(static_cast<unsigned char>(c));
    if (length <= 1) {
      *key = BiosKey{c, 0};
      return c != 0;
    }
    unsigned char bytes[4] = {static_cast<unsigned char>(c)};
    for (int i = 1; i < length; ++i) {
      int more = next_byte();
      if (more < 0) return false;
      bytes[i] = static_cast<unsigned char>(more);
    }
    long code_point = decode_utf8(bytes, length);
    int byte = code_point < 0 ? -1 : cp437_from_unicode(static_cast<char32_t>(code_point));
    if (byte <= 0) return false;
    *key = BiosKey{byte, 0};
    return true;
  }

  bool parse(BiosKey* key, bool* marked) {
    for (;;) {
      if (state_.in_quote) {
        int c = next_byte();
        if (c < 0) {
          state_.in_quote = false;
          return false;
        }
        if (quoted_character(c, key)) {
          *marked = state_.marked;
          return true;
        }
        continue;
      }
      int c = next_byte();
      while (c >= 0 && std::isspace(c)) c = next_byte();
      if (c < 0) return false;
      bool mark = false;
      if (c == '~') {
        mark = true;
        c = next_byte();
        if (c < 0) return false;
        if (std::isspace(c)) continue;  // a lone "~" names nothing
      }
      if (c == '"') {
        state_.in_quote = true;
        state_.marked = mark;
        continue;
      }
      std::string name;
      while (c >= 0 && !std::isspace(c)) {
        name += static_cast<char>(c);
        c = next_byte();
      }
      if (key_from_name(name, key)) {
        *marked = mark;
        return true;
      }
      // A script with a misspelt key is a broken test: say so, go on.
      std::fprintf(stderr, "key script: unknown key name \"%s\" skipped\n", name.c_str());
    }
  }

  int fd_;
  ScriptState state_;
  int pushback_ = -1;
  bool have_pending_ = false;
  BiosKey pending_{};
  bool pending_marked_ = false;
  off_t pending_offset_ = 0;
  ScriptState pending_state_;
};

}  // namespace

ConsoleBackend* make_scripted_backend(int fd, ScriptState state) {
  return new ScriptedBackend(fd, state);
}

int scripted_release_lookahead(ScriptState* state) {
  if (active_script == nullptr) return -1;
  active_script->release();
  if (state != nullptr) *state = active_script->state();
  return active_script->fd();
}

void scripted_continue(ScriptState state) {
  if (active_script != nullptr) active_script->set_state(state);
}
