// Deleting persons and every link to them from a tree's files.
#pragma once

#include <string>
#include <vector>

#include "shared/data/safe_rewrite.h"

// The rewrites that delete the persons numbered `numbers` from the
// genealogy, biography, reference and address book files (those that
// exist), each through its own temporary file DELETE1.TMP to DELETE4.TMP, to
// be run together with rewrite_data_files, so that either every file loses
// the persons or none does. The steps refer to `numbers`, which must outlive
// them.
std::vector<RewriteStep> person_deletion_steps(const std::vector<std::string>& numbers);
// Deletes one person from the four files: 0 when done, -1 (every file as it
// was) when they could not all be rewritten.
int delete_person(const char* number);
