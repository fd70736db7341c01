// Writing the family web site (web_site_writer.h).
//
// The folder the user names is the job's only place: the pages are written
// into a new folder beside it ("<folder>.KNFNEW", shared/data's written
// folders) under names the site makes itself (index.html, style.css, and
// "<number>.html" from a person number's value, never from a name), and the
// complete folder then takes the old one's place in one step. A folder of
// that name that this job did not write is never touched. A failure or a
// stop removes the new folder and leaves the old site as it was.
#include "family/web_site_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "family/web_pages.h"
#include "family/web_text.h"
#include "family/web_tree.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/written_folder.h"

namespace {

constexpr const char* kMarkerText = "KINFOLIO WEB SITE\nThis folder is written whole by KINFOLIO.\n";

const WrittenFolderKind kSiteKind = {WEB_SITE_MARKER, kMarkerText, web_site_file_name};

const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string day_text(long today) {
  const int month = static_cast<int>(today / 100 % 100);
  char text[64];
  std::snprintf(text, sizeof text, "%ld %s %ld", today % 100,
                kMonths[month >= 1 && month <= 12 ? month - 1 : 0], today / 10000);
  return text;
}

int write_file(const std::string& folder, const std::string& name, const std::string& text) {
  const std::string path = folder + "/" + name;
  DosFile* file = dos_open_host(path.c_str(), "wb");
  if (file == nullptr) return -1;
  const int written = dos_write(file, text.data(), text.size());
  return dos_close(file) == 0 && written == 0 ? 0 : -1;
}

// Writes every page into `folder`; the outcome and the pages written.
WebSiteOutcome write_pages(const std::string& folder, const WebSiteContext& site,
                           const WebSiteProgress& progress, long* pages) {
  const WebTree& tree = *site.tree;
  const long total = static_cast<long>(tree.persons.size()) + 1;
  if (write_file(folder, "style.css", web_style_sheet()) != 0) return WEB_SITE_CANNOT_WRITE;
  for (const WebPerson& person : tree.persons) {
    if (progress && !progress(*pages, total)) return WEB_SITE_STOPPED;
    if (write_file(folder, std::to_string(person.number) + ".html", web_person_page(site, person)) != 0) {
      return WEB_SITE_CANNOT_WRITE;
    }
    ++*pages;
  }
  if (progress && !progress(*pages, total)) return WEB_SITE_STOPPED;
  if (write_file(folder, "index.html", web_index_page(site)) != 0) return WEB_SITE_CANNOT_WRITE;
  ++*pages;
  return WEB_SITE_WRITTEN;
}

WebSiteOutcome refusal(WrittenFolderState state) {
  return state == FOLDER_ADDED_TO ? WEB_SITE_ADDED_TO : WEB_SITE_NOT_A_SITE;
}

}  // namespace

bool web_site_file_name(const char* name) {
  if (std::strcmp(name, "index.html") == 0 || std::strcmp(name, "style.css") == 0 ||
      std::strcmp(name, WEB_SITE_MARKER) == 0) {
    return true;
  }
  // "<number>.html": a person number written plainly, 1 to 65,535.
  const char* dot = std::strchr(name, '.');
  if (dot == nullptr || std::strcmp(dot, ".html") != 0 || dot == name || name[0] == '0' ||
      dot - name > 5) {
    return false;
  }
  for (const char* p = name; p < dot; ++p) {
    if (*p < '0' || *p > '9') return false;
  }
  return std::atol(name) <= 65535;
}

const WrittenFolderKind& web_site_folder_kind() { return kSiteKind; }

WebSiteResult write_web_site(const WebSiteRequest& request, long today,
                             const WebSiteProgress& progress) {
  WebSiteResult result;
  const std::string target = folder_host_path(utf8_from_cp437(request.folder).c_str());
  if (target.empty()) {
    result.outcome = WEB_SITE_NO_FOLDER_NAME;
    return result;
  }
  const WrittenFolderState state = prepare_written_folder(target, kSiteKind, &result.in_the_way);
  if (state != FOLDER_ABSENT && state != FOLDER_WRITTEN) {
    result.outcome = refusal(state);
    return result;
  }

  WebTree tree;
  const WebTreeResult loaded = load_web_tree(request.hide_living, today, &tree);
  // The store is the menu's no longer: whatever runs next may change the tree.
  struct ReleaseStore {
    ~ReleaseStore() { release_family_links(); }
  } release_store;
  if (loaded != WEB_TREE_LOADED) {
    result.outcome = loaded == WEB_TREE_NOT_HELD ? WEB_SITE_NOT_HELD : WEB_SITE_NO_NAME_LIST;
    return result;
  }
  const std::string written = written_folder_new_path(target);
  if (make_written_folder(written, kSiteKind) != 0) {
    result.outcome = WEB_SITE_CANNOT_CREATE;
    result.in_the_way = target;
    return result;
  }

  WebSiteContext site;
  site.tree = &tree;
  site.title = request.title;
  site.written_on = day_text(today);
  site.biographies = dos_open(biography_file, "r");
  site.references = dos_open(reference_file, "r");
  result.outcome = write_pages(written, site, progress, &result.pages);
  if (site.biographies != nullptr) dos_close(site.biographies);
  if (site.references != nullptr) dos_close(site.references);

  if (result.outcome == WEB_SITE_WRITTEN &&
      put_written_folder_in_place(written, target, kSiteKind) != 0) {
    result.outcome = WEB_SITE_CANNOT_WRITE;
  }
  if (result.outcome != WEB_SITE_WRITTEN) {
    remove_written_folder(written, kSiteKind);
    result.pages = 0;
    result.in_the_way = target;
  }
  return result;
}
