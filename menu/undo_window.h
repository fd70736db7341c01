// The UNDO CHANGES window of kinfolio (main menu item 7): the changes kept
// in the current tree's history, newest first, and undoing them.
#pragma once

#include <string>
#include <vector>

// One row of the list: "2026-12-16 14:03" and what the user did.
struct UndoRow {
  std::string time;
  std::string description;
};

// The rows for the tree `base`, newest first.
std::vector<UndoRow> undo_rows(const char* base);

// Runs the window on the current tree until ESC; the screen under it is
// put back.
void run_undo_window();
