// Main menu item 6 WEB SITE: the tree as a family web site in a folder.
#pragma once

// Asks for the folder, the title and whether living persons are hidden,
// writes the site with a progress line and tells how many pages it wrote;
// a folder that the web site did not write is refused with a message and
// the questions are asked again. Returns to the menu on ESC.
void run_web_site();
