// TREE CHECK, item 4 of kinfolio's main menu: a report of every fact of the
// current tree that cannot be true or is most unlikely (the findings of
// tree_check_findings.h), printed to the printout destination like the
// family reports: the same page header, pauses and QUIT PRINTING?.
#pragma once

#include <string>
#include <vector>

#include "family/tree_check_findings.h"

// Reads the current tree, finds and prints. On the screen the pages pause,
// and F1 there shows CHECK.HLP; to a printer or file, a box says at the
// end how many findings went where. Nothing is printed when the name list
// cannot be opened or the genealogy file cannot be held (an alert says
// so). The family-links store is released afterwards; the screen is left
// for the caller to draw.
void run_tree_check();

// The report's lines of one finding: "%5u %s: %s" (number, name, finding),
// broken at a blank, with the rest indented, where it is wider than a page.
std::vector<std::string> tree_check_lines(const TreeCheckFinding& finding);
// The last line: "n FINDINGS IN m PERSONS", or "NO FINDINGS".
std::string tree_check_summary(const std::vector<TreeCheckFinding>& findings);
