// The history folder of a tree: making changes, reading them back, and
// dropping the oldest.
//
// A change folder is named by its sequence number (eight digits), so the
// folders sort oldest first and the next number is one past the highest
// found, debris included, so a number is never used twice. CHANGE.TXT is a
// DOS text file read line by line; a last line without its line end was cut
// short by a kill and does not count. When a change holds two lines for
// one file (an append, then a rewrite in the same change), the later line
// counts: it says more exactly what was there.
//
// Dropping a change renames its folder to "*.DEL" in one step before its
// files go, so a half-removed change is never read as one.
#include "shared/data/history_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shared/data/dos_file.h"
#include "shared/data/field_reader.h"

const char* const HISTORY_EXTENSIONS[6] = {"NAM", "GEN", "ADR", "BIO", "REF", "DAT"};

namespace {

constexpr const char* kChangeFile = "CHANGE.TXT";
constexpr const char* kLimitsFile = "HISTORY.DAT";
constexpr const char* kDroppedSuffix = ".DEL";
constexpr int kSequenceDigits = 8;

std::string in_folder(const std::string& folder, const char* name) { return folder + "/" + name; }

// A sequence folder's number, or -1 for any other name. `dropped` tells
// whether it is being dropped.
long sequence_of(const std::string& name, bool* dropped) {
  if (name.size() < kSequenceDigits) return -1;
  for (int i = 0; i < kSequenceDigits; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
  }
  std::string rest = name.substr(kSequenceDigits);
  if (!rest.empty() && rest != kDroppedSuffix) return -1;
  *dropped = !rest.empty();
  return std::strtol(name.substr(0, kSequenceDigits).c_str(), nullptr, 10);
}

// The history's own files are named exactly as this file makes them, so
// they are read by their host paths, without the file layer's search for
// another spelling: every save reads the whole history once.

// The complete lines of a DOS text file (a last line without its line end
// left out, each line without its CR); empty when it cannot be read.
std::vector<std::string> complete_lines(const std::string& path) {
  std::vector<std::string> lines;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return lines;
  std::string text;
  char chunk[4096];
  ssize_t n;
  while ((n = ::read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) text.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    size_t length = end - start;
    if (length > 0 && text[end - 1] == '\r') --length;
    lines.push_back(text.substr(start, length));
  }
  return lines;
}

// Size and identity of a file by its exact host path; false when missing.
bool file_facts(const std::string& path, long* size, unsigned long long id[2]) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *size = static_cast<long>(st.st_size);
  id[0] = static_cast<unsigned long long>(st.st_dev);
  id[1] = static_cast<unsigned long long>(st.st_ino);
  return true;
}

std::vector<std::string> split_bars(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t bar = line.find('|', start);
    parts.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return parts;
    start = bar + 1;
  }
}

bool known_extension(const std::string& extension) {
  for (const char* known : HISTORY_EXTENSIONS) {
    if (extension == known) return true;
  }
  return false;
}

std::string hex_of(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

bool bytes_of_hex(const std::string& hex, std::string* bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes->clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    char pair[3] = {hex[i], hex[i + 1], '\0'};
    char* end = nullptr;
    long value = std::strtol(pair, &end, 16);
    if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(pair[0]))) return false;
    bytes->push_back(static_cast<char>(value));
  }
  return true;
}

// One file line of CHANGE.TXT; false when it is damaged.
bool parse_file_line(const std::string& line, const std::string& folder, HistoryFile* file) {
  std::vector<std::string> parts = split_bars(line);
  if (parts.size() < 2 || parts[1].size() != 1 || !known_extension(parts[0])) return false;
  file->extension = parts[0];
  file->kind = parts[1][0];
  char* end = nullptr;
  switch (file->kind) {
    case 'A':
      return parts.size() == 2;
    case 'F':
      if (parts.size() != 3) return false;
    {
      file->length = std::strtol(parts[2].c_str(), &end, 10);
      // A saved file counts only when it is all there.
      long size = 0;
      return *end == '\0' && file->length >= 0 &&
             file_facts(in_folder(folder, parts[0].c_str()), &size, file->kept_id) && size >= file->length;
    }
    case 'P':
      if (parts.size() != 4) return false;
      file->length = std::strtol(parts[2].c_str(), &end, 10);
      return *end == '\0' && file->length >= 0 && bytes_of_hex(parts[3], &file->anchor);
    default:
      return false;
  }
}

// Reads one change folder; false when it is no complete change.
bool read_change(const std::string& folder, long sequence, HistoryChange* change) {
  std::vector<std::string> lines = complete_lines(in_folder(folder, kChangeFile));
  if (lines.size() < 4) return false;
  change->sequence = sequence;
  change->folder = folder;
  change->time = lines[0];
  change->program = lines[1];
  change->description = lines[2];
  change->files.clear();
  for (size_t i = 3; i < lines.size(); ++i) {
    HistoryFile file;
    if (!parse_file_line(lines[i], folder, &file)) continue;
    bool replaced = false;
    for (HistoryFile& known : change->files) {
      if (known.extension == file.extension) {
        known = file;  // the later line counts
        replaced = true;
      }
    }
    if (!replaced) change->files.push_back(file);
  }
  return !change->files.empty();
}

int remove_folder_contents(const std::string& folder) {
  int result = 0;
  for (const std::string& name : dos_list_directory(folder.c_str())) {
    if (dos_remove(in_folder(folder, name.c_str()).c_str()) != 0) result = -1;
  }
  return result;
}

long long saved_bytes(const HistoryChange& change) {
  long long total = 0;
  for (const HistoryFile& file : change.files) {
    if (file.kind == 'F') total += file.length;
  }
  return total;
}

std::string now_or_given(const char* text) { return text != nullptr ? text : ""; }

// The tree's data files as they are now: each as a line of a change
// would keep it ('A' when missing).
std::vector<HistoryFile> data_files_now(const char* base) {
  std::vector<HistoryFile> files;
  for (const char* extension : HISTORY_EXTENSIONS) {
    HistoryFile file;
    file.extension = extension;
    std::string path = dos_host_path((std::string(base) + "." + extension).c_str());
    file.kind = file_facts(path, &file.length, file.kept_id) ? 'F' : 'A';
    files.push_back(file);
  }
  return files;
}

// Whether the file of line `file` of changes[at] was changed by that change:
// its state before differs from the state after, which the next change
// keeping the file holds, or else the file itself (`now`). Only what a kill
// can leave is told apart: a kept file that is still the data file (the
// link made, the replacement not), a file made by nobody, an append of
// nothing.
bool changed_after(const std::vector<HistoryChange>& changes, size_t at, const HistoryFile& file,
                   const std::vector<HistoryFile>& now) {
  const HistoryFile* after = nullptr;
  for (size_t i = at + 1; i < changes.size() && after == nullptr; ++i) {
    for (const HistoryFile& next : changes[i].files) {
      if (next.extension == file.extension) after = &next;
    }
  }
  for (size_t k = 0; after == nullptr && k < now.size(); ++k) {
    if (now[k].extension == file.extension) after = &now[k];
  }
  if (after == nullptr) return true;
  switch (file.kind) {
    case 'F':
      return after->kind != 'F' || after->kept_id[0] != file.kept_id[0] || after->kept_id[1] != file.kept_id[1];
    case 'A':
      return after->kind != 'A';
    default:
      return after->kind == 'A' || after->length != file.length;
  }
}

// Every change folder of the history: complete changes, oldest first, in
// `changes` (their lines that say nothing left out, and those left with
// none as well), and the paths of the rest in `debris`.
void scan_history(const char* base, std::vector<HistoryChange>* changes, std::vector<std::string>* debris) {
  std::string folder = history_folder(base);
  for (const std::string& name : dos_list_directory(folder.c_str())) {
    bool dropped = false;
    long sequence = sequence_of(name, &dropped);
    if (sequence < 0) continue;
    HistoryChange change;
    std::string path = in_folder(folder, name.c_str());
    if (!dropped && read_change(path, sequence, &change)) {
      changes->push_back(change);
    } else if (debris != nullptr) {
      debris->push_back(path);
    }
  }
  // A line whose file never changed (a kill came before the replacement)
  // says nothing; a change of such lines only never happened.
  const std::vector<HistoryFile> now = data_files_now(base);
  for (size_t i = changes->size(); i-- > 0;) {
    std::vector<HistoryFile>& files = (*changes)[i].files;
    for (size_t k = files.size(); k-- > 0;) {
      if (!changed_after(*changes, i, files[k], now)) files.erase(files.begin() + static_cast<long>(k));
    }
    if (files.empty()) {
      if (debris != nullptr) debris->push_back((*changes)[i].folder);
      changes->erase(changes->begin() + static_cast<long>(i));
    }
  }
}

}  // namespace

std::string history_folder(const char* base) {
  return dos_host_path((std::string(base != nullptr ? base : "") + ".HIS").c_str());
}

std::vector<HistoryChange> read_history(const char* base) {
  std::vector<HistoryChange> changes;
  scan_history(base, &changes, nullptr);
  return changes;
}

HistoryLimits read_history_limits(const char* base) {
  HistoryLimits limits;
  DosFile* file = dos_open(in_folder(history_folder(base), kLimitsFile).c_str(), "r");
  if (file == nullptr) return limits;
  char value[12];
  int values[2] = {limits.changes, limits.size_factor};
  for (int& v : values) {
    if (read_field(value, sizeof value, file) == '|') skip_line(file);
    char* end = nullptr;
    long number = std::strtol(value, &end, 10);
    if (end != value && *end == '\0' && number >= 1 && number <= 99999) v = static_cast<int>(number);
  }
  dos_close(file);
  limits.changes = values[0];
  limits.size_factor = values[1];
  return limits;
}

int write_history_limits(const char* base, const HistoryLimits& limits) {
  DosFile* file = dos_open(in_folder(history_folder(base), kLimitsFile).c_str(), "w");
  if (file == nullptr) return -1;
  dos_printf(file, "%d\n%d\n", limits.changes, limits.size_factor);
  return dos_close(file);
}

std::string start_history_change(const char* base, const char* time, const char* program,
                                 const char* description) {
  std::string folder = history_folder(base);
  if (!dos_is_directory(folder.c_str())) {
    if (dos_make_directory(folder.c_str()) != 0) return "";
    write_history_limits(base, HistoryLimits{});
  }
  long next = 1;
  for (const std::string& name : dos_list_directory(folder.c_str())) {
    bool dropped = false;
    long sequence = sequence_of(name, &dropped);
    if (sequence >= next) next = sequence + 1;
  }
  char name[32];
  std::snprintf(name, sizeof name, "%0*ld", kSequenceDigits, next);
  std::string change = in_folder(folder, name);
  if (dos_make_directory(change.c_str()) != 0) return "";
  DosFile* file = dos_open(in_folder(change, kChangeFile).c_str(), "w");
  if (file != nullptr) {
    dos_printf(file, "%s\n%s\n%s\n", now_or_given(time).c_str(), now_or_given(program).c_str(),
               now_or_given(description).c_str());
    if (dos_close(file) == 0) return change;
  }
  remove_folder_contents(change);
  dos_remove_directory(change.c_str());
  return "";
}

int add_history_line(const std::string& folder, const HistoryFile& file) {
  DosFile* out = dos_open(in_folder(folder, kChangeFile).c_str(), "a");
  if (out == nullptr) return -1;
  switch (file.kind) {
    case 'F':
      dos_printf(out, "%s|F|%ld\n", file.extension.c_str(), file.length);
      break;
    case 'P':
      dos_printf(out, "%s|P|%ld|%s\n", file.extension.c_str(), file.length, hex_of(file.anchor).c_str());
      break;
    default:
      dos_printf(out, "%s|A\n", file.extension.c_str());
      break;
  }
  return dos_close(out);
}

long long tree_size(const char* base) {
  long long total = 0;
  for (const char* extension : HISTORY_EXTENSIONS) {
    long length = dos_file_length((std::string(base) + "." + extension).c_str());
    if (length > 0) total += length;
  }
  return total;
}

int drop_history_change(const std::string& folder) {
  std::string dropped = folder;
  if (dropped.size() < 4 || dropped.compare(dropped.size() - 4, 4, kDroppedSuffix) != 0) {
    dropped += kDroppedSuffix;
    if (dos_rename(folder.c_str(), dropped.c_str()) != 0) return -1;
  }
  if (!dos_is_directory(dropped.c_str())) return dos_remove(dropped.c_str());  // a stray file
  remove_folder_contents(dropped);
  return dos_remove_directory(dropped.c_str());
}

void forget_links_to(const char* base, const char* file, const char* extension) {
  std::string folder = history_folder(base);
  for (const std::string& name : dos_list_directory(folder.c_str())) {
    bool dropped = false;
    if (sequence_of(name, &dropped) < 0) continue;
    std::string kept = in_folder(in_folder(folder, name.c_str()), extension);
    if (dos_same_file(kept.c_str(), file)) dos_remove(kept.c_str());
  }
}

void prune_history(const char* base) {
  std::vector<HistoryChange> changes;
  std::vector<std::string> debris;
  scan_history(base, &changes, &debris);
  for (const std::string& path : debris) drop_history_change(path);
  const HistoryLimits limits = read_history_limits(base);
  const long long allowed = tree_size(base) * limits.size_factor;
  long long total = 0;
  for (const HistoryChange& change : changes) total += saved_bytes(change);
  size_t count = changes.size();
  for (size_t oldest = 0; oldest + 1 < changes.size(); ++oldest) {
    if (static_cast<long long>(count) <= limits.changes && total <= allowed) break;
    if (drop_history_change(changes[oldest].folder) != 0) break;
    total -= saved_bytes(changes[oldest]);
    --count;
  }
}
