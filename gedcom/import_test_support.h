// Test support for the GEDCOM import: a scratch directory per test, GEDCOM
// text written into it, and the new tree's files read back as they are on
// disk.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gedcom/import_gedcom.h"
#include "gedcom/import_makers.h"
#include "shared/console/program.h"
#include "shared/data/test_scratch.h"

// GEDCOM lines, each ended with "\n".
inline std::string lines(std::initializer_list<const char*> text) {
  std::string out;
  for (const char* line : text) out += std::string(line) + "\n";
  return out;
}

class ImportTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    use_key_script("");
  }
  // Imports `gedcom` (written as T.GED) into the tree NEW; the result of the import.
  int import(const std::string& gedcom, const char* base = "NEW") {
    put("T.GED", gedcom);
    return run_gedcom_import("T.GED", base);
  }
  // A file of the new tree with its CR LF line ends as plain LF.
  static std::string text(const std::string& name) {
    std::string bytes = get(name);
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
      out += bytes[i];
    }
    return out;
  }
};
