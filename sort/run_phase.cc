// The run phase: the file is read into the sort buffer fill by fill; each
// fill is sorted and written, either as the whole sorted file (the file fits
// in one fill) or as the next run file.
//
// A line is taken into the fill when its bytes, its line feed, a zero byte
// and one more line-start position fit between the texts and the positions.
// A line that does not fit ends the fill and is carried over to the next;
// one that does not fit even into an empty buffer cannot be sorted. The file
// is read in text mode through large blocks; each line is copied into the
// buffer piece by piece, so a line may span blocks.
#include <cstring>

#include "shared/data/dos_file.h"
#include "sort/line_order.h"
#include "sort/line_writer.h"
#include "sort/progress.h"
#include "sort/run_names.h"
#include "sort/sort_job.h"

namespace {

// Bytes the next line may take with its line feed and zero byte.
size_t room_for_next_line(const SortJob& job) {
  size_t taken = job.text_used + (job.line_count + 1) * job.position_bytes;
  return taken < job.buffer_size ? job.buffer_size - taken : 0;
}

// Writes the sorted fill as the next run. 0 or -1.
int write_run(SortJob& job) {
  if (merge_width(job.longest_line, job.buffer_size) < 2) {
    return sort_failure(job, "Line too long to merge", job.file_name);
  }
  std::string name = run_file_name(++job.runs_written);
  DosFile* run = dos_open_exact(name.c_str(), "w");
  if (run == nullptr) return sort_failure(job, "Can't create ", name);
  LineWriter writer;
  line_writer_start(writer, run, job.io_block);
  sort_fill(job, writer);
  bool failed = line_writer_flush(writer) != 0;
  if (dos_close(run) != 0) failed = true;
  if (failed) return sort_failure(job, "Write error while ", "sorting");
  return 0;
}

// Writes the one fill as the sorted file. 0 or -1.
int write_whole_file(SortJob& job) {
  DosFile* out = create_final(job);
  if (out == nullptr) return -1;
  LineWriter writer;
  line_writer_start(writer, out, job.io_block);
  sort_fill(job, writer);
  job.sorted_in_memory = true;
  return finish_final(job, out, writer, "sorting");
}

// Ends the current fill with a run and moves the started line of `partial`
// bytes to the bottom of the buffer.
int carry_over(SortJob& job, size_t partial) {
  if (write_run(job) != 0) return -1;
  char* buffer = job.buffer;
  std::memmove(buffer, buffer + job.text_used, partial);
  job.text_used = 0;
  job.line_count = 0;
  return 0;
}

// Reads the whole file; `in` is open. 0 or -1.
int read_fills(SortJob& job, DosFile* in) {
  std::vector<char> block(job.io_block);
  size_t partial = 0;  // bytes of a started line at buffer + text_used
  for (;;) {
    size_t got = dos_read(in, block.data(), block.size());
    if (got == 0) {
      if (dos_read_error(in)) return sort_failure(job, "Read error on ", job.file_name);
      progress_line_read(0);
      // A last line without its line feed (or cut by a Ctrl-Z).
      if (partial > 0) return sort_failure(job, "Incorrect file format", job.file_name);
      return 0;
    }
    if (std::memchr(block.data(), '\0', got) != nullptr) {
      return sort_failure(job, "Incorrect file format", job.file_name);
    }
    const char* p = block.data();
    const char* end = p + got;
    while (p < end) {
      const char* feed = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      size_t piece = feed ? static_cast<size_t>(feed + 1 - p) : static_cast<size_t>(end - p);
      // The line so far, this piece and the zero byte must fit.
      while (partial + piece + 1 > room_for_next_line(job)) {
        if (job.line_count == 0) return sort_failure(job, "File too large", "");
        if (carry_over(job, partial) != 0) return -1;
      }
      char* text = job.buffer + job.text_used;
      std::memcpy(text + partial, p, piece);
      partial += piece;
      p += piece;
      if (feed == nullptr) break;
      size_t length = partial - 1;  // without the line feed
      text[partial] = '\0';
      uint64_t next_prefix = length > 8 ? line_key_prefix(text + 8, length - 8) : 0;
      uint64_t third_prefix = length > 16 ? line_key_prefix(text + 16, length - 16) : 0;
      job.lines[job.line_count++] =
          LineEntry{line_key_prefix(text, length), next_prefix, third_prefix,
                    static_cast<uint32_t>(job.text_used), static_cast<uint32_t>(length)};
      job.text_used += partial + 1;
      if (partial + 1 > job.longest_line) job.longest_line = partial + 1;
      progress_line_read(partial);
      partial = 0;
    }
  }
}

}  // namespace

int run_phase(SortJob& job) {
  DosFile* in = dos_open(job.file_name.c_str(), "r");
  if (in == nullptr) return sort_failure(job, "Can't open", job.file_name);
  job.text_used = 0;
  job.line_count = 0;
  int result = read_fills(job, in);
  dos_close(in);
  if (result != 0) return -1;
  return job.runs_written == 0 ? write_whole_file(job) : write_run(job);
}
