// knfsort on a fuzzed file with the smallest buffer (3,000 bytes), so that
// most inputs go through run files and merges. A sort that succeeds must
// leave the lines in order.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shared/data/dos_file.h"
#include "sort/line_order.h"
#include "sort/sort_job.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_begin("");
  fuzz_clear_directory();
  fuzz_put("SORTME.TXT", std::string(reinterpret_cast<const char*>(data), size));
  SortJob job;
  job.file_name = "SORTME.TXT";
  job.buffer_size = 3000;
  if (sort_file(job) != 0) return 0;
  // Lines in order: compare each with the next, without the line feeds.
  // The file read back as the sort reads it (text mode).
  std::string sorted;
  DosFile* in = dos_open("SORTME.TXT", "r");
  if (in == nullptr) __builtin_trap();
  for (int c; (c = dos_getc(in)) != DOS_EOF;) sorted.push_back(static_cast<char>(c));
  dos_close(in);
  size_t start = 0;
  std::string previous;
  bool first = true;
  while (start < sorted.size()) {
    size_t end = sorted.find('\n', start);
    if (end == std::string::npos) end = sorted.size();
    std::string line = sorted.substr(start, end - start);
    if (!first && compare_lines(previous.data(), previous.size(), line.data(), line.size()) > 0) {
      __builtin_trap();
    }
    previous = line;
    first = false;
    start = end + 1;
  }
  return 0;
}
