// Rewriting the name list file with subgroup flags set or cleared.
#pragma once

#include "shared/names/flags_genealogy.h"

// Gives `flag` to every person whose generation mark is flagged under
// `modulus`, through NAME.TMP; 0, or -1 (nothing changed).
int set_flags(const FlagsGenealogy& genealogy, int modulus, const char* flag);
// Gives `flag` to the person numbered `number` alone; 0 or -1. With a
// `name`, only a record of that name and number is the person (another
// record that shares the number is somebody else).
int set_person_flag(const char* number, const char* flag, const char* name = "");
// Rewrites through CLEAR.TMP with every flag emptied (`only` empty) or only
// the flags equal to `only`, showing CLEARING NAME FLAGS once the files are
// open; 0 or -1 (nothing changed).
int clear_flags(const char* only);
// Asks which flags to clear and clears them.
void ask_and_clear_flags();
