// The ordered entry array of a k-way merge.
//
// A merge keeps the current line of every source in an array, ordered. The
// first entry's line is written; its source's next line replaces it and is
// moved to its place among the others, which are still in order: a binary
// search, placing it before an equal line. Sorted input makes one source
// supply many lines in a row, so the array counts how often the new line
// stayed first ("stays", weighted by the comparisons a binary search would
// have cost) and how often it moved; while stays lead, one comparison with
// the second entry is tried first.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

struct MergeCounters {
  uint64_t stays = 0;  // binary-search comparisons saved by lines that stayed first
  uint64_t moves = 0;  // lines that had to move
};

// Orders entries[0 .. count) by `compare` (insertion sort; count is small).
template <class Entry, class Compare>
void order_entries(Entry* entries, size_t count, Compare compare) {
  for (size_t i = 1; i < count; ++i) {
    Entry moving = entries[i];
    size_t j = i;
    while (j > 0 && compare(moving, entries[j - 1]) < 0) {
      entries[j] = entries[j - 1];
      --j;
    }
    entries[j] = moving;
  }
}

// entries[1 .. count) are in order; moves entries[0] to its place.
template <class Entry, class Compare>
void place_first(Entry* entries, size_t count, MergeCounters& counters, Compare compare) {
  if (count < 2) return;
  uint64_t saved = static_cast<uint64_t>(std::bit_width(count + 1) - 1);
  if (counters.stays > counters.moves && count > 2 && compare(entries[0], entries[1]) <= 0) {
    counters.stays += saved;
    return;
  }
  // First entry in [1, count) that the new line does not sort after.
  size_t low = 1;
  size_t high = count;
  while (low < high) {
    size_t middle = low + (high - low) / 2;
    if (compare(entries[0], entries[middle]) > 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  size_t place = low - 1;
  if (place == 0) {
    counters.stays += saved;
    return;
  }
  Entry moving = entries[0];
  std::memmove(static_cast<void*>(entries), entries + 1, place * sizeof(Entry));
  entries[place] = moving;
  ++counters.moves;
}
