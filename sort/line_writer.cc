// Buffered line output: one file-layer write per block.
#include "sort/line_writer.h"

void line_writer_start(LineWriter& writer, DosFile* file, size_t block_size) {
  writer.file = file;
  writer.block.resize(block_size);
  writer.used = 0;
  writer.failed = false;
}

int line_writer_flush(LineWriter& writer) {
  // Once a write has failed, pending bytes are dropped unwritten; used is reset either way, so
  // later puts never reach the file.
  if (writer.used > 0 && !writer.failed) {
    if (dos_write(writer.file, writer.block.data(), writer.used) != 0) writer.failed = true;
  }
  writer.used = 0;
  return writer.failed ? -1 : 0;
}
