// GEDCOM dates into the short date form of the data files (at most 11
// characters): "12 DECEMBER 1850" as "12 DEC 1850", "BET 1850 AND 1860" as
// "1860", "18501231" as "31 DEC 1850", "D18500000A..." as "ABT 1850".
#pragma once

// Rewrites the value of the current GEDCOM line in place; the caller then
// stores it with squeeze_copy and the date field's size.
void convert_gedcom_date();
// The same on any value buffer (at least 256 bytes).
void convert_gedcom_date_text(char* value);
