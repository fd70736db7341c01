// Test support for the sort engine: a scratch directory per test, a sort of
// given bytes with a given buffer, and a plain in-memory model of what a
// sort must produce.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/data/test_scratch.h"
#include "sort/progress.h"
#include "sort/sort_job.h"

// What the model expects: the sorted file, or the error message.
struct ExpectedSort {
  bool ok;
  std::string bytes;    // the sorted file on disk when ok
  std::string message;  // the error message when not
};

// The file as text mode reads it (the closing Ctrl-Z bytes end it, another
// Ctrl-Z is dropped, CR LF and a lone CR become LF), cut into lines; a last
// line without a line feed or a zero byte anywhere is an "Incorrect file
// format". Lines are ordered byte by byte as signed values, a beginning of
// another line first, and written back with CR LF.
inline ExpectedSort model_sort(const std::string& disk) {
  std::string text = disk.substr(0, disk.find_last_not_of('\x1a') + 1);
  if (text.find_first_not_of('\x1a') == std::string::npos) text.clear();
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1a') continue;
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      plain += '\n';
      continue;
    }
    plain += text[i];
  }
  if (plain.find('\0') != std::string::npos || (!plain.empty() && plain.back() != '\n')) {
    return {false, "", "Incorrect file format"};
  }
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < plain.size()) {
    size_t feed = plain.find('\n', start);
    lines.push_back(plain.substr(start, feed - start));
    start = feed + 1;
  }
  std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<signed char>(x) < static_cast<signed char>(y);
    });
  });
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return {true, out, ""};
}

class SortTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    stop_progress();
    ::unsetenv("KNFSORT_BUFFER");
  }
  void TearDown() override {
    stop_progress();
    ::unsetenv("KNFSORT_BUFFER");
    ScratchTest::TearDown();
  }

  // Writes `bytes` to FILE.TXT and sorts it with a buffer of `buffer_size`;
  // the job is kept in job_. Returns sort_file's result.
  int sort_bytes(const std::string& bytes, size_t buffer_size = DEFAULT_SORT_BUFFER,
                 const std::string& name = "FILE.TXT") {
    put(name, bytes);
    job_ = SortJob();
    job_.file_name = name;
    job_.buffer_size = buffer_size;
    return sort_file(job_);
  }
  std::string message() const { return job_.error_message ? job_.error_message : ""; }

  // Files in the scratch directory other than `keep`.
  std::vector<std::string> other_files(const std::string& keep = "FILE.TXT") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch_)) {
      std::string name = entry.path().filename().string();
      if (name != keep) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  SortJob job_;
};
