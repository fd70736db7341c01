// What the fuzz targets share: a scratch working directory, the fuzzed
// bytes put into files through the file layer, a key source that answers
// every question and then leaves, and the reset of every layer between two
// inputs, so that no input sees what an earlier one left.
//
// Each target defines LLVMFuzzerTestOneInput. Built with clang and
// -fsanitize=fuzzer (make fuzz), libFuzzer drives it; in the normal build
// replay_main.cc feeds it every file of its corpus (a ctest per target).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Makes a scratch directory the working directory (once per process) and
// puts every layer back as a fresh program has it; `keys` (key script
// tokens) are what the program reads, ESC after them.
void fuzz_begin(const char* keys);
// Writes `bytes` to the file `name` in the working directory, as they are
// (nothing when the file layer cannot create a file of that name).
void fuzz_put(const char* name, const std::string& bytes);
// Removes every file of the working directory.
void fuzz_clear_directory();
// The fuzzed bytes cut in two at a position the first byte chooses.
void fuzz_split(const uint8_t* data, size_t size, std::string* first, std::string* second);
