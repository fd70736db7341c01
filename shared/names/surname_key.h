// The surname-first key ("SMITH, John Henry, Jr."), written ahead of the
// lines of a temporary file so that a plain line sort gives surname order:
// the labels, the address book printout and the name list sort use it.
#pragma once

#include <string>

#include "shared/data/dos_file.h"

// The surname-first key of `name`.
std::string surname_first_key(const char* name);
// Writes the surname-first key of `name` ("SMITH, John") to `file`.
void write_surname_first_key(DosFile* file, const char* name);
