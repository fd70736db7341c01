// The charts of a person's page, as inline SVG: the ancestors over four
// generations and the descendants over three, each person a box with the
// name and the years that links to the person's page.
#pragma once

#include <string>

#include "family/web_tree.h"

constexpr int WEB_ANCESTOR_GENERATIONS = 4;    // the person counts as the first
constexpr int WEB_DESCENDANT_GENERATIONS = 3;
constexpr int WEB_CHART_MOST_BOXES = 250;      // a larger descendant chart is cut

// Appends the chart of `person`'s ancestors and returns true; appends
// nothing and returns false when no parent is recorded.
bool append_ancestor_chart(std::string* out, const WebTree& tree, const WebPerson& person);
// The same for the descendants (false when no child is recorded).
bool append_descendant_chart(std::string* out, const WebTree& tree, const WebPerson& person);
