// The tree's text on the web site (web_text.h). Every byte of the tree is a
// letter or sign of code page 437; the console's table gives its Unicode
// code point, so "M\x81ller" comes out as "Müller". The five characters that
// mean something in markup are written as references, whatever the text.
#include "family/web_text.h"

#include "shared/console/code_page_437.h"

void append_web_text(std::string* out, const std::string& text) {
  for (unsigned char c : text) {
    switch (c) {
      case '&': *out += "&amp;"; break;
      case '<': *out += "&lt;"; break;
      case '>': *out += "&gt;"; break;
      case '"': *out += "&quot;"; break;
      case '\'': *out += "&#39;"; break;
      default:
        if (c >= ' ' && c < 127) {
          out->push_back(static_cast<char>(c));
        } else if (c >= 127) {
          append_utf8(*out, cp437_glyph(c));
        }
        // Control bytes never reach a field; none is written.
    }
  }
}

std::string web_text(const std::string& text) {
  std::string out;
  append_web_text(&out, text);
  return out;
}

std::string shortened(const std::string& text, size_t most) {
  if (text.size() <= most || most < 3) return text;
  std::string cut = text.substr(0, most - 3);
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut + "...";
}
