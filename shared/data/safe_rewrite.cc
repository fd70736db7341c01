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
// Putting files in place is one change of the tree's history (the change
// the caller has open, or one of its own). A temporary file that holds
// exactly what the data file holds is removed instead of renamed: nothing
// changed, so nothing goes into the history and a read-only tree is not
// refused. Before the first rename, every target that does change must
// belong to a tree this program may change (tree_change.h), so a refusal
// leaves every file as it was.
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

}  // namespace

int rewrite_data_file(const char* target, const char* temporary_name,
                      const std::function<int(DosFile* in, DosFile* out)>& filter,
                      RewriteOptions options) {
  std::vector<RewriteStep> steps{{target, temporary_name, filter, options}};
  return rewrite_data_files(steps);
}

int rewrite_data_files(std::vector<RewriteStep>& steps) {
  std::vector<PreparedFile> prepared;
  bool quiet = false;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (prepare(steps[i]) != 0) {
      for (size_t k = 0; k < i; ++k) dos_remove(steps[k].temporary_name);
      return -1;
    }
    prepared.push_back({steps[i].target, steps[i].temporary_name, nullptr});
    quiet = quiet || steps[i].options.quiet;
  }
  return put_files_in_place(prepared, nullptr, quiet) == 0 ? 0 : -1;
}

int put_files_in_place(std::vector<PreparedFile>& files, std::string* failed, bool quiet) {
  TreeChange change(nullptr);
  // `told`: the user has been told already (a tree another program holds).
  auto give_up = [&](size_t from, const std::string& target, bool told = false) {
    for (size_t k = from; k < files.size(); ++k) {
      if (files[k].open != nullptr) dos_close(files[k].open);
      files[k].open = nullptr;
      if (dos_exists(files[k].temporary_name.c_str())) dos_remove(files[k].temporary_name.c_str());
    }
    if (failed != nullptr) *failed = target;
    if (!quiet && !told) file_alert("CANNOT WRITE:", target.c_str());
    return told ? TREE_CHANGE_REFUSED : -1;
  };
  for (size_t i = 0; i < files.size(); ++i) {
    PreparedFile& file = files[i];
    if (file.open == nullptr) continue;
    DosFile* open = file.open;
    file.open = nullptr;  // closed (and on failure removed) by finish_temporary
    if (finish_temporary(open, file.temporary_name.c_str()) != 0) return give_up(0, file.target);
  }
  std::vector<bool> existed, unchanged;
  for (const PreparedFile& file : files) {
    existed.push_back(dos_exists(file.target.c_str()));
    unchanged.push_back(existed.back() && same_bytes(file.temporary_name.c_str(), file.target.c_str()));
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (!unchanged[i] && check_tree_change(files[i].target.c_str()) != 0) return give_up(0, files[i].target, true);
  }
  for (size_t i = 0; i < files.size(); ++i) {
    const PreparedFile& file = files[i];
    if (unchanged[i]) {
      dos_remove(file.temporary_name.c_str());
      continue;
    }
    const int replaced = replace_file(file.temporary_name.c_str(), file.target.c_str());
    if (replaced != 0) {
      // Files this call made new go again; a replaced one comes back from
      // the history (item 7).
      for (size_t k = 0; k < i; ++k) {
        if (!existed[k]) dos_remove(files[k].target.c_str());
      }
      return give_up(i, file.target, replaced == TREE_CHANGE_REFUSED);
    }
    if (::strcasecmp(file.target.c_str(), name_file) == 0) release_name_cache();
    if (::strcasecmp(file.target.c_str(), genealogy_file) == 0) release_family_links();
  }
  return 0;
}
