// Character sets of GEDCOM files and their conversion to code page 437, the
// character set of every data file of the suite.
//
// A GEDCOM file says how its text is written by a byte-order mark or by the
// "1 CHAR" line of its header. The whole file is decoded once into code page
// 437 before any line is read. A letter the code page has is stored as its
// byte; one it lacks becomes its plain letters ("Ł" as "L", "ő" as "o", "Œ"
// as "OE"; Cyrillic and Greek letters as Latin ones, "Ж" as "Zh"); a letter
// followed by a combining accent (ANSEL writes the accent first, decomposed
// UTF-8 after) becomes the accented letter when the code page has it, else
// the plain letter; typographic quotes, dashes and spaces become their ASCII
// forms; only characters with no plain form (Arabic, Hebrew, CJK, ...)
// become "?". A file that declares nothing, or declares the PC's own set
// (IBMPC), is taken byte for byte.
#pragma once
#include <string>

enum class GedcomCharset {
  kBytes,        // no declaration, IBMPC or unknown: the bytes as they are
  kUtf8,         // UTF-8 (with or without byte-order mark)
  kUtf16Little,  // UNICODE: UTF-16, low byte first
  kUtf16Big,     // UTF-16, high byte first
  kAnsel,        // ANSEL (accents before their letter)
  kWindows,      // ANSI / Windows-1252 (and ISO-8859-1, its subset)
  kAscii,        // ASCII: 7-bit; bytes above 127 are kept as they are
};

// The character set of a GEDCOM file from its first bytes: the byte-order
// mark, the zero bytes of UTF-16, then the "1 CHAR" line of the header.
// `*text_start` is set past a byte-order mark.
GedcomCharset detect_gedcom_charset(const std::string& raw, size_t* text_start);

// The character set's name for reports ("UTF-8", "ANSEL", ...).
const char* gedcom_charset_name(GedcomCharset charset);

// `raw` decoded from `charset` into code page 437 bytes, appended to `out`.
void decode_gedcom_text(const std::string& raw, size_t start, GedcomCharset charset,
                        std::string* out);

// The code page 437 form of one character (one byte or a few plain letters),
// appended to `out`; combining marks and invisible characters add nothing.
void append_cp437(char32_t code_point, std::string* out);
