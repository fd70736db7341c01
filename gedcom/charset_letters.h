// Letter tables of the GEDCOM character conversion (charset.cc).
#pragma once

// The plain letters ("L" for "Ł", "OE" for "Œ", "Sh" for "Ш") of a letter
// that code page 437 lacks, or nullptr when there are none.
const char* plain_letters(char32_t code_point);

// The code page 437 byte of ASCII `letter` with combining `mark` (e with
// U+0301 gives 0x82, é), or -1 when the code page has no such letter.
int composed_letter(char letter, char32_t mark);
