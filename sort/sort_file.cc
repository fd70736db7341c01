// The sort of one file from start to end, and what every stage shares:
// failure, the temporary final file, clean-up.
//
// The file itself is only ever replaced, never rewritten in place: the sorted
// lines go to a temporary file that takes the file's name in one step once
// it is complete. Until then the file stands as it was, so every failure
// leaves it unchanged and nothing kept elsewhere is needed to recover it;
// run files are therefore deleted on every path, failures included.
#include <cstdlib>
#include <filesystem>

#include "shared/data/disk_guard.h"
#include "shared/data/dos_file.h"
#include "shared/data/name_lookup.h"
#include "shared/data/temp_files.h"
#include "sort/line_writer.h"
#include "sort/memory_block.h"
#include "sort/run_names.h"
#include "sort/sort_job.h"

namespace {

constexpr size_t kFreeMemoryMargin = 296;
constexpr size_t kSmallestBufferSetting = 3000;
constexpr unsigned long long kLargestBufferSetting = 0xFFFFFFFFull;  // positions are 32-bit
constexpr size_t kLargeBlock = 1024 * 1024;

// The host path of `name`, made absolute and free of "." and "..".
std::filesystem::path resolved(const char* name) {
  std::error_code ignored;
  return std::filesystem::weakly_canonical(std::filesystem::absolute(dos_host_path(name)), ignored);
}

bool same_file(const char* a, const char* b) { return resolved(a) == resolved(b); }

// True when the file to sort is itself one of the run files the sort would
// create and delete in the working directory.
bool is_own_run_file(const std::string& file_name) {
  std::filesystem::path path = resolved(file_name.c_str());
  return looks_like_run_file_name(path.filename().string()) && path.parent_path() == resolved(".");
}

void release_sort_memory(SortJob& job) {
  release_memory_block(job.buffer, job.buffer_size);
  release_memory_block(job.lines, job.line_capacity * sizeof(LineEntry));
  job.buffer = nullptr;
  job.lines = nullptr;
  job.line_count = 0;
}

}  // namespace

int sort_failure(SortJob& job, const char* message, const std::string& detail) {
  job.error_message = message;
  job.error_detail = detail;
  return -1;
}

size_t sort_buffer_size_from_environment() {
  if (const char* setting = std::getenv("KNFSORT_BUFFER")) {
    char* end = nullptr;
    unsigned long long value = std::strtoull(setting, &end, 10);
    if (end != setting && *end == '\0' && setting[0] != '-' && value >= kSmallestBufferSetting &&
        value <= kLargestBufferSetting) {
      return static_cast<size_t>(value);
    }
  }
  unsigned long free_bytes = free_memory_bytes();
  if (free_bytes <= kFreeMemoryMargin) return 0;
  free_bytes -= kFreeMemoryMargin;
  return free_bytes < DEFAULT_SORT_BUFFER ? free_bytes : DEFAULT_SORT_BUFFER;
}

DosFile* create_final(SortJob& job) {
  DosFile* out = open_temporary_file(job.final_temporary.c_str(), "w");
  if (out == nullptr) sort_failure(job, "Can't create ", job.final_temporary);
  return out;
}

int finish_final(SortJob& job, DosFile* file, LineWriter& writer, const char* stage) {
  line_writer_flush(writer);
  // finish_and_replace sees the write error of a failed flush in the file
  // and then removes the temporary file, leaving the sorted file as it was.
  if (finish_and_replace(file, job.final_temporary.c_str(), job.file_name.c_str()) != 0) {
    dos_remove(job.final_temporary.c_str());
    return sort_failure(job, "Write error while ", stage);
  }
  return 0;
}

void remove_run_files(SortJob& job) {
  for (long k = job.first_unmerged; k <= job.runs_written; ++k) {
    dos_remove_exact(run_file_name(k).c_str());
  }
  job.first_unmerged = job.runs_written + 1;
}

int sort_file(SortJob& job) {
  job.position_bytes = job.buffer_size <= 0xFFFF ? 2 : 4;
  if (job.buffer_size > 16 * kLargeBlock) job.io_block = kLargeBlock;
  job.final_temporary = same_file(FINAL_TEMPORARY, job.file_name.c_str()) ? SPARE_FINAL_TEMPORARY
                                                                            : FINAL_TEMPORARY;
  if (is_own_run_file(job.file_name)) return sort_failure(job, "Can't sort a run file", job.file_name);
  // Each line takes at least its line feed, its zero byte and a position.
  job.line_capacity = job.buffer_size / (2 + job.position_bytes) + 1;
  job.buffer = static_cast<char*>(reserve_memory_block(job.buffer_size));
  job.lines = static_cast<LineEntry*>(reserve_memory_block(job.line_capacity * sizeof(LineEntry)));
  if (job.buffer == nullptr || job.lines == nullptr) {
    release_sort_memory(job);
    return sort_failure(job, "Cannot allocate sort buffer", "");
  }

  int result;
  DosFile* probe = dos_open_exact(run_file_name(1).c_str(), "w+");
  if (probe == nullptr) {
    result = sort_failure(job, "Can't locate temporary file", "");
  } else {
    dos_close(probe);
    dos_remove_exact(run_file_name(1).c_str());
    result = run_phase(job);
    if (result == 0 && !job.sorted_in_memory) result = merge_passes(job);
  }
  remove_run_files(job);
  release_sort_memory(job);
  return result;
}
