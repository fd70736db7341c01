// Searching every data file of the current tree for a text.
#include "shared/search/data_search.h"

void search_data_files() {}
