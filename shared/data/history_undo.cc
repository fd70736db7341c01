// Undoing changes from a tree's history.
//
// What a data file held before change k is found in the oldest change from
// k on that kept the file: its saved file, or "absent". A change that kept
// only the start of the file (it appended) refers on to the file's state
// after it, which is again found further on, or is the file as it is now;
// its kept last bytes must still stand where they stood, or the file was
// changed outside the suite and is not put back blindly. A file no change
// from k on kept has not changed since and stays.
//
// Every file is written through the safe rewrite as one change of the
// history, the new contents copied as bytes from where they are kept; the
// files that did not exist before are removed afterwards, each kept in the
// history first.
#include "shared/data/history_undo.h"

#include <strings.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shared/data/configuration.h"
#include "shared/data/console_output.h"
#include "shared/data/dos_file.h"
#include "shared/data/family_links.h"
#include "shared/data/history_store.h"
#include "shared/data/name_lookup.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/tree_change.h"

namespace {

// Where a file's earlier state is: nowhere (it did not exist), or the first
// `length` bytes of the file `path`.
struct KeptState {
  bool found = true;   // false: the kept state does not fit any more
  bool absent = false;
  std::string path;
  long length = 0;
};

std::string bytes_at(const std::string& path, long from, size_t count) {
  std::string bytes(count, '\0');
  DosFile* in = dos_open(path.c_str(), "rb");
  if (in == nullptr || dos_seek(in, from) != 0) {
    if (in != nullptr) dos_close(in);
    return "";
  }
  bytes.resize(dos_read(in, bytes.data(), count));
  dos_close(in);
  return bytes;
}

// The state of the tree's file `extension` before changes[from].
KeptState state_before(const std::vector<HistoryChange>& changes, size_t from, const std::string& base,
                       const std::string& extension) {
  for (size_t i = from; i < changes.size(); ++i) {
    for (const HistoryFile& file : changes[i].files) {
      if (file.extension != extension) continue;
      KeptState state;
      if (file.kind == 'A') {
        state.absent = true;
      } else if (file.kind == 'F') {
        state.path = changes[i].folder + "/" + extension;
        state.length = file.length;
      } else {
        state = state_before(changes, i + 1, base, extension);
        const long anchor_at = file.length - static_cast<long>(file.anchor.size());
        if (!state.found || state.absent || state.length < file.length ||
            bytes_at(state.path, anchor_at, file.anchor.size()) != file.anchor) {
          state.found = false;
        }
        state.length = file.length;
      }
      return state;
    }
  }
  KeptState now;
  now.path = base + "." + extension;
  now.length = dos_file_length(now.path.c_str());
  now.absent = now.length < 0;
  return now;
}

// Copies the kept bytes into the temporary file of the rewrite.
int copy_kept(const KeptState& state, DosFile* out) {
  DosFile* in = dos_open(state.path.c_str(), "rb");
  if (in == nullptr) return -1;
  char chunk[32768];
  long left = state.length;
  while (left > 0) {
    size_t want = left > static_cast<long>(sizeof chunk) ? sizeof chunk : static_cast<size_t>(left);
    size_t n = dos_read(in, chunk, want);
    if (n == 0 || dos_write(out, chunk, n) != 0) break;
    left -= static_cast<long>(n);
  }
  bool failed = dos_read_error(in) || left > 0;
  dos_close(in);
  return failed ? -1 : 0;
}

void release_caches_of(const std::string& file) {
  if (::strcasecmp(file.c_str(), name_file) == 0) release_name_cache();
  if (::strcasecmp(file.c_str(), genealogy_file) == 0) release_family_links();
}

}  // namespace

int undo_changes(const char* base, int count) {
  const std::vector<HistoryChange> changes = read_history(base);
  if (count < 1 || static_cast<size_t>(count) > changes.size()) return -1;
  const size_t first = changes.size() - static_cast<size_t>(count);
  const std::string tree = base;
  char description[96];
  std::snprintf(description, sizeof description, "UNDO %d CHANGES: %.60s", count,
                changes[first].description.c_str());
  TreeChange change(description);
  if (check_tree_change((tree + ".NAM").c_str()) != 0) return -1;

  std::vector<std::string> files;
  std::vector<KeptState> states;
  for (const char* extension : HISTORY_EXTENSIONS) {
    bool touched = false;
    for (size_t i = first; i < changes.size(); ++i) {
      for (const HistoryFile& file : changes[i].files) touched = touched || file.extension == extension;
    }
    if (!touched) continue;
    KeptState state = state_before(changes, first, tree, extension);
    if (!state.found) {
      file_alert("CANNOT UNDO:", (tree + "." + extension).c_str());
      return -1;
    }
    files.push_back(tree + "." + extension);
    states.push_back(state);
  }

  static const char* const kTemporaries[] = {"UNDO1.TMP", "UNDO2.TMP", "UNDO3.TMP",
                                             "UNDO4.TMP", "UNDO5.TMP", "UNDO6.TMP"};
  std::vector<RewriteStep> steps;
  for (size_t i = 0; i < files.size(); ++i) {
    if (states[i].absent) continue;
    const KeptState state = states[i];
    RewriteOptions options;
    options.missing_ok = true;
    options.binary = true;
    steps.push_back({files[i].c_str(), kTemporaries[steps.size()],
                     [state](DosFile*, DosFile* out) { return copy_kept(state, out); }, options});
  }
  if (!steps.empty() && rewrite_data_files(steps) != 0) return -1;
  for (size_t i = 0; i < files.size(); ++i) {
    if (!states[i].absent || !dos_exists(files[i].c_str())) continue;
    int kept = history_before_remove(files[i].c_str());
    if (kept == 0 && dos_remove(files[i].c_str()) != 0) {
      file_alert("CANNOT WRITE:", files[i].c_str());
      kept = -1;
    }
    history_after_write();
    if (kept != 0) return -1;
    release_caches_of(files[i]);
  }
  return 0;
}
