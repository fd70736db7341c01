// The list of trees beside the current base name.
#pragma once

#include <string>
#include <vector>

// True on a first start in a folder without a tree: there is no
// configuration file, and no tree beside the current base name.
bool first_start_without_tree();
// Base names (without ".NAM") of the trees in the directory of base_name.
std::vector<std::string> existing_tree_names();
// Draws the list at rows 3.. of the screen; returns the row after it.
int list_existing_trees();
