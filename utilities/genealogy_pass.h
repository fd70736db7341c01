// The record pass of the jobs that change genealogy records throughout the
// file (date conversion, sex flags): every record goes through the job's
// change and is written anew with the suite's genealogy writer; a blank line
// stays as it is.
#pragma once

#include <functional>

#include "shared/data/records.h"
#include "shared/data/safe_rewrite.h"

// A job's change to one genealogy record.
using GenealogyChange = std::function<void(GenealogyRecord* record)>;

// The rewrite of the genealogy file through `temporary_name` that passes
// every record through `change`. A record line that lacks fields or its line
// end stops the rewrite before anything is replaced ("RECORD CUT SHORT IN:"
// shown), since writing it whole would invent what it lacks.
RewriteStep genealogy_pass_step(const char* temporary_name, GenealogyChange change);
