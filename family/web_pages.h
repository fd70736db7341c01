// The pages of the family web site: the index of every person, one page per
// person and the one style sheet, each made as text in memory.
#pragma once

#include <string>

#include "family/web_tree.h"
#include "shared/data/dos_file.h"

struct WebSiteContext {
  const WebTree* tree = nullptr;
  std::string title;          // the site's title (code page 437)
  std::string written_on;     // "16 DEC 2026", in every page's footer
  DosFile* biographies = nullptr;  // the tree's block files, open for reading (or nullptr)
  DosFile* references = nullptr;
};

// index.html: the title, the number of persons, a bar of the surnames'
// first letters and every person in surname order under those letters,
// each with the years and a link to the person's page.
std::string web_index_page(const WebSiteContext& site);

// <number>.html: name, sex, birth and death with places, the five items
// under the tree's headings, parents, spouses with the marriages, children,
// siblings, the biography and references, and the two charts. A hidden
// person shows as "Living" with no dates, places, items or texts.
std::string web_person_page(const WebSiteContext& site, const WebPerson& person);

// style.css.
const std::string& web_style_sheet();
