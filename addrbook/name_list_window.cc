// The scrolling name list window (first cut).
#include "addrbook/name_list_window.h"

unsigned name_list_window(const char* find_text) { return 0; }
