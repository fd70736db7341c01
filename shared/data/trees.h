// The list of trees beside the current base name.
#pragma once

#include <string>
#include <vector>

// Base names (without ".NAM") of the trees in the directory of base_name.
std::vector<std::string> existing_tree_names();
// Draws the list at rows 3.. of the screen; returns the row after it.
int list_existing_trees();
