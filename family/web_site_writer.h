// Writing the family web site of the current tree into a folder: the index,
// a page per person, the style sheet and the site's marker file
// "KINFOLIO.WEB", written beside the folder and put in place when complete.
#pragma once

#include <functional>
#include <string>

#include "shared/data/written_folder.h"

constexpr const char* WEB_SITE_MARKER = "KINFOLIO.WEB";

struct WebSiteRequest {
  std::string folder;       // as typed (code page 437): a path, "~" for the home folder
  std::string title;        // code page 437
  bool hide_living = true;
};

enum WebSiteOutcome {
  WEB_SITE_WRITTEN,
  WEB_SITE_NO_FOLDER_NAME,   // the folder name names no folder ("", ".", "..")
  WEB_SITE_NOT_A_SITE,       // a file, a link or a folder that the web site did not write
  WEB_SITE_ADDED_TO,         // a web site folder holding other files besides
  WEB_SITE_NO_NAME_LIST,     // the tree's name list cannot be read
  WEB_SITE_NOT_HELD,         // the genealogy file cannot be held in memory
  WEB_SITE_CANNOT_CREATE,    // the folder cannot be made (no parent, no right)
  WEB_SITE_CANNOT_WRITE,     // a page could not be written or the site put in place
  WEB_SITE_STOPPED,          // the progress callback asked to stop
};

struct WebSiteResult {
  WebSiteOutcome outcome = WEB_SITE_CANNOT_WRITE;
  long pages = 0;            // HTML pages written (persons and the index)
  std::string in_the_way;    // host path of what was refused, for the message
};

// Called before each page with the pages written and the pages to write;
// returns false to stop (nothing is then put in place).
using WebSiteProgress = std::function<bool(long done, long total)>;

// Writes the site of the current tree (the configuration's files) for
// `request`. `today` (yyyymmdd) decides who is living and dates the footer.
// On any outcome but WEB_SITE_WRITTEN the folder is as it was. The
// family-links store is released at the end.
WebSiteResult write_web_site(const WebSiteRequest& request, long today,
                             const WebSiteProgress& progress = nullptr);

// True for the names of the files the web site writes (index.html,
// style.css, <number>.html, the marker).
bool web_site_file_name(const char* name);
// The site's folders as shared/data's written folders know them.
const WrittenFolderKind& web_site_folder_kind();
