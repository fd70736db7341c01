// The frame of every page of the family web site (web_page_frame.h).
//
// Pages are HTML5 written so that an XML parser reads them too: every
// element closed, empty elements written "<meta ... />", no named character
// references but the five of XML. No page holds a script, a style of its own
// or a link to anything outside the site.
#include "family/web_page_frame.h"

#include "family/web_text.h"
#include "shared/console/screen.h"

void append_page_start(std::string* out, const WebSiteContext& site, const std::string& page_title) {
  *out +=
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\"/>\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
      "<title>";
  if (!page_title.empty()) *out += page_title + " - ";
  append_web_text(out, site.title);
  *out +=
      "</title>\n"
      "<link rel=\"stylesheet\" href=\"style.css\"/>\n"
      "</head>\n"
      "<body>\n"
      "<header><a href=\"index.html\">";
  append_web_text(out, site.title);
  *out += "</a></header>\n<main>\n";
}

void append_page_end(std::string* out, const WebSiteContext& site) {
  *out += "</main>\n<footer>Written by KINFOLIO ";
  *out += KINFOLIO_VERSION;
  *out += " on " + site.written_on + ".</footer>\n</body>\n</html>\n";
}

void append_person_link(std::string* out, const WebTree& tree, unsigned number) {
  const WebPerson* p = tree.find(number);
  if (p == nullptr) {
    *out += "Person " + std::to_string(number);
    return;
  }
  *out += "<a href=\"" + std::to_string(p->number) + ".html\">";
  append_web_text(out, shown_name(*p));
  *out += "</a>";
  const std::string years = shown_years(*p);
  if (!years.empty()) *out += " <span class=\"years\">" + years + "</span>";
}
