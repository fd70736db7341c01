// The GEDCOM lines of the export that need more than a format: a person's
// name in GEDCOM form and a date. Lines are appended to a text in memory,
// each ended by "\n" (the file layer writes CR LF).
#pragma once

#include <string>

constexpr int GEDCOM_TITLE_SIZE = 5;  // the title kept from a name's suffix

// Appends one formatted line and its line end.
void put_gedcom_line(std::string& out, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Appends `head`, `text` and `tail` as one line (the common case, without
// the cost of a format).
void put_text_line(std::string& out, const char* head, const char* text, const char* tail = "");

// Appends `tag`, a blank and `name` in GEDCOM form: the given names, then the
// surname between slashes ("John Henry/SMITH/"). The surname is the last
// word, or the word before a comma that ends the name's last blank-separated
// part. When `title` is not null it receives the first 4 characters after
// the comma that follows the surname ("Jr."), or "" when there is none.
void write_gedcom_name(std::string& out, const char* tag, const char* name, char* title);

// Appends "<level> DATE " and the date's day, month abbreviation, "Abt. "
// for a date that begins with "c" or "C", and the year, each only when the
// date reader finds it in `date`.
void write_gedcom_date(std::string& out, int level, const char* date);
