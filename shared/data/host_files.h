// Host files: plain descriptors for the files that are no DOS data files but
// pass between programs. The key script is read from a descriptor that a
// child program inherits and reads on from; the screen file of a scripted run
// is written at the end, also from a signal handler; the screen is handed to
// a child program of the suite in a private scratch file and handed back in
// it; and a program started with a file as its standard input (the print
// spooler) gets descriptors opened here, which it takes over by dup2.
//
// Paths are host paths, used as given: no drive, no "\", no search for
// another spelling. These files hold no user data, so the test countdown of
// the file layer does not count them. Results are a descriptor or -1 (errno
// set), 0 or -1. host_create, host_write_all and host_close make only
// async-signal-safe system calls, so a signal handler may use them.
#pragma once

#include <cstddef>
#include <string>

// Opens `path` for reading and leaves it open across exec, so that a child
// program reads on from where this one stopped (the key script).
int host_open_inherited(const char* path);
// Opens `path` for reading, closed on exec.
int host_open_read(const char* path);
// The same, refusing a symbolic link at the end of `path`, so that a planted
// link cannot make the program read some other file.
int host_open_read_no_links(const char* path);
// Creates `path` for writing, or empties it when it exists (mode 0644 before
// the umask), closed on exec.
int host_create(const char* path);
// Opens the existing `path` for writing and empties it, closed on exec. Never
// creates a file, and refuses a symbolic link at the end of `path`.
int host_rewrite_existing(const char* path);
// The null device open for writing, closed on exec: output to throw away.
int host_open_discard();

// A new private file (mode 0600) named `prefix` and six random characters in
// the temporary directory (TMPDIR when it is an absolute path, else /tmp),
// open for reading and writing, closed on exec; its path in `*path`.
int host_make_scratch(const char* prefix, std::string* path);
// A private scratch file without a name that holds `size` bytes of `data`,
// open for reading and writing at its start and left open across exec (a
// key script given to a program as text). Made as host_make_scratch makes
// one and unlinked at once, so it vanishes with its last descriptor.
int host_scratch_holding(const char* prefix, const void* data, size_t size);
// Removes the file `path` (unlink); 0 or -1.
int host_remove(const char* path);

// Writes all `size` bytes, again after an interrupted call; false when a
// write fails or writes nothing.
bool host_write_all(int fd, const void* data, size_t size);
// Reads until `size` bytes or the end of the file, again after an
// interrupted call. Bytes read, or -1 when a read fails.
long host_read_all(int fd, void* data, size_t size);
// Closes `fd` (a negative one is ignored); 0 or -1.
int host_close(int fd);
