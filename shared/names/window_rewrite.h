// Rewriting data files from one of KNFADDR's windows.
#pragma once

#include <vector>

#include "shared/data/safe_rewrite.h"

// rewrite_data_files for a screen that a window covers. A file that cannot
// be read or written is named in the alert box by the rewrite itself; when
// the disk-space guard refused, its console lines are taken away again and
// the alert box shows `title`, the file and "NO ROOM FOR A TEMPORARY FILE".
// Either way the screen is left as it was. 0, or -1 with every file as before.
int rewrite_from_window(const char* title, std::vector<RewriteStep>& steps);
// The same for one file.
int rewrite_from_window(const char* title, const char* target, const char* temporary_name,
                        const std::function<int(DosFile* in, DosFile* out)>& filter,
                        RewriteOptions options = {});
