// The charts of a person's page (web_charts.h).
//
// Both charts run from left to right, one column per generation. The
// ancestor chart numbers its places as the ancestor list does (the person 1,
// the father of place k at 2k, the mother at 2k + 1); place k of generation
// g stands at the height (2j + 1) * 2^(G - g) in half rows, j = k - 2^(g-1),
// G the deepest generation shown, so every person stands half-way between
// the parents. The descendant chart gives each person without children
// shown a row of its own, in birth order, and puts a parent half-way between
// the first and the last child. Both walks are bounded by their generations,
// so a loop in the parent links (a person recorded as an ancestor of
// itself) only repeats a box; the descendant chart also stops at
// WEB_CHART_MOST_BOXES boxes and says so.
//
// Boxes are SVG links to the persons' pages; everything of the tree in them
// is escaped. Colours and fonts come from the style sheet.
#include "family/web_charts.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "family/web_text.h"

namespace {

constexpr int kBoxWidth = 210;
constexpr int kBoxHeight = 44;
constexpr int kColumnGap = 34;
constexpr int kHalfRow = 26;  // two half rows hold a box and the gap under it
constexpr int kMargin = 6;
constexpr size_t kNameLength = 27;  // characters that fit in a box

int column_x(int generation) { return kMargin + (generation - 1) * (kBoxWidth + kColumnGap); }

std::string format(const char* pattern, int a, int b) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

void open_svg(std::string* out, int generations, int half_rows, const char* what,
              const WebPerson& person) {
  const int width = column_x(generations) + kBoxWidth + kMargin;
  const int height = half_rows * kHalfRow + 2 * kMargin;
  *out += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" viewBox=\"0 0 ";
  *out += format("%d %d", width, height);
  *out += format("\" width=\"%d\" height=\"%d\" role=\"img\" aria-label=\"", width, height);
  *out += what;
  *out += " of ";
  append_web_text(out, shown_name(person));
  *out += "\">\n";
}

// A box whose middle is at half row `middle` of column `generation`.
void box(std::string* out, const WebPerson& p, int generation, int middle, bool self) {
  const int x = column_x(generation);
  const int y = kMargin + middle * kHalfRow - kBoxHeight / 2;
  const std::string& name = shown_name(p);
  const std::string shown = shortened(name, kNameLength);
  *out += "<a href=\"" + std::to_string(p.number) + ".html\">";
  if (shown != name) {
    *out += "<title>";
    append_web_text(out, name);
    *out += "</title>";
  }
  *out += "<rect class=\"";
  *out += self ? "self" : p.sex == 'M' ? "m" : p.sex == 'F' ? "f" : "u";
  *out += format("\" x=\"%d\" y=\"%d\"", x, y);
  *out += format(" width=\"%d\" height=\"%d\" rx=\"4\"/>", kBoxWidth, kBoxHeight);
  const std::string years = shown_years(p);
  // A name without years stands in the middle of its box.
  *out += format("<text x=\"%d\" y=\"%d\">", x + 8, y + (years.empty() ? 27 : 18));
  append_web_text(out, shown);
  *out += "</text>";
  if (!years.empty()) {
    *out += format("<text class=\"years\" x=\"%d\" y=\"%d\">", x + 8, y + 36);
    *out += years + "</text>";
  }
  *out += "</a>\n";
}

// A line from the right edge of a box in column `generation` at half row
// `from` to the left edge of the next column at half row `to`, added to the
// chart's one path of lines.
void connector(std::string* lines, int generation, int from, int to) {
  const int x1 = column_x(generation) + kBoxWidth;
  const int x2 = column_x(generation + 1);
  *lines += format("M%d %d", x1, kMargin + from * kHalfRow);
  *lines += format("H%dV%d", (x1 + x2) / 2, kMargin + to * kHalfRow);
  *lines += "H" + std::to_string(x2);
}

void append_lines(std::string* out, const std::string& lines) {
  if (!lines.empty()) *out += "<path d=\"" + lines + "\"/>\n";
}

int generation_of(int place) {
  int g = 0;
  while ((1 << g) <= place) ++g;
  return g;
}

// Descendant chart: one box, its generation, its half row, its parent box.
struct Placed {
  const WebPerson* person;
  int generation;
  int middle;
  int parent;  // index in the list, -1 for the person
};

// Places `p` and its descendants below it from half row `*next_row` on;
// returns the half row of p's middle.
int place_descendants(const WebTree& tree, const WebPerson& p, int generation, int parent,
                      std::vector<Placed>* placed, int* next_row, int* left_out) {
  const int index = static_cast<int>(placed->size());
  placed->push_back({&p, generation, 0, parent});
  std::vector<int> middles;
  if (generation < WEB_DESCENDANT_GENERATIONS) {
    for (const WebPerson* child : web_children(tree, p.number)) {
      if (static_cast<int>(placed->size()) >= WEB_CHART_MOST_BOXES) {
        ++*left_out;
        continue;
      }
      middles.push_back(
          place_descendants(tree, *child, generation + 1, index, placed, next_row, left_out));
    }
  }
  int middle;
  if (middles.empty()) {
    middle = *next_row + 1;
    *next_row += 2;
  } else {
    middle = (middles.front() + middles.back()) / 2;
  }
  (*placed)[static_cast<size_t>(index)].middle = middle;
  return middle;
}

}  // namespace

bool append_ancestor_chart(std::string* out, const WebTree& tree, const WebPerson& person) {
  constexpr int kPlaces = (1 << WEB_ANCESTOR_GENERATIONS) - 1;
  std::vector<const WebPerson*> place(kPlaces + 1, nullptr);
  place[1] = &person;
  int deepest = 1;
  for (int k = 1; 2 * k + 1 <= kPlaces; ++k) {
    if (place[k] == nullptr) continue;
    place[2 * k] = tree.find(place[k]->father);
    place[2 * k + 1] = tree.find(place[k]->mother);
    if (place[2 * k] != nullptr || place[2 * k + 1] != nullptr) {
      deepest = std::max(deepest, generation_of(2 * k));
    }
  }
  if (deepest == 1) return false;
  auto middle_of = [deepest](int k) {
    const int g = generation_of(k);
    return (2 * (k - (1 << (g - 1))) + 1) << (deepest - g);
  };
  open_svg(out, deepest, 1 << deepest, "Ancestors", person);
  std::string lines;
  for (int k = 2; k <= kPlaces; ++k) {
    if (place[k] == nullptr) continue;
    connector(&lines, generation_of(k / 2), middle_of(k / 2), middle_of(k));
  }
  append_lines(out, lines);
  for (int k = 1; k <= kPlaces; ++k) {
    if (place[k] != nullptr) box(out, *place[k], generation_of(k), middle_of(k), k == 1);
  }
  *out += "</svg>\n";
  return true;
}

bool append_descendant_chart(std::string* out, const WebTree& tree, const WebPerson& person) {
  std::vector<Placed> placed;
  int rows = 0;
  int left_out = 0;
  place_descendants(tree, person, 1, -1, &placed, &rows, &left_out);
  if (placed.size() == 1) return false;
  int generations = 1;
  for (const Placed& p : placed) generations = std::max(generations, p.generation);
  open_svg(out, generations, rows, "Descendants", person);
  std::string lines;
  for (const Placed& p : placed) {
    if (p.parent < 0) continue;
    const Placed& parent = placed[static_cast<size_t>(p.parent)];
    connector(&lines, parent.generation, parent.middle, p.middle);
  }
  append_lines(out, lines);
  for (size_t i = 0; i < placed.size(); ++i) {
    box(out, *placed[i].person, placed[i].generation, placed[i].middle, i == 0);
  }
  *out += "</svg>\n";
  if (left_out > 0) {
    *out += "<p class=\"note\">The chart shows the first " + std::to_string(placed.size()) +
            " persons only.</p>\n";
  }
  return true;
}
