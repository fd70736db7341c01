// The merge passes: sorted runs are merged, at most N at a time, until one
// merge writes the sorted file.
//
// With R runs and N the merge width, a first merge of m = R mod (N - 1)
// runs (N - 1 when that is 0; skipped when m is 1) leaves a count of runs
// that full N-way merges bring down to exactly N, which the last merge
// writes into the file. Merged runs get the next run numbers and the runs
// they came from are deleted at once, so the disk holds about one copy of
// the data in runs.
//
// Each run is read through its own block; its current line is used where it
// lies in the block, and only a line cut by the end of the block is moved to
// the front before the next read. The current lines are kept in the ordered
// entry array of insertion_merge.h, whose counters live in the job: they
// start once, before the first merge.
#include <cstring>
#include <memory>

#include "shared/data/dos_file.h"
#include "sort/line_order.h"
#include "sort/line_writer.h"
#include "sort/run_names.h"
#include "sort/sort_job.h"

namespace {

struct RunReader {
  DosFile* file = nullptr;
  std::string name;
  std::vector<char> block;
  size_t begin = 0;  // first unused byte
  size_t end = 0;    // bytes held
  bool finished = false;
};

enum class NextLine { kLine, kEnd, kReadError, kCutShort };

// The next line of a run (without its line feed) in *text, *length.
NextLine next_run_line(RunReader& run, const char** text, size_t* length) {
  size_t searched = run.begin;
  for (;;) {
    char* data = run.block.data();
    void* feed = std::memchr(data + searched, '\n', run.end - searched);
    if (feed != nullptr) {
      *text = data + run.begin;
      *length = static_cast<size_t>(static_cast<char*>(feed) - *text);
      run.begin += *length + 1;
      return NextLine::kLine;
    }
    if (run.finished) return run.begin == run.end ? NextLine::kEnd : NextLine::kCutShort;
    // Keep the started line, make room after it and read on.
    size_t held = run.end - run.begin;
    std::memmove(data, data + run.begin, held);
    run.begin = 0;
    run.end = held;
    searched = held;
    if (held == run.block.size()) run.block.resize(run.block.size() * 2);
    size_t got = dos_read(run.file, run.block.data() + held, run.block.size() - held);
    if (got == 0) {
      if (dos_read_error(run.file)) return NextLine::kReadError;
      run.finished = true;
    }
    run.end += got;
  }
}

struct Head {
  KeyedLine line;
  RunReader* run;
};

int head_order(const Head& a, const Head& b) { return compare_keyed(a.line, b.line); }

// Reads the next line of `head`'s run into it: 1 with a line, 0 at the end,
// -1 on an error (set in the job).
int advance(SortJob& job, Head& head) {
  const char* text;
  size_t length;
  switch (next_run_line(*head.run, &text, &length)) {
    case NextLine::kLine:
      head.line = KeyedLine{line_key_prefix(text, length), text, length};
      return 1;
    case NextLine::kEnd:
      return 0;
    case NextLine::kReadError:
      return sort_failure(job, "Read error on ", head.run->name);
    case NextLine::kCutShort:
      return sort_failure(job, "Not enough free space on disk!", "");
  }
  return -1;
}

void close_runs(std::vector<std::unique_ptr<RunReader>>& runs) {
  for (auto& run : runs) {
    if (run->file != nullptr) dos_close(run->file);
    run->file = nullptr;
  }
}

// Merges runs first .. last into the writer. 0 or -1.
int merge_into(SortJob& job, long first, long last, LineWriter& writer) {
  std::vector<std::unique_ptr<RunReader>> runs;
  std::vector<Head> heads;
  size_t block_size = job.io_block / 2 > job.longest_line ? job.io_block / 2 : job.longest_line;
  int result = 0;
  for (long k = first; k <= last && result == 0; ++k) {
    auto run = std::make_unique<RunReader>();
    run->name = run_file_name(k);
    run->file = dos_open_exact(run->name.c_str(), "r");
    if (run->file == nullptr) {
      result = sort_failure(job, "Can't open", run->name);
      break;
    }
    run->block.resize(block_size);
    Head head{KeyedLine{}, run.get()};
    runs.push_back(std::move(run));
    int got = advance(job, head);
    if (got < 0) result = -1;
    if (got > 0) {
      heads.push_back(head);
    } else {
      dos_close(head.run->file);  // an empty run is left out at once
      head.run->file = nullptr;
    }
  }
  if (result == 0) {
    order_entries(heads.data(), heads.size(), head_order);
    Head* current = heads.data();
    size_t live = heads.size();
    while (live > 0) {
      line_writer_put(writer, current->line.text, current->line.length);
      int got = advance(job, *current);
      if (got < 0) {
        result = -1;
        break;
      }
      if (got == 0) {
        dos_close(current->run->file);
        current->run->file = nullptr;
        ++current;
        --live;
      } else {
        place_first(current, live, job.counters, head_order);
      }
    }
  }
  close_runs(runs);
  return result;
}

// Deletes runs first .. last, which have been merged.
void remove_merged(SortJob& job, long last) {
  for (long k = job.first_unmerged; k <= last; ++k) dos_remove_exact(run_file_name(k).c_str());
  job.first_unmerged = last + 1;
}

// Merges runs first_unmerged .. last into a new run. 0 or -1.
int merge_to_run(SortJob& job, long last) {
  std::string name = run_file_name(++job.runs_written);
  DosFile* out = dos_open_exact(name.c_str(), "w");
  if (out == nullptr) return sort_failure(job, "Can't create ", name);
  LineWriter writer;
  line_writer_start(writer, out, job.io_block);
  int result = merge_into(job, job.first_unmerged, last, writer);
  bool failed = line_writer_flush(writer) != 0;
  if (dos_close(out) != 0) failed = true;
  if (result != 0) return -1;
  if (failed) return sort_failure(job, "Write error while ", "merging");
  remove_merged(job, last);
  return 0;
}

// Merges the remaining runs into the sorted file. 0 or -1.
int merge_to_file(SortJob& job) {
  DosFile* out = create_final(job);
  if (out == nullptr) return -1;
  LineWriter writer;
  line_writer_start(writer, out, job.io_block);
  if (merge_into(job, job.first_unmerged, job.runs_written, writer) != 0) {
    dos_close(out);
    dos_remove(job.final_temporary.c_str());
    return -1;
  }
  if (finish_final(job, out, writer, "merging") != 0) return -1;
  remove_merged(job, job.runs_written);
  return 0;
}

}  // namespace

long merge_width(size_t longest_line, size_t buffer_size) {
  for (long n = MAXIMUM_MERGE_WIDTH; n >= 2; --n) {
    size_t need = static_cast<size_t>(n) * (longest_line + STREAM_BUFFER) + longest_line;
    if (need < buffer_size) return n;
  }
  return 1;
}

int merge_passes(SortJob& job) {
  long width = merge_width(job.longest_line, job.buffer_size);
  if (width < 2) return sort_failure(job, "Line too long to merge", job.file_name);
  job.counters = MergeCounters{};
  long total = job.runs_written;
  if (total > width) {
    long m = total % (width - 1);
    if (m == 0) m = width - 1;
    if (m != 1 && merge_to_run(job, job.first_unmerged + m - 1) != 0) return -1;
  }
  while (job.runs_written - job.first_unmerged + 1 > width) {
    if (merge_to_run(job, job.first_unmerged + width - 1) != 0) return -1;
  }
  return merge_to_file(job);
}
