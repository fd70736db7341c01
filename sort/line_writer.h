// Buffered output of lines to a file opened through the file layer.
//
// Lines are gathered in a large block and handed to the file in one write,
// so the cost per line is one copy. A failed write is remembered and the
// block dropped; the caller learns of it from line_writer_finish.
#pragma once

#include <cstring>
#include <vector>

#include "shared/data/dos_file.h"

struct LineWriter {
  DosFile* file = nullptr;
  std::vector<char> block;  // pending bytes, block.size() is the capacity
  size_t used = 0;
  bool failed = false;
};

void line_writer_start(LineWriter& writer, DosFile* file, size_t block_size);
// Hands the pending bytes to the file; 0, or -1 once any write has failed.
int line_writer_flush(LineWriter& writer);

// Appends `length` bytes of text and a line feed.
inline void line_writer_put(LineWriter& writer, const char* text, size_t length) {
  if (writer.used + length + 1 > writer.block.size()) {
    line_writer_flush(writer);
    if (length + 1 > writer.block.size()) writer.block.resize(length + 1);
  }
  char* out = writer.block.data() + writer.used;
  std::memcpy(out, text, length);
  out[length] = '\n';
  writer.used += length + 1;
}
