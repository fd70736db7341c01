// The backend: what shows the screen array and where keys come from.
//
// The screen array (screen.h) is the suite's video memory; a backend is the
// one thing that knows whether a terminal, a key script or nothing at all is
// behind it. The terminal backend draws the array with ncurses; the scripted
// backend reads keys from a script and draws nothing. The screen layer calls
// `present` only when the program waits for a key, polls, sleeps or ends, so
// drawing is batched and a whole menu reaches the terminal in one update.
#pragma once

// A key as the PC keyboard service gives it.
struct BiosKey {
  int character;  // 0 for a key that produces no character
  int scan;       // PC scan code
};

// Scan code given to extended keys the PC table has no entry for.
constexpr int SCAN_CODE_UNKNOWN = 0xFF;

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // Shows the screen array, the cursor and its shape.
  virtual void present() = 0;
  // True when a key is waiting that poll_key may take.
  virtual bool key_waiting() = 0;
  // Waits for a key and takes it.
  virtual BiosKey wait_key() = 0;
  virtual void bell() = 0;
  virtual void sleep_seconds(int seconds) = 0;
  // Around a child program of the suite: give up the terminal (or hand back
  // script keys read ahead) before it runs, take it up again afterwards.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // Program end: put the terminal back as it was.
  virtual void finish() = 0;
  // From a signal handler: the least that restores the terminal.
  virtual void emergency_restore() {}
};

// The backend in use (owned by program.cc); never null: before program_start
// it is an empty key script, so a test that forgets its keys ends with 254.
ConsoleBackend* console_backend();
void set_console_backend(ConsoleBackend* backend);

// Where a key script stands between two tokens: inside a quoted text or not.
// Passed to and back from a child program together with the open script.
struct ScriptState {
  bool in_quote = false;  // the next character belongs to a quoted text
  bool marked = false;    // that quoted text was written with a leading "~"
};

// The scripted backend over an open script `fd` (read with read(), so a
// child that inherits the descriptor continues where this program stopped).
// It takes ownership of `fd`.
ConsoleBackend* make_scripted_backend(int fd, ScriptState state);
// The open script and its state, with any key read ahead given back first
// (the file offset is moved back over it). -1 when not scripted.
int scripted_release_lookahead(ScriptState* state);
// After a child program has read from the script: continue in `state`.
void scripted_continue(ScriptState state);

// The terminal backend; nullptr when the terminal cannot be set up.
ConsoleBackend* make_terminal_backend();
