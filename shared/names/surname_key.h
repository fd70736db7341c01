// The surname-first key ("SMITH, John Henry, Jr.") written ahead of the lines
// of a temporary file so that a plain line sort gives surname order: the
// labels, the address book printout and the name list sort use it. The key
// itself is made in the data layer (shared/data/surname_key.h), where the
// web site's index finds it too.
#pragma once

#include "shared/data/dos_file.h"
#include "shared/data/surname_key.h"

// Writes the surname-first key of `name` ("SMITH, John") to `file`.
void write_surname_first_key(DosFile* file, const char* name);
