// One sort of one file: the state that the run phase, the merges and the
// clean-up share, and the operations of each stage.
//
// The sort buffer holds the texts of one fill: each line as its bytes, its
// line feed and a zero byte, from the bottom up. Every line also takes a
// line-start position (2 bytes while the buffer is below 64 KB, 4 above),
// counted against the buffer from the top down, so a buffer of a given size
// always cuts a file into the same runs. The positions themselves are kept
// in `lines`, each with the line's key prefixes, which make comparisons
// cheap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sort/insertion_merge.h"

constexpr size_t DEFAULT_SORT_BUFFER = 32767;
constexpr size_t SMALLEST_LONGEST_LINE = 512;  // line buffers are never smaller
constexpr size_t STREAM_BUFFER = 512;          // counted per run in the merge width
constexpr long MAXIMUM_MERGE_WIDTH = 10;
constexpr const char* FINAL_TEMPORARY = "KNFSORT.TMP";
constexpr const char* SPARE_FINAL_TEMPORARY = "KNFSORT2.TMP";

// One line of the current fill. Three key prefixes (bytes 1-24)
// settle most comparisons of lines with long common beginnings, such as
// surname keys, without touching the texts.
struct LineEntry {
  uint64_t prefix;       // key prefix of the text (line_order.h)
  uint64_t next_prefix;  // key prefix of the text after its eighth byte
  uint64_t third_prefix;  // key prefix of the text after its sixteenth byte
  uint32_t offset;  // of the text in the sort buffer
  uint32_t length;  // without the line feed
};

struct SortJob {
  std::string file_name;         // the file being sorted
  size_t buffer_size = DEFAULT_SORT_BUFFER;
  size_t position_bytes = 2;     // counted per line against the buffer
  char* buffer = nullptr;        // the sort buffer, buffer_size bytes
  LineEntry* lines = nullptr;    // the lines of the current fill
  size_t line_count = 0;
  size_t line_capacity = 0;      // the most lines a fill can hold
  size_t text_used = 0;          // bytes of the buffer taken by texts
  size_t longest_line = SMALLEST_LONGEST_LINE;  // with line feed and zero byte
  long runs_written = 0;         // R: runs created so far
  long first_unmerged = 1;       // a: runs below it are merged and deleted
  MergeCounters counters;        // of the run merges
  std::string final_temporary;   // the file that replaces the sorted file
  bool sorted_in_memory = false;  // the whole file fitted in one fill
  const char* error_message = nullptr;  // set when a stage fails
  std::string error_detail;
  size_t io_block = 16 * 1024;   // bytes per read or write of the file layer
};

// Sets the job's error; returns -1 for the caller to pass on.
int sort_failure(SortJob& job, const char* message, const std::string& detail);

// The buffer size a sort uses: KNFSORT_BUFFER=BYTES from the environment
// when that is a number from 3,000 to 4,294,967,295, otherwise the free
// memory less a margin of 296 bytes, at most 32,767.
size_t sort_buffer_size_from_environment();

// Reads the file, sorts it fill by fill and writes either the whole sorted
// file (sorted_in_memory) or runs 1 .. runs_written. 0 or -1.
int run_phase(SortJob& job);
// Sorts the lines of the current fill and hands them to the writer, whose
// owner flushes it and learns of write errors.
struct LineWriter;
void sort_fill(SortJob& job, LineWriter& writer);

// The merge width for a longest line: the largest N from 10 down to 2 with
// N x (longest + 512) + longest below the buffer size; 1 when none.
long merge_width(size_t longest_line, size_t buffer_size);
// Merges runs first_unmerged .. runs_written into the sorted file, in passes
// of at most N runs. 0 or -1.
int merge_passes(SortJob& job);

// Deletes every run file of the job that may still exist (the merged ones
// are gone already).
void remove_run_files(SortJob& job);

// The whole sort of `job.file_name` (buffer_size set by the caller): 0 when
// the file holds its sorted lines, -1 with the error set and the file as it
// was.
int sort_file(SortJob& job);

// The sorted file is written to job.final_temporary and then put in the
// file's place in one step, so that a failed write leaves the file as it
// was. create_final: the open temporary file, or nullptr with "Can't
// create " set. finish_final: flushes the writer and replaces the file;
// 0, or -1 with "Write error while " and `stage` set.
struct DosFile;
DosFile* create_final(SortJob& job);
int finish_final(SortJob& job, DosFile* file, LineWriter& writer, const char* stage);
