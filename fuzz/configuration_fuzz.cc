// The configuration loader over any KINFO.DAT and tree settings file (the
// fuzzed bytes cut in two), then the file names it derives and a save.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shared/data/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_begin("");
  fuzz_clear_directory();
  std::string configuration, settings;
  fuzz_split(data, size, &configuration, &settings);
  fuzz_put("KINFO.DAT", configuration);
  // The settings file of the tree the configuration names, and of the
  // default tree, whichever is asked for.
  std::string base = configuration.substr(0, configuration.find_first_of("\r\n"));
  if (!base.empty() && base.size() < 60 && base.find('/') == std::string::npos &&
      base.find('\0') == std::string::npos) {
    fuzz_put((base + ".DAT").c_str(), settings);
  }
  fuzz_put("SAMPLE10.DAT", settings);
  load_configuration();
  derive_data_file_names();
  save_configuration();
  return 0;
}
