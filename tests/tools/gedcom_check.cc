// gedcom_check FILE...: reads each GEDCOM file with the GEDCOM 5.5.1 checker
// of the export (gedcom/grammar_check.h) and prints its findings; the exit
// code is 0 when no file has one, 1 otherwise (2 when a file cannot be
// read). For the interchange benchmark and for checking files by hand.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "gedcom/grammar_check.h"

int main(int argc, char** argv) {
  int result = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read\n", argv[i]);
      return 2;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::vector<GrammarFinding> findings = check_gedcom_grammar(bytes);
    if (findings.empty()) {
      std::printf("%s: no finding\n", argv[i]);
      continue;
    }
    std::printf("%s: %zu finding(s)\n%s", argv[i], findings.size(), describe_findings(findings, 30).c_str());
    result = 1;
  }
  return result;
}
