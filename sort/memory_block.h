// Large blocks of memory for the sort buffer and its line entries.
//
// A block is reserved from the system without being touched: pages are
// only made real as the sort fills them, so the line-entry array can be
// reserved at the most lines a fill could ever hold. Large blocks ask for
// huge pages, which spares the page faults of filling hundreds of megabytes.
#pragma once

#include <cstddef>

// `bytes` of zeroed memory, or nullptr when the system refuses.
void* reserve_memory_block(size_t bytes);
void release_memory_block(void* block, size_t bytes);
