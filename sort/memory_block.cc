// Memory blocks as private anonymous mappings.
#include "sort/memory_block.h"

#include <sys/mman.h>

namespace {

constexpr size_t kHugePageWorthwhile = 4 * 1024 * 1024;

}  // namespace

void* reserve_memory_block(size_t bytes) {
  // A zero-byte request returns nullptr, the same as a refusal.
  if (bytes == 0) return nullptr;
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (block == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
  // Only blocks of 4 MiB or more get the huge-page advice; its result is not checked, so a refusal
  // still leaves an ordinary block.
  if (bytes >= kHugePageWorthwhile) ::madvise(block, bytes, MADV_HUGEPAGE);
#endif
  return block;
}

void release_memory_block(void* block, size_t bytes) {
  if (block != nullptr) ::munmap(block, bytes);
}
