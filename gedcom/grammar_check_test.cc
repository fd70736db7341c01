// The GEDCOM 5.5.1 checker: a small valid file has no finding, and each
// fault put into it is found, on its line.
#include "gedcom/grammar_check.h"

#include <gtest/gtest.h>

namespace {

std::string file(const std::string& charset, const std::string& body) {
  return "0 HEAD\r\n1 SOUR X\r\n1 SUBM @U1@\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR " +
         charset + "\r\n0 @U1@ SUBM\r\n1 NAME Me\r\n" + body + "0 TRLR\r\n";
}

const std::string kBody =
    "0 @I1@ INDI\r\n1 NAME Ann /LEE/\r\n1 BIRT\r\n2 DATE ABT 1850\r\n1 FAMS @F1@\r\n"
    "1 NOTE a@@b\r\n2 CONC c\r\n2 CONT d\r\n1 _KEPT x\r\n0 @F1@ FAM\r\n1 WIFE @I1@\r\n";

TEST(GrammarCheck, AValidFileHasNoFinding) {
  EXPECT_EQ(describe_findings(check_gedcom_grammar(file("ASCII", kBody))), "");
  // The added record ends with a bare LF and carries a two-byte UTF-8 character, both of which
  // must pass under CHAR UTF-8.
  EXPECT_EQ(describe_findings(check_gedcom_grammar(file("UTF-8", kBody + "0 @N1@ NOTE Ren\xC3\xA9\n"))), "");
  // A byte-order mark is allowed when CHAR is UTF-8.
  EXPECT_EQ(describe_findings(check_gedcom_grammar("\xEF\xBB\xBF" + file("UTF-8", kBody))), "");
}

struct Fault {
  std::string gedcom;
  long line;
  // This only has to be a piece of the finding's text; the finding's line must match exactly.
  const char* finding;  // a part of the finding's text
};

TEST(GrammarCheck, EachFaultIsFound) {
  const Fault faults[] = {
      {file("ASCII", kBody + "0 @I2@ INDI\r\n2 NAME x\r\n"), 22, "level 2 after level 0"},
      {file("ASCII", kBody + "0 @I2@ INDI\r\n1 MISC x\r\n"), 22, "tag MISC is not of the standard"},
      {file("ASCII", kBody + "0 @I2@ INDI\r\n1 PLAC x\r\n2 CONC y\r\n"), 23, "CONC under PLAC"},
      {file("ASCII", kBody + "0 @I2@ INDI\r\n1 ADDR x\r\n2 CONC y\r\n"), 23, "CONC under ADDR"},
      {file("ASCII", kBody + "0 @I2@ INDI\r\n1 FAMC @F9@\r\n"), 22, "points at @F9@"},
      {file("ASCII", kBody + "0 @I1@ INDI\r\n"), 21, "defined twice"},
      {file("ASCII", kBody + "0 @I2@ INDI\r\n1 NOTE a@b\r\n"), 22, "not doubled"},
      {file("ASCII", kBody + "0 @I2@ INDI\r\n1 BURI \r\n"), 22, "trailing blank"},
      {file("ASCII", kBody + "0 @I2@ INDI\r\n1 NOTE " + std::string(250, 'x') + "\r\n"), 22, "at most 255"},
      {file("ASCII", kBody + "0 @I2@ INDI\r\n1 BIRT\r\n2 DATE\r\n"), 23, "DATE without a value"},
      {file("ASCII", kBody + "0 @I2@ INDI\r\n1 BIRT\r\n2 DATE Abt. 1850\r\n"), 23, "outside the grammar"},
      {file("ASCII", kBody + "0 @I2@ INDI\r\n01 BIRT\r\n"), 22, "no level"},
      {file("ASCII", kBody + "0 @I2@ INDI\r\n1 NAME \xC3\xA9\r\n"), 22, "CHAR ASCII, but a byte above 127"},
      {file("UTF-8", kBody + "0 @I2@ INDI\r\n1 NAME \x82\r\n"), 22, "bytes that are no UTF-8"},
      {file("ANSI", kBody), 0, "CHAR ANSI is none of"},
      {file("ASCII", kBody) + "\r\n", 22, "empty line"},
      {file("ASCII", kBody).substr(0, file("ASCII", kBody).size() - 2), 21, "no line end"},
      {file("ASCII", kBody + "0 @I2@ INDI\r\n1 @X1@ NOTE x\r\n"), 22, "identifier on a line of level 1"},
      {"0 HEAD\r\n1 CHAR ASCII\r\n0 TRLR\r\n", 0, "no SOUR"},
      {"0 HEAD\r\n1 CHAR ASCII\r\n0 TRLR\r\n", 0, "no GEDC with VERS 5.5.1"},
      {"0 HEAD\r\n1 CHAR ASCII\r\n0 TRLR\r\n", 0, "no SUBM"},
      {"0 HEAD\r\n1 SUBM @I1@\r\n0 @I1@ INDI\r\n0 TRLR\r\n", 0, "is no submitter record"},
      {"0 HEAD\r\n1 SOUR X\r\n0 TRLR\r\n", 0, "no CHAR"},
      {file("ASCII", kBody) + "0 @I9@ INDI\r\n", 22, "does not end with 0 TRLR"},
      {"1 HEAD\r\n0 TRLR\r\n", 1, "does not begin with 0 HEAD"},
      {file("ASCII", kBody + "0 @I2@ INDI\r\n1 NAME Gerald R/Jr/Ford/\r\n"), 22, "NAME with 3 slashes"},
  };
  // A fault passes when any finding has both its line and its text. Other findings in the same
  // file are allowed: "1 HEAD" also gives "level 1 after level -1".
  for (const Fault& f : faults) {
    const std::vector<GrammarFinding> findings = check_gedcom_grammar(f.gedcom);
    bool found = false;
    for (const GrammarFinding& finding : findings) {
      if (finding.line == f.line && finding.what.find(f.finding) != std::string::npos) found = true;
    }
    // On failure all findings of that file are printed, to show where the expected one went.
    EXPECT_TRUE(found) << f.finding << " on line " << f.line << "; found:\n" << describe_findings(findings);
  }
}

}  // namespace
