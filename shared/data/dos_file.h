// The file layer: every file the suite opens goes through here.
//
// Files behave as they did on DOS. Names are case-insensitive (an existing
// file is found whatever the case of each path component; a new one is
// created as spelled), "\" separates directories, and a leading drive such as
// "C:" is dropped. Text mode writes a line feed as CR LF; on reading, CR LF
// and a lone CR are each one line end, and the Ctrl-Z bytes that close a file
// end it, while a Ctrl-Z with text after it is dropped and that text read on
// (so no rewrite loses it); appending writes before the closing Ctrl-Z bytes.
// Binary mode passes bytes unchanged. Bytes are stored as they are (code
// page 437).
//
// Results follow the suite's habit: a pointer or nullptr, 0 or -1; nothing
// throws. Writes are buffered; an error on any write is remembered by the file
// and reported by dos_flush and dos_close, so a rewrite can tell that its
// temporary file is incomplete.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

struct DosFile;

constexpr int DOS_EOF = -1;

// Opens `name` with a stdio-like mode: "r", "w", "a" (text) or with "b"
// (binary), optionally with "+" ("r+b"). Returns nullptr when it cannot.
DosFile* dos_open(const char* name, const char* mode);
// Opens or removes a file under exactly the name given, without looking for
// another spelling of it: for a program's own scratch files (the sort's run
// files), which no user file shares and which may number in thousands, where
// a directory search per name would cost more than the work itself.
DosFile* dos_open_exact(const char* name, const char* mode);
int dos_remove_exact(const char* name);  // 0 or -1
// Opens a host path exactly as given, neither looking for another spelling
// nor registering it as a temporary file: for the files of a folder that the
// program has just made itself (written_folder.h), where no other spelling
// can exist and thousands of names are written.
DosFile* dos_open_host(const char* host_path, const char* mode);
// Reads a block of memory as a file ("rb" binary, or "r" text), by the same
// rules, so that one reader serves a file and a copy of it held in memory
// alike: every read function, dos_tell and dos_seek (offsets into the block)
// work on it; writes fail. The block must outlive the file, which dos_close
// frees. Returns nullptr for a mode that writes.
DosFile* dos_open_memory(const char* bytes, size_t size, const char* mode = "rb");

// Flushes and closes; returns 0, or -1 when any write or the flush failed.
int dos_close(DosFile* file);

// Next byte (text-mode rules applied) or DOS_EOF at end of file or on error.
int dos_getc(DosFile* file);
// True once a read failed for another reason than the end of the file.
bool dos_read_error(DosFile* file);
// Reads up to `count` bytes (text-mode rules applied); returns bytes read.
size_t dos_read(DosFile* file, char* buffer, size_t count);

int dos_putc(int c, DosFile* file);  // c, or DOS_EOF on error
int dos_write(DosFile* file, const char* data, size_t count);  // 0 or -1
int dos_puts(const char* text, DosFile* file);  // 0 or -1
int dos_printf(DosFile* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
int dos_vprintf(DosFile* file, const char* format, va_list args);
int dos_flush(DosFile* file);  // 0, or -1 when a write has failed
// Flushes and asks the system to put the file on disk (fsync); 0 or -1.
int dos_sync(DosFile* file);
bool dos_write_error(DosFile* file);

// Raw byte offset in the file (as on disk, CRs counted), and seeking to one.
long dos_tell(DosFile* file);
int dos_seek(DosFile* file, long offset);  // 0 or -1

// Host path of `name`: drive dropped, "\" as "/", each existing component
// matched without regard to case; components that do not exist keep their
// spelling.
std::string dos_host_path(const char* name);
bool dos_exists(const char* name);
// True when something (a file or a folder) exists under exactly the name
// given: a drive dropped, "\" as "/", but no other spelling looked for. For
// paths the user typed with a folder, which are matched as spelled.
bool dos_exists_as_spelled(const char* name);
// The user's home folder ($HOME, or the password file's entry), for a
// typed path that begins with "~"; "" when there is none.
std::string dos_home_folder();
long dos_file_length(const char* name);  // bytes on disk, or -1 when missing
int dos_remove(const char* name);  // 0 or -1 (a missing file gives -1)
// Renames in one step, replacing an existing target (0 or -1, errno set).
int dos_rename(const char* from, const char* to);
// The same under exactly the names given (host paths).
int dos_rename_exact(const char* from, const char* to);
// Names of the plain files matching a DOS pattern such as "*.NAM" or
// "C:\TREES\*.GED", case-insensitively, sorted; each name as found on disk,
// without its directory.
std::vector<std::string> dos_find_files(const char* pattern);

// Directories and hard links, for the history kept beside a tree. Names
// are DOS spellings as above. dos_make_directory creates one directory
// (0, or -1 with errno set, EEXIST when it is there already); counted as a
// creation by the test countdown. dos_remove_directory removes an empty
// one. dos_link gives the existing file `existing` a second name
// `new_name` (0 or -1, errno set: EXDEV across file systems, EPERM where
// the file system has no links); counted as a creation. dos_list_directory
// names every entry of a directory but "." and "..", sorted (empty when it
// cannot be read). dos_link_count is the number of names a file has, -1
// when it is missing. dos_is_directory: the name is a directory.
int dos_make_directory(const char* name);
int dos_remove_directory(const char* name);
int dos_link(const char* existing, const char* new_name);
std::vector<std::string> dos_list_directory(const char* name);
int dos_link_count(const char* name);
bool dos_is_directory(const char* name);
// True when both names are one and the same file (its two links).
bool dos_same_file(const char* one, const char* other);

// Test hook: the n-th I/O operation from now fails (n >= 1) as on a full
// disk; 0 turns it off. Lets tests prove that no rewrite loses data.
// The operations counted are: each physical write, the hand-over of a file's
// buffer to the system (each time its 4,096-byte buffer fills, and when
// dos_flush, dos_sync, dos_seek or dos_close empties a buffer that holds
// bytes); each creation of a file (opening with "w" or "a", a device such
// as /dev/null aside); each sync of
// dos_sync; each rename of dos_rename and dos_rename_exact; each directory
// made and each link. A failing write
// puts half of its bytes on disk; every later operation fails too, until the
// hook is turned off (a full disk stays full).
void dos_fail_write_after(int n);
// Counts one I/O operation of that countdown for the file layer's other
// parts (the folders of written_folder.h); true when it is to fail.
bool dos_countdown_fails();
