// A checker of GEDCOM 5.5.1 files, strict where other programs are strict:
// the test of every file the export writes.
//
// It reads the bytes as they are on disk and reports, with line numbers:
// - a line that is not "level [@xref@ ]TAG[ value]" (leading or trailing
//   blanks, an empty value after its blank, a level with a leading zero,
//   control characters, a line longer than 255 bytes);
// - a level that rises by more than one, or a file that does not start at 0;
// - a tag that is neither of the standard nor an extension ("_TAG");
// - a CONT or CONC line under a tag that takes none;
// - a pointer to a record the file does not hold, an identifier defined
//   twice or longer than 20 characters, an "@" in a text that is not doubled;
// - a header without SOUR, GEDC (VERS 5.5.1, FORM LINEAGE-LINKED), CHAR or a
//   SUBM pointing to a submitter record, a file not ending with TRLR;
// - a CHAR that does not tell the truth about the bytes (ASCII with a byte
//   above 127, UTF-8 that is not valid UTF-8);
// - a DATE without value or outside the standard's date grammar;
// - a person's NAME with other than none or one pair of surname slashes.
#pragma once

#include <string>
#include <vector>

struct GrammarFinding {
  long line;         // 1-based; 0 for the file as a whole
  std::string what;  // what is wrong, with the text that shows it
};

std::vector<GrammarFinding> check_gedcom_grammar(const std::string& bytes);

// The findings one per line ("line 12: ..."), at most `limit` of them and a
// count of the rest: for test failures and the command-line checker.
std::string describe_findings(const std::vector<GrammarFinding>& findings, size_t limit = 20);
