// The index page and the style sheet of the family web site (web_pages.h).
//
// The index lists every person in the name list's surname order, under the
// first letter of the surname; a bar of those letters at the top links to
// each group. A surname that begins with something other than a letter or a
// digit goes under "#". Names show surname first, as written: "ASHBURN,
// Charles, Jr.".
#include <string>
#include <vector>

#include "family/web_page_frame.h"
#include "family/web_pages.h"
#include "family/web_text.h"
#include "shared/console/code_page_437.h"
#include "shared/data/surname_key.h"

namespace {

// The letter a surname-first key is grouped under (code page 437).
unsigned char group_of(const std::string& key) {
  // An empty key goes under "#". The byte is read as unsigned, so code page 437 letters at 128 and
  // above compare as large numbers rather than negative ones.
  const unsigned char c = key.empty() ? '#' : static_cast<unsigned char>(key[0]);
  // Uppercase A-Z, digits and every byte from 128 up each get a group of their own. Any other
  // first byte, a lowercase one included, goes under "#".
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 128;
  return letter ? c : '#';
}

// The anchor is "L" followed by the decimal number that cp437_glyph returns for the byte. The same
// group always gets the same id, and the id is written in ASCII only.
std::string anchor_of(unsigned char group) {
  return "L" + std::to_string(static_cast<unsigned long>(cp437_glyph(group)));
}

// Surname first, built from split_person_name. Surname "ASHBURN", given "Charles" and rest ", Jr."
// give "ASHBURN, Charles, Jr.". Without given names the surname and the rest run together with no
// comma between them.
std::string index_name(const std::string& name) {
  const NameParts parts = split_person_name(name.c_str());
  if (parts.given.empty()) return parts.surname + parts.rest;
  return parts.surname + ", " + parts.given + parts.rest;
}

// One heading of the index, with the persons under it in tree.surname_order.
struct Group {
  unsigned char letter;
  std::vector<uint32_t> persons;
};

}  // namespace

std::string web_index_page(const WebSiteContext& site) {
  const WebTree& tree = *site.tree;
  // Groups are made in the order their first person appears in surname_order, so both the bar and
  // the headings follow the sorted surnames. group_at maps a first byte to its index in groups and
  // holds -1 until that byte's first person.
  std::vector<Group> groups;
  std::vector<int> group_at(256, -1);
  for (uint32_t i : tree.surname_order) {
    // The group comes from the name as shown on the site, the same name the list below prints.
    const unsigned char letter = group_of(surname_first_key(shown_name(tree.persons[i]).c_str()));
    if (group_at[letter] < 0) {
      group_at[letter] = static_cast<int>(groups.size());
      groups.push_back({letter, {}});
    }
    groups[static_cast<size_t>(group_at[letter])].persons.push_back(i);
  }

  std::string out;
  // Only a size hint: room for the frame plus about 90 bytes for each person's line.
  out.reserve(256 + tree.persons.size() * 90);
  // An empty page title makes the head's title the site's title alone.
  append_page_start(&out, site, "");
  out += "<h1>";
  append_web_text(&out, site.title);
  // The count covers every person in the tree. Only exactly one reads "person", so zero reads "0
  // persons".
  out += "</h1>\n<p class=\"count\">" + std::to_string(tree.persons.size()) +
         (tree.persons.size() == 1 ? " person" : " persons") + "</p>\n";
  // With no persons there is no bar. The page then holds only the title and the count.
  if (!groups.empty()) {
    out += "<nav class=\"letters\">";
    for (const Group& g : groups) {
      out += "<a href=\"#" + anchor_of(g.letter) + "\">";
      // The letter goes through append_web_text like the names, so a code page 437 letter is
      // written the same way it is in the names.
      append_web_text(&out, std::string(1, static_cast<char>(g.letter)));
      out += "</a> ";
    }
    out += "</nav>\n";
  }
  for (const Group& g : groups) {
    // This id is the same string that the bar's link points to, so each letter in the bar jumps to
    // its heading.
    out += "<h2 id=\"" + anchor_of(g.letter) + "\">";
    append_web_text(&out, std::string(1, static_cast<char>(g.letter)));
    out += "</h2>\n<ul class=\"index\">\n";
    for (uint32_t i : g.persons) {
      const WebPerson& p = tree.persons[i];
      // Each person's page is named by the person's number plus ".html", the file that
      // web_person_page's output is written to.
      out += "<li><a href=\"" + std::to_string(p.number) + ".html\">";
      append_web_text(&out, index_name(shown_name(p)));
      out += "</a>";
      const std::string years = shown_years(p);
      // The years are appended as they come from shown_years, not passed through append_web_text.
      // The span is left out when there are no years.
      if (!years.empty()) out += " <span class=\"years\">" + years + "</span>";
      out += "</li>\n";
    }
    out += "</ul>\n";
  }
  append_page_end(&out, site);
  return out;
}

const std::string& web_style_sheet() {
  // Built once, on the first call, and returned by reference, so every caller shares the one
  // string for the life of the program.
  static const std::string kStyle = R"(/* The family web site: one style sheet for every page. */
body {
  margin: 0;
  font-family: Georgia, "Times New Roman", serif;
  line-height: 1.45;
  color: #222;
  background: #faf7f0;
}
header {
  background: #3b5b45;
  padding: 0.6em 1em;
}
header a {
  color: #fff;
  font-weight: bold;
  text-decoration: none;
  font-size: 1.1em;
}
main {
  max-width: 62em;
  margin: 0 auto;
  padding: 0.5em 1em 2em;
}
footer {
  max-width: 62em;
  margin: 0 auto;
  padding: 1em;
  border-top: 1px solid #d8ccb4;
  color: #666;
  font-size: 0.85em;
}
h1 {
  color: #3b5b45;
  margin: 0.4em 0 0.1em;
  font-size: 1.9em;
}
h2 {
  color: #3b5b45;
  font-size: 1.2em;
  margin: 1.5em 0 0.4em;
  border-bottom: 1px solid #d8ccb4;
}
h2[id] {
  scroll-margin-top: 3em;
}
a {
  color: #1f4e8c;
}
.years {
  color: #6b6255;
}
p.years {
  margin: 0 0 1em;
  font-size: 1.1em;
}
table.facts {
  border-collapse: collapse;
}
table.facts th {
  text-align: left;
  vertical-align: top;
  font-weight: normal;
  color: #6b6255;
  padding: 0.15em 1.2em 0.15em 0;
}
table.facts td {
  padding: 0.15em 0;
}
ul.family {
  padding-left: 1.2em;
}
nav.letters {
  position: sticky;
  top: 0;
  background: #faf7f0;
  padding: 0.4em 0;
  border-bottom: 1px solid #d8ccb4;
}
nav.letters a {
  display: inline-block;
  min-width: 1.7em;
  padding: 0.2em 0;
  text-align: center;
  font-weight: bold;
  text-decoration: none;
}
ul.index {
  list-style: none;
  padding: 0;
  columns: 2 20em;
}
ul.index li {
  break-inside: avoid;
  padding: 0.1em 0;
}
div.chart {
  overflow-x: auto;
}
svg.chart {
  display: block;
  max-width: 100%;
  height: auto;
  margin: 0.5em 0;
}
svg.chart rect {
  fill: #fff;
  stroke: #8a7f6c;
  stroke-width: 1.5;
}
svg.chart rect.m {
  stroke: #1f4e8c;
}
svg.chart rect.f {
  stroke: #a2395b;
}
svg.chart rect.self {
  fill: #e9f1e6;
  stroke: #3b5b45;
  stroke-width: 2.5;
}
svg.chart a:hover rect {
  fill: #fff6d8;
}
svg.chart text {
  font-family: Arial, Helvetica, sans-serif;
  font-size: 13px;
  fill: #222;
}
svg.chart text.years {
  font-size: 12px;
  fill: #6b6255;
}
svg.chart path {
  fill: none;
  stroke: #b3a68d;
  stroke-width: 1.5;
}
p.note {
  color: #6b6255;
  font-style: italic;
}
@media (max-width: 40em) {
  main {
    padding: 0.5em 0.6em 1.5em;
  }
  h1 {
    font-size: 1.5em;
  }
  ul.index {
    columns: 1;
  }
  /* Charts keep names readable and scroll sideways. */
  svg.chart {
    min-width: 34em;
  }
}
@media print {
  body {
    background: #fff;
    color: #000;
  }
  header,
  nav.letters {
    display: none;
  }
  a {
    color: #000;
    text-decoration: none;
  }
  svg.chart {
    break-inside: avoid;
  }
  h2 {
    break-after: avoid;
  }
}
)";
  return kStyle;
}
