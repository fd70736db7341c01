// The parts every list window of the suite shares: the frame of blocks
// with its title in the top edge, and the keys that move the bar.
#pragma once

// Draws the frame from (left, top) to (right, bottom): full blocks at the
// sides, half blocks top and bottom, blanks inside, all in `attr` (a stored
// colour attribute, mapped for monochrome); `title` centred in the top
// edge. Leaves the text attribute set to the frame's.
void draw_list_frame(int left, int top, int right, int bottom, unsigned char attr, const char* title);

// Moves the bar for Up, Down, PgUp, PgDn (`page` rows), Home and End within
// 0 .. `last`; true when `key` was one of them.
bool move_list_bar(int key, int* selected, int last, int page);
