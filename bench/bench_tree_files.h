// The files of the generated tree BENCH that the benchmarks write.
#pragma once

#include <cstdio>
#include <cstdlib>

// Opens `name` for writing, or ends the benchmark with a message.
inline FILE* create_bench_file(const char* name) {
  FILE* file = std::fopen(name, "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "cannot create %s\n", name);
    std::exit(1);
  }
  return file;
}

// Writes KINFO.DAT: BENCH is the current tree and reports go to `device`.
inline void write_bench_configuration(const char* device = "NUL") {
  FILE* kinfo = create_bench_file("KINFO.DAT");
  std::fprintf(kinfo, "BENCH\r\n0\r\n\r\n\r\n\r\n\r\n\r\nN\r\nY\r\nN\r\n%s\r\n", device);
  std::fclose(kinfo);
}
