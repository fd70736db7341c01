// The temporary files of the job under way, so that a program ended by a
// signal can remove them.
//
// A file is registered when it is created (open_temp_for_writing, the
// scratch files of dos_open_exact, open_temporary_file) and forgotten when it
// is renamed into place or removed through the file layer. The signal
// handler of the program start empties the register with unlink() alone.
// While the register changes, the terminating signals are held back, so the
// handler never sees it half changed.
#pragma once

#include <signal.h>

#include "shared/data/dos_file.h"

// Holds back the terminating signals (SIGTERM, SIGHUP, SIGINT, SIGQUIT)
// while it lives: for a file that is made and registered in one step.
class TerminatingSignalsHeld {
 public:
  TerminatingSignalsHeld();
  ~TerminatingSignalsHeld();
  TerminatingSignalsHeld(const TerminatingSignalsHeld&) = delete;
  TerminatingSignalsHeld& operator=(const TerminatingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Opens `name` with dos_open and registers it; nullptr when it cannot.
DosFile* open_temporary_file(const char* name, const char* mode);
// Registers the file `name` (as dos_host_path finds it) or, with `exact`, as
// spelled; forgets it again. A name registered twice is kept once.
void register_temporary_file(const char* name, bool exact = false);
void forget_temporary_file(const char* name, bool exact = false);
// Number of files registered (tests).
int temporary_file_count();

// Removes every registered file. Safe in a signal handler: it calls
// unlink() and nothing else, and leaves the register as it is.
void remove_temporary_files_now();
// Empties the register without removing anything (tests; a program that
// hands its files on).
void reset_temporary_files();
