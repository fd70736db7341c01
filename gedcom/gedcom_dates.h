// Dates in the form GEDCOM 5.5.1 gives them (DATE_VALUE): "12 JAN 1900",
// "JAN 1900", "1900", "ABT 1850", "BEF 5 MAR 1850", "BET 1850 AND 1860",
// "FROM 1850 TO 1860", "1741/42", "44 B.C.", calendar escapes
// ("@#DJULIAN@ 1700"), "INT 1850 (phrase)", and a date phrase "(1908 ?)".
#pragma once

#include <string>

// True when `value` is a DATE_VALUE of the standard, as written (upper-case
// keywords and months, single blanks).
bool is_gedcom_date_value(const std::string& value);

// The standard's form of a date as the tree holds it (free text typed by a
// user, or a value read from another file): a value of the standard stays
// as it is (in upper case); "c1842", "c. 1842", "circa 1842", "about 1842"
// become "ABT 1842", "before"/"after" BEF/AFT, "JAN 5, 1853" and "5/1/1853"
// "5 JAN 1853" (numeric dates month first, or day first when `day_first`),
// "1900-12-25" "25 DEC 1900", "?? JAN 1900" "JAN 1900", "1850-1860" a range;
// anything else goes out whole as a date phrase, "(1908 ?)". Blank text
// gives "". The result is its own result again (applying it twice changes
// nothing), and is_gedcom_date_value holds for every result that is not "".
std::string gedcom_date_value(const std::string& text, bool day_first);
