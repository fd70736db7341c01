// WEB SITE, item 6 of the main menu: the question form, the progress line
// and the last word of the job (web_site.h). The site itself is written by
// web_site_writer.cc.
#include "family/web_site.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "family/web_site_writer.h"
#include "family/web_text.h"
#include "shared/console/prompt_form.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/written_folder.h"

namespace {

constexpr int kFolderSize = 256;  // 255 characters: a path
constexpr int kTitleSize = 61;
constexpr int kPollEvery = 64;    // pages between two looks at the keyboard

struct Answers {
  char folder[kFolderSize];
  char title[kTitleSize];
  char hide[2];
};

// The base name without its drive and directory.
std::string tree_name() {
  const std::string base = base_name;
  const size_t cut = base.find_last_of("\\/:");
  return cut == std::string::npos ? base : base.substr(cut + 1);
}

long today_number() {
  return (static_cast<long>(today_year()) * 100 + today_month()) * 100 + today_day();
}

bool show_progress(long done, long total) {
  console_printf("\tWriting page %ld of %ld\r", done + 1, total);
  if (done % kPollEvery == 0 && poll_key() == KEY_CODE_ESC) return false;
  return true;
}

// What stands in the way, as the user typed it: the folder, or the folder
// with the ending of the new or old folder kept beside it.
std::string shown_path(const Answers& answers, const WebSiteResult& result) {
  const std::string typed = answers.folder;
  const std::string target = folder_host_path(utf8_from_cp437(typed).c_str());
  for (const std::string& beside :
       {written_folder_new_path(target), written_folder_old_path(target)}) {
    if (result.in_the_way == beside && !target.empty()) return typed + beside.substr(target.size());
  }
  return typed;
}

// The last word of a run; true when the questions are to be asked again.
bool tell(const Answers& answers, const WebSiteResult& result) {
  const std::string path = shown_path(answers, result);
  switch (result.outcome) {
    case WEB_SITE_WRITTEN:
      console_printf("\t%ld PAGES WRITTEN TO %s\n\n", result.pages, answers.folder);
      pause_for_enter();
      return false;
    case WEB_SITE_NO_NAME_LIST:
      complain_cannot_open(name_file);
      return false;
    case WEB_SITE_NOT_HELD:
      alert_box("CANNOT READ THE GENEALOGY FILE", "INTO MEMORY", "", "PRESS ENTER TO CONTINUE ", 1);
      return false;
    case WEB_SITE_NO_FOLDER_NAME:
      console_printf("\t%s NAMES NO FOLDER. CHOOSE ANOTHER NAME.\n\n", answers.folder);
      break;
    case WEB_SITE_NOT_A_SITE:
      console_printf("\t%s EXISTS AND WAS NOT WRITTEN BY WEB SITE:\n\tIT IS LEFT AS IT IS. CHOOSE ANOTHER FOLDER.\n\n",
                     path.c_str());
      break;
    case WEB_SITE_ADDED_TO:
      console_printf("\t%s HOLDS FILES THAT WEB SITE DID NOT WRITE:\n\tIT IS LEFT AS IT IS. CHOOSE ANOTHER FOLDER.\n\n",
                     path.c_str());
      break;
    case WEB_SITE_CANNOT_CREATE:
      console_printf("\tCANNOT CREATE %s\n\n", path.c_str());
      break;
    case WEB_SITE_CANNOT_WRITE:
      console_printf("\tCANNOT WRITE THE WEB SITE TO %s:\n\tTHE FOLDER IS AS IT WAS.\n\n", path.c_str());
      break;
    case WEB_SITE_STOPPED:
      console_printf("\tSTOPPED: THE FOLDER IS AS IT WAS.\n\n");
      break;
  }
  return pause_for_enter() != KEY_CODE_ESC;
}

}  // namespace

void run_web_site() {
  Answers answers;
  std::snprintf(answers.folder, sizeof answers.folder, "%s-WEB", base_name);
  std::snprintf(answers.title, sizeof answers.title, "%s", tree_name().c_str());
  std::snprintf(answers.hide, sizeof answers.hide, "Y");
  for (;;) {
    clear_screen();
    const std::vector<PromptSlot> slots = {
        {"FOLDER:", answers.folder, kFolderSize, nullptr, nullptr, 0},
        {"TITLE:", answers.title, kTitleSize, nullptr, nullptr, 0},
        {"HIDE LIVING PERSONS (Y/N):", answers.hide, sizeof answers.hide, nullptr, nullptr, 0},
    };
    if (run_prompt_form("\n\nFAMILY WEB SITE\n", slots) != 0 || answers.folder[0] == '\0') {
      return;
    }
    WebSiteRequest request;
    request.folder = answers.folder;
    // A site needs a title: the tree's name when none is given.
    request.title = answers.title[0] != '\0' ? answers.title : tree_name();
    // Only a plain "N" shows the living: privacy is the default.
    request.hide_living = std::toupper(static_cast<unsigned char>(answers.hide[0])) != 'N';
    console_printf("\n\n\tReading the tree...\r");
    const WebSiteResult result = write_web_site(request, today_number(), show_progress);
    console_printf("\n\n");
    if (!tell(answers, result)) return;
  }
}
