// IMPORT BIOGRAPHIES of a fuzzed text file into a fuzzed biography file (the
// fuzzed bytes cut in two), for person 1 of a small name list.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shared/data/configuration.h"
#include "utilities/biography_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The form (file, person number, confirmed), the pause, then ESC.
  fuzz_begin("\"notes.txt\" ENTER \"1\" ENTER ENTER ENTER ENTER ENTER");
  fuzz_clear_directory();
  std::string text, biographies;
  fuzz_split(data, size, &text, &biographies);
  fuzz_put("KINFO.DAT", "SAMPLE10\r\n0\r\n\r\n\r\n\r\n\r\n\r\nN\r\n\r\nN\r\nNUL\r\n");
  fuzz_put("SAMPLE10.NAM", "John SMITH|1|1900|\r\nMary SMITH|2||\r\n");
  fuzz_put("NOTES.TXT", text);
  fuzz_put("SAMPLE10.BIO", biographies);
  load_configuration();
  import_biographies();
  return 0;
}
