// What every page of the family web site shares: the head with its title
// and the style sheet, the site's title as a link home, the footer, and the
// link to a person's page.
#pragma once

#include <string>

#include "family/web_pages.h"
#include "family/web_tree.h"

// "<!DOCTYPE html>" to the opening of the main part. `page_title` is
// already escaped ("" for the index, whose title is the site's).
void append_page_start(std::string* out, const WebSiteContext& site, const std::string& page_title);
// The main part's end, the footer and the document's end.
void append_page_end(std::string* out, const WebSiteContext& site);

// A link to the person's page with the shown name, and the years after it;
// a number without a person in the name list shows as "Person n", unlinked.
void append_person_link(std::string* out, const WebTree& tree, unsigned number);
