// The subgroup flags window (first cut).
#include "addrbook/subgroup_flags.h"

void subgroup_flags_window() {}
