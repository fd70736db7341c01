// Sorting the lines of one fill: chunked quicksort, then a merge of the
// chunks.
//
// The fill's lines are cut into at most 32 consecutive chunks of nearly
// equal size (later chunks take the extra lines). Each chunk is sorted by a
// quicksort that takes its pivot from the middle (the median of the middle
// three once the chunk has 16 lines or more), gathers the lines equal to the
// pivot beside it and leaves them out of both sides, and recurses into the
// smaller side only, so its depth stays logarithmic. The chunks are then
// merged through the ordered entry array of insertion_merge.h. On sorted or
// nearly sorted input that merge takes one comparison per line.
#include <algorithm>
#include <utility>

#include "sort/line_order.h"
#include "sort/line_writer.h"
#include "sort/sort_job.h"

namespace {

constexpr size_t kMostChunks = 32;
constexpr size_t kInsertionLimit = 8;  // partitions this small are finished by insertion

struct EntryOrder {
  const char* base;
  int operator()(const LineEntry& a, const LineEntry& b) const {
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    if (a.length <= 8 || b.length <= 8) return (a.length > b.length) - (a.length < b.length);
    if (a.next_prefix != b.next_prefix) return a.next_prefix < b.next_prefix ? -1 : 1;
    if (a.length <= 16 || b.length <= 16) return (a.length > b.length) - (a.length < b.length);
    return compare_keyed(a.third_prefix, base + a.offset + 16, a.length - 16, b.third_prefix,
                         base + b.offset + 16, b.length - 16);
  }
};

void insertion_sort(LineEntry* lines, size_t count, const EntryOrder& order) {
  for (size_t i = 1; i < count; ++i) {
    LineEntry moving = lines[i];
    size_t j = i;
    while (j > 0 && order(moving, lines[j - 1]) < 0) {
      lines[j] = lines[j - 1];
      --j;
    }
    lines[j] = moving;
  }
}

void quicksort(LineEntry* lines, size_t count, const EntryOrder& order) {
  while (count > kInsertionLimit) {
    size_t middle = count / 2;
    if (count >= 16) {
      // Median of the middle line and its two neighbours into the middle.
      LineEntry* a = &lines[middle - 1];
      LineEntry* b = &lines[middle];
      LineEntry* c = &lines[middle + 1];
      if (order(*a, *b) > 0) std::swap(*a, *b);
      if (order(*b, *c) > 0) {
        std::swap(*b, *c);
        if (order(*a, *b) > 0) std::swap(*a, *b);
      }
    }
    std::swap(lines[0], lines[middle]);
    const LineEntry pivot = lines[0];
    // [0, less) below the pivot, [less, i) equal, [greater, count) above.
    size_t less = 0;
    size_t i = 1;
    size_t greater = count;
    while (i < greater) {
      int c = order(lines[i], pivot);
      if (c < 0) {
        std::swap(lines[less++], lines[i++]);
      } else if (c > 0) {
        std::swap(lines[i], lines[--greater]);
      } else {
        ++i;
      }
    }
    size_t below = less;
    size_t above = count - greater;
    if (below < above) {
      quicksort(lines, below, order);
      lines += greater;
      count = above;
    } else {
      quicksort(lines + greater, above, order);
      count = below;
    }
  }
  insertion_sort(lines, count, order);
}

// The current line of one chunk in the chunk merge.
struct ChunkHead {
  const LineEntry* next;
  const LineEntry* end;
};

}  // namespace

void sort_fill(SortJob& job, LineWriter& writer) {
  size_t count = job.line_count;
  if (count == 0) return;
  const char* base = job.buffer;
  EntryOrder order{base};
  LineEntry* lines = job.lines;
  if (count == 1) {
    line_writer_put(writer, base + lines[0].offset, lines[0].length);
    return;
  }
  size_t chunks = std::min(count, kMostChunks);
  ChunkHead heads[kMostChunks];
  size_t start = 0;
  for (size_t j = 0; j < chunks; ++j) {
    size_t size = (count - start) / (chunks - j);
    quicksort(lines + start, size, order);
    heads[j] = ChunkHead{lines + start, lines + start + size};
    start += size;
  }
  auto head_order = [&order](const ChunkHead& a, const ChunkHead& b) { return order(*a.next, *b.next); };
  order_entries(heads, chunks, head_order);
  MergeCounters counters;  // fresh for each fill, once its chunk heads are ordered
  ChunkHead* first = heads;
  size_t live = chunks;
  while (live > 0) {
    const LineEntry& line = *first->next;
    line_writer_put(writer, base + line.offset, line.length);
    if (++first->next == first->end) {
      ++first;
      --live;
    } else {
      place_first(first, live, counters, head_order);
    }
  }
}
