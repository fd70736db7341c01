// Tree text and its plain form: how the GEDCOM import holds the letters of
// a file.
//
// Tree text is the file's own text in the character set of the data files:
// a character that code page 437 holds is its byte (a Greek letter decoded
// from Unicode excepted), any other is written "\{hex}" with its Unicode
// code point, and so are "|", control characters and a "\" before "{". It
// loses nothing: tree_text_to_utf8 gives the file's characters back. The
// import decodes a whole file into tree text; kept lines hold it as it is.
//
// The plain form is what the tree's fields, notes and screens hold: every
// "\{...}" made into letters the code page has. Latin letters lose the
// marks the code page lacks ("L" for "Ł"); Greek, Cyrillic, Arabic, Hebrew,
// Japanese kana and Korean are written in Latin letters word by word, so a
// word is in one script (ΕΛΕΝΗ as ELENI, Ελένη as Eleni, Жуков as Zhukov,
// ЖУКОВ as ZHUKOV); typographic quotes, dashes and spaces become their
// ASCII forms; "|" and control characters go; "?" stands for a character
// that has no Latin reading (Chinese characters, Thai, ...). Bytes of the
// code page stay as they are, so a file in the PC's own set keeps them.
#pragma once

#include <string>
#include <string_view>

// Appends the tree text of one character to `out`. A "{" after a literal
// "\" turns that "\" into "\{5C}", so that text reads back the same.
void append_tree_text(char32_t code_point, std::string* out);

// Tree text read as Unicode code points (code page bytes as their letters).
std::u32string tree_text_code_points(std::string_view text);

// Tree text as UTF-8.
std::string tree_text_to_utf8(std::string_view text);

// The plain form of tree text.
std::string plain_text(std::string_view text);

// True when `text` holds a "\{...}" (its plain form differs from it).
bool has_escapes(std::string_view text);
