// TREE CHECK (tree_check.h): the tree is read once, every rule runs over
// every person, and the findings are printed one to a line, in person
// number order, on the pages of the family reports.
#include "family/tree_check.h"

#include "shared/console/line_editor.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/report/family_report_page.h"
#include "shared/report/output_device.h"

namespace {

constexpr const char* kTitle = "TREE CHECK";
constexpr const char* kHelpFile = "CHECK.HLP";
constexpr size_t kIndent = 6;  // continuation lines start under the name
constexpr size_t kBreakAfterComma = 40;  // a line broken at a comma or colon keeps this much

// Prints the findings and the last line; false when the user stopped it.
bool print_findings(const std::vector<TreeCheckFinding>& findings, const std::string& summary) {
  family_report_begin(kTitle);
  set_printout_help(kHelpFile);
  bool whole = true;
  for (const TreeCheckFinding& finding : findings) {
    const std::vector<std::string> lines = tree_check_lines(finding);
    if (!family_report_room(static_cast<int>(lines.size()))) {
      whole = false;
      break;
    }
    for (const std::string& line : lines) family_report_line(line);
  }
  if (whole && family_report_room(findings.empty() ? 1 : 2)) {
    if (!findings.empty()) family_report_line("");
    family_report_line(summary);
  } else {
    whole = false;
  }
  family_report_end();
  set_printout_help(nullptr);
  return whole && quit_printing == 0;
}

// The box that tells where a printout went, until a key is pressed.
void tell_where_printed(const std::string& summary) {
  const std::string where = std::string("PRINTED TO ") + print_destination;
  status_box(kTitle, summary.c_str(), where.c_str(), "PRESS ENTER TO CONTINUE ");
  char answer[2] = "";
  edit_field(answer, sizeof answer);
  status_box("", "", "", "");
}

}  // namespace

std::vector<std::string> tree_check_lines(const TreeCheckFinding& finding) {
  std::string line = report_format("%5u %s: ", finding.number, finding.name.c_str()) + finding.text;
  std::vector<std::string> lines;
  const size_t width = FAMILY_REPORT_WIDTH;
  while (line.size() > width) {
    // After the phrase's colon or a comma between two details, where one
    // stands far enough on; else at the last blank; else at the width.
    size_t cut = width - 1;
    while (cut >= kBreakAfterComma && !((line[cut] == ',' || line[cut] == ':') && line[cut + 1] == ' ')) --cut;
    if (cut >= kBreakAfterComma) {
      ++cut;
    } else {
      cut = line.rfind(' ', width);
    }
    const bool at_blank = cut != std::string::npos && cut > kIndent;
    if (!at_blank) cut = width;
    lines.push_back(line.substr(0, cut));
    line = std::string(kIndent, ' ') + line.substr(cut + (at_blank ? 1 : 0));
  }
  lines.push_back(line);
  return lines;
}

std::string tree_check_summary(const std::vector<TreeCheckFinding>& findings) {
  if (findings.empty()) return "NO FINDINGS";
  size_t persons = 0;
  for (size_t i = 0; i < findings.size(); ++i) {
    if (i == 0 || findings[i].number != findings[i - 1].number) ++persons;
  }
  return report_format("%zu FINDINGS IN %zu PERSONS", findings.size(), persons);
}

void run_tree_check() {
  status_box(kTitle, "CHECKING THE TREE", "", "");
  CheckedTree tree;
  const int read = tree_check_read(&tree);
  status_box("", "", "", "");
  if (read != 0) {
    release_family_links();
    return;
  }
  const std::vector<TreeCheckFinding> findings = tree_check_findings(tree);
  release_family_links();
  const std::string summary = tree_check_summary(findings);
  open_output_device();
  const bool to_screen = report_to_console();
  const bool whole = print_findings(findings, summary);
  close_output_device();
  clear_quit_printing();
  if (whole && !to_screen) tell_where_printed(summary);
}
