// Recording changes: the data file as it was goes into the change's folder
// of the history before the data file changes.
//
// A file to be replaced or removed is kept by a hard link: its old bytes
// stay under the history's name after the data file's name moves to the
// new file, so keeping it costs no copy. Where links are not possible (a
// file system without them, or the history on another one) it is copied.
// A file to be appended to cannot be linked, since the append would change
// the kept bytes too: its length and last bytes are kept instead, and the
// file as it was is the first that many bytes of what follows. Should the
// same change later replace that file, its first bytes are copied then.
// A data file that is still a kept one (a kill came between the link and
// the replacement, so that line says nothing) loses the kept name before an
// append, so no append ever reaches the history. A tree that a change
// makes from nothing gets its history with its first change after that.
//
// The first file of a change makes its folder with the change's time,
// program and description. When the outermost change ends, the tree's
// history is brought within its limits and the locks the change took on
// other trees are let go.
#include "shared/data/tree_change.h"

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

#include "shared/data/console_output.h"
#include "shared/data/dos_file.h"
#include "shared/data/history_store.h"
#include "shared/data/tree_lock.h"

namespace {

constexpr size_t kAnchorBytes = 32;
constexpr int kCtrlZ = 0x1A;

// A tree the open change has touched.
struct TouchedTree {
  std::string base;                      // its base name, as the first file spelled it
  std::string folder;                    // the change's folder in its history ("" until made)
  std::map<std::string, char> recorded;  // extension -> how its state before is kept
  std::map<std::string, long> prefix;    // extension -> length kept ('P')
  bool is_new = false;                   // none of its files existed: a tree being made
};

int change_depth = 0;                        // begin_change nesting
bool change_for_one_write = false;           // opened by a write outside any change
std::string change_description;              // what the user did ("" : named after the first file)
std::map<std::string, TouchedTree> touched;  // the trees changed, by tree_key
bool change_told = false;                    // a refusal has been shown in this change

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// "2026-12-16 14:03:22": now, or midnight of KINFOLIO_TODAY when it fixes
// the day (scripted runs with comparable screens).
std::string now_text() {
  char text[32];
  int year = 0, month = 0, day = 0;
  char extra = 0;
  const char* fixed = std::getenv("KINFOLIO_TODAY");
  if (fixed != nullptr && std::sscanf(fixed, "%4d-%2d-%2d%c", &year, &month, &day, &extra) == 3 &&
      year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d 00:00:00", year, month, day);
    return text;
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The file's name without its folder.
std::string bare_name(const char* file) {
  std::string name = file;
  size_t cut = name.find_last_of("\\/:");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// Tells the user once per change that it cannot go on; TREE_CHANGE_REFUSED.
int refuse(const char* what, const char* name) {
  if (change_depth == 0 || !change_told) file_alert(what, name);
  if (change_depth > 0) change_told = true;
  return TREE_CHANGE_REFUSED;
}

TouchedTree& touch(const std::string& base) {
  TouchedTree& tree = touched[tree_key(base.c_str())];
  if (tree.base.empty()) {
    tree.base = base;
    tree.is_new = true;
    for (const char* extension : HISTORY_EXTENSIONS) {
      tree.is_new = tree.is_new && !dos_exists((base + "." + extension).c_str());
    }
  }
  return tree;
}

// The change's folder in the tree's history, made with the first file.
bool ensure_folder(TouchedTree& tree, const char* file) {
  if (!tree.folder.empty()) return true;
  if (change_description.empty()) change_description = "SAVE " + upper(bare_name(file));
  tree.folder = start_history_change(tree.base.c_str(), now_text().c_str(), program_title_text(),
                                     change_description.c_str());
  return !tree.folder.empty();
}

// Copies the first `length` bytes of `from` (all of it when negative) to the
// new file `to`, on disk before it returns; 0 or -1 (nothing left behind).
int copy_bytes(const char* from, const std::string& to, long length) {
  DosFile* in = dos_open(from, "rb");
  if (in == nullptr) return -1;
  DosFile* out = dos_open(to.c_str(), "wb");
  if (out == nullptr) {
    dos_close(in);
    return -1;
  }
  char chunk[32768];
  long left = length;
  while (length < 0 || left > 0) {
    size_t want = length < 0 || left > static_cast<long>(sizeof chunk) ? sizeof chunk : static_cast<size_t>(left);
    size_t n = dos_read(in, chunk, want);
    if (n == 0 || dos_write(out, chunk, n) != 0) break;
    left -= static_cast<long>(n);
  }
  bool failed = dos_read_error(in) || (length >= 0 && left > 0);
  dos_close(in);
  if (dos_sync(out) != 0) failed = true;
  if (dos_close(out) != 0) failed = true;
  if (failed) dos_remove(to.c_str());
  return failed ? -1 : 0;
}

// Keeps `file` whole as `saved`: a link, or a copy where there can be none.
int keep_whole(const char* file, const std::string& saved) {
  if (dos_exists(saved.c_str())) dos_remove(saved.c_str());  // left by a kill
  if (dos_link(file, saved.c_str()) == 0) return 0;
  if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != ENOTSUP && errno != ENOSYS &&
      errno != EACCES) {
    return -1;
  }
  return copy_bytes(file, saved, -1);
}

// A data file that is still a kept file of the history (a kill came between
// keeping it and replacing it: that line says nothing) loses that second
// name before an append, so that appending to it changes nothing kept.
void unshare(const std::string& base, const std::string& extension, const char* file) {
  if (dos_link_count(file) > 1) forget_links_to(base.c_str(), file, extension.c_str());
}

// Whether the file's text ends with Ctrl-Z bytes, which an append drops.
bool ends_with_ctrl_z(const char* file, long length) {
  if (length <= 0) return false;
  DosFile* in = dos_open(file, "rb");
  if (in == nullptr) return false;
  dos_seek(in, length - 1);
  bool ends = dos_getc(in) == kCtrlZ;
  dos_close(in);
  return ends;
}

std::string last_bytes(const char* file, long length) {
  std::string bytes;
  DosFile* in = dos_open(file, "rb");
  if (in == nullptr) return bytes;
  long from = length > static_cast<long>(kAnchorBytes) ? length - static_cast<long>(kAnchorBytes) : 0;
  dos_seek(in, from);
  bytes.resize(static_cast<size_t>(length - from));
  bytes.resize(dos_read(in, bytes.data(), bytes.size()));
  dos_close(in);
  return bytes;
}

enum class Write { kReplace, kAppend, kRemove };

// Keeps the state of `file` before the change, once per change.
int keep_before(const char* file, Write write) {
  std::string base, extension;
  if (!is_tree_data_file(file, &base, &extension)) return 0;
  int allowed = check_tree_change(file);
  if (allowed != 0) return allowed;
  if (change_depth == 0) {
    begin_change(nullptr);
    change_for_one_write = true;
  }
  TouchedTree& tree = touch(base);
  // A tree the change makes from nothing (an import, a combined tree) has
  // no history to begin with: undoing would only remove it again.
  if (tree.is_new) return 0;
  auto known = tree.recorded.find(extension);
  // Kept already, unless only as the start of what an append left, which a
  // replacement is about to take away.
  if (known != tree.recorded.end() && !(known->second == 'P' && write != Write::kAppend)) return 0;
  if (!ensure_folder(tree, file)) return refuse("CANNOT WRITE:", history_folder(base.c_str()).c_str());
  const std::string saved = tree.folder + "/" + extension;
  HistoryFile line;
  line.extension = extension;
  const long length = dos_file_length(file);
  int result = 0;
  if (known != tree.recorded.end()) {
    line.kind = 'F';
    line.length = tree.prefix[extension];
    result = copy_bytes(file, saved, line.length);
  } else if (length < 0) {
    line.kind = 'A';
  } else if (write != Write::kAppend) {
    line.kind = 'F';
    line.length = length;
    result = keep_whole(file, saved);
  } else if (unshare(base, extension, file), ends_with_ctrl_z(file, length)) {
    line.kind = 'F';
    line.length = length;
    result = copy_bytes(file, saved, -1);
  } else {
    line.kind = 'P';
    line.length = length;
    line.anchor = last_bytes(file, length);
  }
  if (result != 0 || add_history_line(tree.folder, line) != 0) {
    return refuse("CANNOT WRITE:", history_folder(base.c_str()).c_str());
  }
  tree.recorded[extension] = line.kind;
  if (line.kind == 'P') tree.prefix[extension] = line.length;
  return 0;
}

}  // namespace

void begin_change(const char* description) {
  if (change_depth++ > 0) {
    // A change named inside one that was not yet named names it.
    if (change_description.empty() && description != nullptr) change_description = description;
    return;
  }
  change_description = description != nullptr ? description : "";
  change_for_one_write = false;
  change_told = false;
  touched.clear();
}

void end_change() {
  if (change_depth == 0 || --change_depth > 0) return;
  for (auto& [key, tree] : touched) {
    if (!tree.folder.empty()) prune_history(tree.base.c_str());
  }
  touched.clear();
  change_for_one_write = false;
  release_change_locks();
}

bool is_tree_data_file(const char* file, std::string* base, std::string* extension) {
  if (file == nullptr) return false;
  std::string name = file;
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.find_first_of("\\/:", dot) != std::string::npos) return false;
  std::string ext = upper(name.substr(dot + 1));
  bool known = false;
  for (const char* candidate : HISTORY_EXTENSIONS) known = known || ext == candidate;
  if (!known) return false;
  // The configuration is no tree's settings.
  if (ext == "DAT" && ::strcasecmp(bare_name(file).c_str(), "KINFO.DAT") == 0) return false;
  if (base != nullptr) *base = name.substr(0, dot);
  if (extension != nullptr) *extension = ext;
  return true;
}

int check_tree_change(const char* file) {
  std::string base;
  if (!is_tree_data_file(file, &base)) return 0;
  const char* why = "TREE IN USE";
  if (lock_tree_for_change(base.c_str(), &why) == 0) return 0;
  return refuse(why, bare_name(file).c_str());
}

int history_before_replace(const char* file) { return keep_before(file, Write::kReplace); }
int history_before_append(const char* file) { return keep_before(file, Write::kAppend); }
int history_before_remove(const char* file) { return keep_before(file, Write::kRemove); }

void history_after_write() {
  if (change_for_one_write && change_depth == 1) end_change();
}

void reset_tree_change() {
  change_depth = 0;
  change_for_one_write = false;
  change_description.clear();
  touched.clear();
  change_told = false;
}
