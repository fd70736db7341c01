// Person numbers as the tree jobs read and renumber them.
#pragma once

#include <cstdint>
#include <string>

// A record's own number raised by `offset`, written plainly ("%u"). A number
// whose value is 0 names no person and is kept as it was read, so a damaged
// record never takes the number of a real person.
std::string renumbered(const char* number, unsigned long offset);

// A link (father, mother, spouse) raised by `offset`; a link to no person
// (0, empty, no digits) stays empty.
std::string renumbered_link(const char* number, unsigned long offset);

// The text of a person-number field (at most 7 characters, as the field
// reader keeps 5) as one integer, for sets and maps that compare numbers as
// text: two fields give the same key exactly when their texts are equal.
uint64_t number_text_key(const char* number);
