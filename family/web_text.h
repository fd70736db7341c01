// Text of the tree on the web site's pages: the tree's code page 437 bytes
// as their Unicode letters in UTF-8, escaped so that no text of the tree can
// ever become markup in HTML or SVG.
#pragma once

#include <string>

#include "shared/console/code_page_437.h"  // utf8_from_cp437: a folder name for the host

// Appends `text` (code page 437) to `out` as UTF-8, with "&", "<", ">", '"'
// and "'" written as character references (valid in HTML text, in quoted
// attribute values and in SVG alike).
void append_web_text(std::string* out, const std::string& text);
std::string web_text(const std::string& text);
// `text` cut to at most `most` characters, with "..." in place of the end
// when it was cut (for the boxes of the charts).
std::string shortened(const std::string& text, size_t most);
