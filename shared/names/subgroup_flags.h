// The subgroup flags window: set flags over ancestors or descendants, clear.
#pragma once

void subgroup_flags_window();
