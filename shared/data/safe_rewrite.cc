// The safe rewrite of one or several data files.
//
// Each file goes through three steps: the data file is opened for reading,
// the disk-space guard agrees, and the caller's filter writes the new
// contents into a temporary file, which is then synced and closed. Only when
// every temporary file of a rewrite is complete does the first rename
// happen, so a failure before the renames changes nothing. A temporary file
// is removed on every failure. Replacing a tree's name list or genealogy file
// releases the copy of it held in memory, which no longer matches.
//
// The user learns of a failure through the data layer's file alert (the
// console shows it in the alert box): "CANNOT OPEN:" for a data file that
// exists but cannot be read, "CANNOT WRITE:" for one whose new contents could
// not be written or put in place. A refusal of the disk-space guard shows the
// guard's own message. A filter that abandons the rewrite shows its own.
//
// A temporary file that holds exactly what the data file holds is removed
// instead of renamed: nothing changed, so nothing goes into the tree's
// history and a read-only tree is not refused. Before the first rename,
// every target that does change must belong to a tree this program may
// change (tree_change.h), so a refusal leaves every file as it was.
#include "shared/data/safe_rewrite.h"

#include <strings.h>

#include <cstring>

#include "shared/data/configuration.h"
#include "shared/data/console_output.h"
#include "shared/data/disk_guard.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/data/temp_files.h"
#include "shared/data/tree_change.h"

namespace {

void complain(const char* what, const char* file_name, const RewriteOptions& options) {
  if (!options.quiet) file_alert(what, file_name);
}

// Writes the temporary file of one step and closes it; 0 when it is complete
// on disk, -1 (nothing left behind) otherwise.
int prepare(const RewriteStep& step) {
  const RewriteOptions& options = step.options;
  DosFile* in = dos_open(step.target, options.binary ? "rb" : "r");
  if (in == nullptr && !(options.missing_ok && !dos_exists(step.target))) {
    complain("CANNOT OPEN:", step.target, options);
    return -1;
  }
  if (check_disk_space(step.target, options.quiet) != 0) {
    if (in != nullptr) dos_close(in);
    return -1;
  }
  // Registered, so a program ended by a signal removes it.
  DosFile* out = open_temporary_file(step.temporary_name, options.binary ? "wb" : "w");
  if (out == nullptr) {
    if (in != nullptr) dos_close(in);
    dos_remove(step.temporary_name);
    complain("CANNOT WRITE:", step.target, options);
    return -1;
  }
  int verdict = step.filter ? step.filter(in, out) : -1;
  bool read_failed = in != nullptr && dos_read_error(in);
  bool write_failed = dos_write_error(out);
  if (in != nullptr) dos_close(in);
  if (verdict != 0 || read_failed || write_failed) {
    dos_close(out);
    dos_remove(step.temporary_name);
    // A filter that stops at a failed write has not abandoned the rewrite.
    if (write_failed) {
      complain("CANNOT WRITE:", step.target, options);
    } else if (verdict == 0) {
      complain("CANNOT OPEN:", step.target, options);
    }
    return -1;
  }
  if (finish_temporary(out, step.temporary_name) != 0) {
    complain("CANNOT WRITE:", step.target, options);
    return -1;
  }
  return 0;
}

// Whether two files hold the same bytes.
bool same_bytes(const char* one, const char* other) {
  long length = dos_file_length(one);
  if (length < 0 || length != dos_file_length(other)) return false;
  DosFile* a = dos_open(one, "rb");
  DosFile* b = dos_open(other, "rb");
  bool same = a != nullptr && b != nullptr;
  char chunk_a[16384], chunk_b[16384];
  while (same) {
    size_t n = dos_read(a, chunk_a, sizeof chunk_a);
    same = dos_read(b, chunk_b, sizeof chunk_b) == n && std::memcmp(chunk_a, chunk_b, n) == 0;
    if (n == 0) break;
  }
  same = same && !dos_read_error(a) && !dos_read_error(b);
  if (a != nullptr) dos_close(a);
  if (b != nullptr) dos_close(b);
  return same;
}

// A prepared step whose temporary file changes nothing: it is removed.
bool changes_nothing(const RewriteStep& step) {
  if (!same_bytes(step.temporary_name, step.target)) return false;
  dos_remove(step.temporary_name);
  return true;
}

// Renames a prepared temporary file over its target; -1 (temporary file
// removed, target as before) when that fails.
int put_in_place(const RewriteStep& step) {
  int replaced = replace_file(step.temporary_name, step.target);
  if (replaced != 0) {
    dos_remove(step.temporary_name);
    // A refusal has been told already.
    if (replaced != TREE_CHANGE_REFUSED) complain("CANNOT WRITE:", step.target, step.options);
    return -1;
  }
  if (::strcasecmp(step.target, name_file) == 0) release_name_cache();
  if (::strcasecmp(step.target, genealogy_file) == 0) release_family_links();
  return 0;
}

}  // namespace

int rewrite_data_file(const char* target, const char* temporary_name,
                      const std::function<int(DosFile* in, DosFile* out)>& filter,
                      RewriteOptions options) {
  RewriteStep step{target, temporary_name, filter, options};
  std::vector<RewriteStep> steps{step};
  return rewrite_data_files(steps);
}

int rewrite_data_files(std::vector<RewriteStep>& steps) {
  TreeChange change(nullptr);
  for (size_t i = 0; i < steps.size(); ++i) {
    if (prepare(steps[i]) != 0) {
      for (size_t k = 0; k < i; ++k) dos_remove(steps[k].temporary_name);
      return -1;
    }
  }
  std::vector<bool> unchanged(steps.size());
  bool refused = false;
  for (size_t i = 0; i < steps.size(); ++i) {
    unchanged[i] = changes_nothing(steps[i]);
    if (!unchanged[i] && !refused) refused = check_tree_change(steps[i].target) != 0;
  }
  int result = refused ? -1 : 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (unchanged[i]) continue;
    if (result != 0) {
      dos_remove(steps[i].temporary_name);
    } else if (put_in_place(steps[i]) != 0) {
      result = -1;
    }
  }
  return result;
}
