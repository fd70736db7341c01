// Finding persons in the name list file by name, by number or by words, with
// an optional in-memory copy of the file indexed by person number.
#pragma once

#include <vector>

#include "shared/data/records.h"

extern char found_birth_date[DATE_SIZE];  // of the record the last lookup found
extern char found_subgroup_flag[FLAG_SIZE];

// name: 31 bytes, number: 6 bytes; see the name-list rules for which is
// filled in or emptied. An empty number afterwards means not found.
void lookup_person(char* name, char* number);
bool load_name_cache();
// The person numbers (1 to 65,535) of the name list's records, in file
// order, read once (from the cache when it is held); empty when the name list
// cannot be read.
std::vector<unsigned> name_list_numbers();
void release_name_cache();
// "?words" becomes the number of the first person whose name matches, or "".
void find_by_words(char* text);
// True when `name` holds the words of the upper-cased `pattern` in order.
bool name_matches_words(const char* pattern, const char* name);

// The same lookup done the plain way, record by record from the start (or,
// for a number alone with the index, from the index entry), over the text
// copy when there is one and over the file otherwise. lookup_person answers
// from its maps and must agree with this in every case; tests hold them
// side by side.
void lookup_person_by_scan(char* name, char* number);
// True while the name-list cache holds its number index.
bool name_cache_has_index();

// Free memory beyond the program's own data, for the low-memory fallbacks:
// plentiful, unless KINFOLIO_FREE_MEMORY=BYTES says otherwise.
unsigned long free_memory_bytes();
