// A whole GEDCOM import of the fuzzed file into a new tree in a scratch
// directory; every question is answered with ENTER or ESC.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "gedcom/import_gedcom.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_begin("ENTER ENTER ENTER");
  fuzz_clear_directory();
  fuzz_put("KINFO.DAT", "SAMPLE10\r\n0\r\n\r\n\r\n\r\n\r\n\r\nN\r\n\r\nN\r\nNUL\r\n");
  fuzz_put("FUZZ.GED", std::string(reinterpret_cast<const char*>(data), size));
  run_gedcom_import("FUZZ.GED", "FUZZED");
  return 0;
}
