// A person's page of the family web site (web_pages.h).
//
// The facts come from the genealogy record that the family-links store
// gives for the number, with the marriages that only the spouse's record
// names added (web_marriages); names and years of the relatives from the tree in memory;
// the texts from the person's blocks. A hidden (living) person keeps the
// links to the family but shows no date, place, item or text, and neither
// does a marriage of theirs.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "family/web_charts.h"
#include "family/web_page_frame.h"
#include "family/web_pages.h"
#include "family/web_text.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"

namespace {

constexpr const char* kFullNameMark = "Full name - ";

bool blank(const char* text) {
  for (; *text != '\0'; ++text) {
    if (*text != ' ') return false;
  }
  return true;
}

// "12 MAR 1845 in Lancaster Co., PA", or the part that is known.
std::string date_and_place(const char* date, const char* place) {
  std::string text;
  if (!blank(date)) text = web_text(date);
  if (!blank(place)) text += (text.empty() ? "" : " in ") + web_text(place);
  return text;
}

void fact_row(std::string* out, const std::string& heading, const std::string& value) {
  if (value.empty()) return;
  *out += "<tr><th>" + heading + "</th><td>" + value + "</td></tr>\n";
}

void facts(std::string* out, const WebPerson& p, const GenealogyRecord& r) {
  std::string rows;
  if (p.sex == 'M') fact_row(&rows, "Sex", "Male");
  if (p.sex == 'F') fact_row(&rows, "Sex", "Female");
  if (!p.hidden) {
    fact_row(&rows, "Born", date_and_place(r.birth_date, r.birth_place));
    fact_row(&rows, "Died", date_and_place(r.death_date, r.death_place));
    for (int i = 0; i < 5; ++i) {
      if (blank(r.misc[i])) continue;
      const std::string heading =
          blank(item_headings[i]) ? "Item " + std::to_string(i + 1) : web_text(item_headings[i]);
      fact_row(&rows, heading, web_text(r.misc[i]));
    }
  }
  if (!rows.empty()) *out += "<table class=\"facts\">\n" + rows + "</table>\n";
}

void open_list(std::string* out, const char* heading) {
  *out += "<h2>";
  *out += heading;
  *out += "</h2>\n<ul class=\"family\">\n";
}

void parents(std::string* out, const WebTree& tree, const WebPerson& p) {
  if (p.father == 0 && p.mother == 0) return;
  open_list(out, "Parents");
  if (p.father != 0) {
    *out += "<li>Father: ";
    append_person_link(out, tree, p.father);
    *out += "</li>\n";
  }
  if (p.mother != 0) {
    *out += "<li>Mother: ";
    append_person_link(out, tree, p.mother);
    *out += "</li>\n";
  }
  *out += "</ul>\n";
}

void spouses(std::string* out, const WebTree& tree, const WebPerson& p, const GenealogyRecord& r) {
  const std::vector<Marriage> marriages = web_marriages(tree, p, r);
  if (marriages.empty()) return;
  open_list(out, "Spouses");
  for (const Marriage& m : marriages) {
    const unsigned spouse = person_number_in_range(m.spouse);
    *out += "<li>";
    append_person_link(out, tree, spouse);
    const WebPerson* other = tree.find(spouse);
    const bool hidden = p.hidden || (other != nullptr && other->hidden);
    const std::string marriage = hidden ? "" : date_and_place(m.date, m.place);
    if (!marriage.empty()) *out += ", married " + marriage;
    *out += "</li>\n";
  }
  *out += "</ul>\n";
}

void relatives(std::string* out, const WebTree& tree, const WebPerson& p, const char* heading,
               const std::vector<const WebPerson*>& persons, bool mark_half) {
  if (persons.empty()) return;
  open_list(out, heading);
  for (const WebPerson* other : persons) {
    *out += "<li>";
    append_person_link(out, tree, other->number);
    const bool full = p.father != 0 && p.mother != 0 && other->father == p.father &&
                      other->mother == p.mother;
    if (mark_half && !full) *out += " (half-sibling)";
    *out += "</li>\n";
  }
  *out += "</ul>\n";
}

// The biography: lines run on into paragraphs, an empty line between two.
void biography(std::string* out, const std::vector<std::string>& lines) {
  std::string paragraph;
  bool any = false;
  auto end_paragraph = [&]() {
    if (paragraph.empty()) return;
    if (!any) *out += "<h2>Biography</h2>\n";
    any = true;
    *out += "<p>" + paragraph + "</p>\n";
    paragraph.clear();
  };
  for (const std::string& line : lines) {
    if (blank(line.c_str())) {
      end_paragraph();
      continue;
    }
    if (!paragraph.empty()) paragraph += " ";
    append_web_text(&paragraph, line);
  }
  end_paragraph();
}

// The references: a paragraph each. Lines that keep a GEDCOM line for the
// export ("_1 OCCU Farmer") and the full name of an import are no reading.
void references(std::string* out, const std::vector<std::string>& lines) {
  bool any = false;
  for (const std::string& line : lines) {
    if (blank(line.c_str()) || line[0] == '_' || line.rfind(kFullNameMark, 0) == 0) continue;
    if (!any) *out += "<h2>References</h2>\n";
    any = true;
    *out += "<p>" + web_text(line) + "</p>\n";
  }
}

// The imported full name when the name list holds it shortened.
std::string full_name(const WebPerson& p, const std::vector<std::string>& reference_lines) {
  for (const std::string& line : reference_lines) {
    if (line.rfind(kFullNameMark, 0) == 0 && line.size() > std::string(kFullNameMark).size()) {
      return line.substr(std::string(kFullNameMark).size());
    }
  }
  return p.name;
}

}  // namespace

std::string web_person_page(const WebSiteContext& site, const WebPerson& p) {
  const WebTree& tree = *site.tree;
  char number[NUMBER_SIZE];
  std::snprintf(number, sizeof number, "%u", p.number);
  find_person_record(number);
  const GenealogyRecord record = current_genealogy;
  std::vector<std::string> reference_lines;
  std::vector<std::string> biography_lines;
  if (!p.hidden) {
    reference_lines = web_block_lines(site.references, tree.references, p.number);
    biography_lines = web_block_lines(site.biographies, tree.biographies, p.number);
  }
  const std::string name = web_text(p.hidden ? shown_name(p) : full_name(p, reference_lines));

  std::string out;
  out.reserve(8192);
  append_page_start(&out, site, name);
  out += "<h1>" + name + "</h1>\n";
  const std::string years = shown_years(p);
  if (!years.empty()) out += "<p class=\"years\">" + years + "</p>\n";
  facts(&out, p, record);
  parents(&out, tree, p);
  spouses(&out, tree, p, record);
  relatives(&out, tree, p, "Children", web_children(tree, p.number), false);
  relatives(&out, tree, p, "Siblings", web_siblings(tree, p), true);
  biography(&out, biography_lines);
  references(&out, reference_lines);
  std::string chart;
  if (append_ancestor_chart(&chart, tree, p)) {
    out += "<h2>Ancestors</h2>\n<div class=\"chart\">\n" + chart + "</div>\n";
  }
  chart.clear();
  if (append_descendant_chart(&chart, tree, p)) {
    out += "<h2>Descendants</h2>\n<div class=\"chart\">\n" + chart + "</div>\n";
  }
  append_page_end(&out, site);
  return out;
}
