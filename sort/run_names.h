// Names of the run files, the sorted pieces of a file being sorted, kept in
// the working directory while the sort runs.
#pragma once

#include <string>

// The name of run k (k >= 1). Runs 1 to 676 are "srtaa" to "srtzz": the
// first letter counts (k - 1) / 26 and the second (k - 1) mod 26 from "a".
// Later runs take three letters ("srtaaa" for run 677 up to "srtzzz"), then
// four, and so on: each length holds 26 times as many names as the one
// before, so no file that fits on the disk runs out of names and no longer
// name can be taken for a shorter one.
std::string run_file_name(long k);

// True when `base_name` (no directory) is spelled like a run file name, in
// any case.
bool looks_like_run_file_name(const std::string& base_name);
