// Character sets of GEDCOM files and their decoding into tree text
// (kept_text.h), the import's form of the file's letters.
//
// A GEDCOM file says how its text is written by a byte-order mark or by the
// "1 CHAR" line of its header. The whole file is decoded once before any
// line is read: a character that code page 437 holds becomes its byte (a
// letter followed by a combining accent, ANSEL's accent-first pairs
// included, becomes the accented letter when the code page has it), any
// other is kept as "\{hex}", so nothing of the file is lost; the fields get
// the plain form of that text. A file that declares nothing, or declares the
// PC's own set (IBMPC), is taken byte for byte.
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

// `raw` decoded from `charset` into tree text, appended to `out`.
void decode_gedcom_text(const std::string& raw, size_t start, GedcomCharset charset,
                        std::string* out);
