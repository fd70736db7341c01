// The number reader: the one way the suite reads a decimal number out of
// text (person numbers in records, the numbers of a date, GEDCOM levels,
// menu selections, counts typed into a field).
//
// A number is read as C's atol reads it: leading white space, an optional
// sign, then the digits up to the first other character; text without
// digits is 0. A long run of digits stops growing at NUMBER_SATURATION, so
// no text wraps round to a small number; each caller checks the range it
// handles.
#pragma once

#include <cstddef>
#include <string_view>

constexpr long NUMBER_SATURATION = 1000000;

// The value of the number at the start of `text`; `*rest` (when given) is
// set to the first character after the digits (after the blanks and sign
// when there are no digits).
long read_number(const char* text, const char** rest = nullptr);
// The same reading of `text`, never past its end (a line in a larger
// buffer); `*used` (when given) is set to how many characters were read.
long read_number(std::string_view text, size_t* used = nullptr);
// The value of at most `count` digits at `text` (no blanks, no sign; stops
// at the first other character), saturating as above; 0 when `text` does not
// start with a digit.
long read_digits(const char* text, size_t count = static_cast<size_t>(-1));
// True when `text` is all digits (at least one), with nothing else.
bool only_digits(const char* text);
