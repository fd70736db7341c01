// Searching every data file of the current tree for a text.
#pragma once

void search_data_files();
