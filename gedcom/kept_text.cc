// Tree text and its plain form (see kept_text.h).
//
// The plain form is made in one pass over the text's characters. Bytes of
// the code page are copied; each "\{...}" becomes letters by the first rule
// that fits: ASCII, a mark or an invisible character (nothing), a script
// written in Latin letters (Greek, Cyrillic, Arabic, Hebrew, kana, Hangul),
// a symbol's plain form, a Latin letter's plain letters, else "?". Scripts
// with capital letters follow the case of the word: a word of capitals only
// gets its digraphs in capitals too ("ZH"), otherwise a capital gives a
// capital first letter ("Zh"); a word of a script without capitals starts
// with a capital.
#include "gedcom/kept_text.h"

#include <cctype>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "gedcom/charset_letters.h"
#include "shared/console/code_page_437.h"

namespace {

// These ranges decide which script rule plain_text applies to an escaped code point and whether it
// joins a word. is_greek also keeps Greek letters out of code page bytes in append_tree_text.
bool is_greek(char32_t cp) { return (cp >= 0x0370 && cp <= 0x03FF) || (cp >= 0x1F00 && cp <= 0x1FFF); }
bool is_cyrillic(char32_t cp) { return cp >= 0x0400 && cp <= 0x052F; }
bool is_arabic(char32_t cp) { return cp >= 0x0600 && cp <= 0x06FF; }
bool is_hebrew(char32_t cp) { return cp >= 0x05D0 && cp <= 0x05EA; }
// 0x30FB is left out of kana, so it goes through append_plain_character, where plain_symbol turns
// it into a space.
bool is_kana(char32_t cp) { return cp >= 0x3041 && cp <= 0x30FF && cp != 0x30FB; }
bool is_hangul(char32_t cp) { return cp >= 0xAC00 && cp <= 0xD7A3; }

bool is_mark(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x0483 && cp <= 0x0489) || (cp >= 0x0591 && cp <= 0x05C7) ||
         (cp >= 0x0610 && cp <= 0x061A) || (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670 ||
         (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
         (cp >= 0xFE20 && cp <= 0xFE2F) || cp == 0x3099 || cp == 0x309A;
}

// Characters without a glyph of their own on the PC screen.
bool is_invisible(char32_t cp) {
  // The range 0x80 to 0x9F is included too, so these code points add nothing to the plain form
  // instead of a "?".
  return cp == 0xFEFF || (cp >= 0x200B && cp <= 0x200F) || cp == 0x00AD || cp == 0x2060 ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         (cp >= 0x80 && cp < 0xA0) || cp == 0x0640;
}

// Plain forms of punctuation and symbols that the code page lacks.
const char* plain_symbol(char32_t cp) {
  // Any other code point gives nullptr, and append_plain_character then tries the code page and
  // plain_letters. The strings are literals and are never freed.
  switch (cp) {
    case 0x00A0: case 0x2002: case 0x2003: case 0x2004: case 0x2005: case 0x2006:
    case 0x2007: case 0x2008: case 0x2009: case 0x200A: case 0x202F: case 0x3000: case 0x30FB:
      return " ";
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: case 0x00B4:
    case 0x02B9: case 0x02BB: case 0x02BC: case 0x02BE: case 0x02BF:
      return "'";
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: case 0x02BA:
    case 0x300C: case 0x300D: case 0x300E: case 0x300F:
      return "\"";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015:
    case 0x2212:
      return "-";
    case 0x2026: return "...";
    case 0x2022: return "*";
    case 0x00A9: return "(c)";
    case 0x00AE: return "(R)";
    case 0x2122: return "TM";
    case 0x2117: return "(P)";
    case 0x20AC: return "EUR";
    case 0x00D7: return "x";
    case 0x00B8: return ",";
    case 0x266D: return "b";
    case 0x266F: return "#";
    case 0x2113: return "l";
    case 0x00B3: return "3";
    case 0x00B9: return "1";
    case 0x00BE: return "3/4";
    case 0x060C: case 0x3001: return ",";
    case 0x061B: return ";";
    case 0x061F: return "?";
    case 0x3002: return ".";
    default: return nullptr;
  }
}

// Code point -> byte for the letters whose byte reads back as that letter.
const std::unordered_map<char32_t, unsigned char>& code_page_bytes() {
  // The table is built once, on first use, from bytes 127 to 254. When two bytes show the same
  // glyph, emplace keeps the first, so the lower byte wins.
  static const std::unordered_map<char32_t, unsigned char> bytes = [] {
    std::unordered_map<char32_t, unsigned char> table;
    for (int byte = 127; byte < 255; ++byte) table.emplace(cp437_glyph(static_cast<unsigned char>(byte)), byte);
    return table;
  }();
  return bytes;
}

void append_escape(char32_t cp, std::string* out) {
  static const char kHex[] = "0123456789ABCDEF";
  char digits[8];
  int n = 0;
  // Hex digits are taken lowest first and written back in reverse. The do-while still writes one
  // digit for zero ("\{0}"), and 32 bits need at most eight digits. Example: 0x5C gives "\{5C}".
  do {
    digits[n++] = kHex[cp & 0xF];
    cp >>= 4;
  } while (cp != 0);
  out->append("\\{");
  while (n > 0) out->push_back(digits[--n]);
  out->push_back('}');
}

// The "\{hex}" at `at` of `text`: its code point and length, or length 0.
size_t read_escape(std::string_view text, size_t at, char32_t* cp) {
  // An escape needs at least four characters ("\{", one digit and "}"), so with fewer left none
  // can start here.
  if (at + 3 >= text.size() || text[at] != '\\' || text[at + 1] != '{') return 0;
  char32_t value = 0;
  size_t i = at + 2;
  // At most eight hex digits are read, so the value fits char32_t without overflow. Upper- and
  // lower-case digits both work through the 0x20 bit. Example: "\{3a9}" gives 0x3A9 and length 6.
  for (; i < text.size() && i < at + 10 && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
    char c = text[i];
    value = value * 16 + static_cast<char32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  // With no digits, no closing "}", a ninth digit or a value above 0x10FFFF, the caller treats the
  // "\" as an ordinary byte.
  if (i == at + 2 || i >= text.size() || text[i] != '}' || value > 0x10FFFF) return 0;
  *cp = value;
  return i - at + 1;
}

// A character of tree text: a byte to copy, or a code point from "\{...}".
struct Unit {
  // For an unescaped unit this is the byte value 0 to 255, not a code point. For an escaped unit
  // it is the code point read from "\{...}".
  char32_t cp;
  bool escaped;
};

std::vector<Unit> units_of(std::string_view text) {
  std::vector<Unit> units;
  units.reserve(text.size());
  // A "\" that does not start a valid escape is kept as a byte, so malformed escapes pass through
  // unchanged.
  for (size_t at = 0; at < text.size();) {
    char32_t cp;
    if (size_t length = read_escape(text, at, &cp)) {
      units.push_back({cp, true});
      at += length;
      continue;
    }
    units.push_back({static_cast<unsigned char>(text[at]), false});
    ++at;
  }
  return units;
}

// Greek: the letter without its accents (lower case) and whether it is a capital.
bool greek_base(char32_t cp, char32_t* base, bool* upper) {
  *upper = false;
  // Capitals alpha to omega lie 0x20 below their small letters, so adding 0x20 gives the base.
  if (cp >= 0x0391 && cp <= 0x03A9) {
    *base = cp + 0x20;
    *upper = true;
    return true;
  }
  if (cp >= 0x03B1 && cp <= 0x03C9) {
    *base = cp == 0x03C2 ? 0x03C3 : cp;
    return true;
  }
  struct Accented { char32_t cp, base; bool upper; };
  static const Accented kAccented[] = {
      {0x0386, 0x03B1, true},  {0x0388, 0x03B5, true},  {0x0389, 0x03B7, true},  {0x038A, 0x03B9, true},
      {0x038C, 0x03BF, true},  {0x038E, 0x03C5, true},  {0x038F, 0x03C9, true},  {0x0390, 0x03B9, false},
      {0x03AA, 0x03B9, true},  {0x03AB, 0x03C5, true},  {0x03AC, 0x03B1, false}, {0x03AD, 0x03B5, false},
      {0x03AE, 0x03B7, false}, {0x03AF, 0x03B9, false}, {0x03B0, 0x03C5, false}, {0x03CA, 0x03B9, false},
      {0x03CB, 0x03C5, false}, {0x03CC, 0x03BF, false}, {0x03CD, 0x03C5, false}, {0x03CE, 0x03C9, false},
      {0x03D0, 0x03B2, false}, {0x03D1, 0x03B8, false}, {0x03D5, 0x03C6, false}, {0x03D6, 0x03C0, false},
      {0x03F0, 0x03BA, false}, {0x03F1, 0x03C1, false}, {0x03F2, 0x03C3, false}, {0x03F5, 0x03B5, false},
  };
  for (const Accented& a : kAccented) {
    if (a.cp == cp) {
      *base = a.base;
      *upper = a.upper;
      return true;
    }
  }
  // Anything outside the extended block gives false and leaves *base untouched, so callers must
  // set it first (plain_text sets next_base to 0).
  if (cp < 0x1F00 || cp > 0x1FFF) return false;
  // The extended (polytonic) letters come in runs of one base letter.
  struct Run { char32_t first, last, base; bool upper; };
  static const Run kRuns[] = {
      {0x1F00, 0x1F07, 0x03B1, false}, {0x1F08, 0x1F0F, 0x03B1, true}, {0x1F10, 0x1F15, 0x03B5, false},
      {0x1F18, 0x1F1D, 0x03B5, true},  {0x1F20, 0x1F27, 0x03B7, false}, {0x1F28, 0x1F2F, 0x03B7, true},
      {0x1F30, 0x1F37, 0x03B9, false}, {0x1F38, 0x1F3F, 0x03B9, true}, {0x1F40, 0x1F45, 0x03BF, false},
      {0x1F48, 0x1F4D, 0x03BF, true},  {0x1F50, 0x1F57, 0x03C5, false}, {0x1F59, 0x1F5F, 0x03C5, true},
      {0x1F60, 0x1F67, 0x03C9, false}, {0x1F68, 0x1F6F, 0x03C9, true}, {0x1F70, 0x1F71, 0x03B1, false},
      {0x1F72, 0x1F73, 0x03B5, false}, {0x1F74, 0x1F75, 0x03B7, false}, {0x1F76, 0x1F77, 0x03B9, false},
      {0x1F78, 0x1F79, 0x03BF, false}, {0x1F7A, 0x1F7B, 0x03C5, false}, {0x1F7C, 0x1F7D, 0x03C9, false},
      {0x1F80, 0x1F87, 0x03B1, false}, {0x1F88, 0x1F8F, 0x03B1, true}, {0x1F90, 0x1F97, 0x03B7, false},
      {0x1F98, 0x1F9F, 0x03B7, true},  {0x1FA0, 0x1FA7, 0x03C9, false}, {0x1FA8, 0x1FAF, 0x03C9, true},
      {0x1FB0, 0x1FB7, 0x03B1, false}, {0x1FB8, 0x1FBC, 0x03B1, true}, {0x1FC2, 0x1FC7, 0x03B7, false},
      {0x1FC8, 0x1FC9, 0x03B5, true},  {0x1FCA, 0x1FCC, 0x03B7, true}, {0x1FD0, 0x1FD7, 0x03B9, false},
      {0x1FD8, 0x1FDB, 0x03B9, true},  {0x1FE0, 0x1FE3, 0x03C5, false}, {0x1FE4, 0x1FE5, 0x03C1, false},
      {0x1FE6, 0x1FE7, 0x03C5, false}, {0x1FE8, 0x1FEB, 0x03C5, true}, {0x1FEC, 0x1FEC, 0x03C1, true},
      {0x1FF2, 0x1FF7, 0x03C9, false}, {0x1FF8, 0x1FF9, 0x03BF, true}, {0x1FFA, 0x1FFC, 0x03C9, true},
  };
  // Runs are checked in order, and code points in the gaps between runs give false. Example:
  // 0x1F09 lies in 0x1F08-0x1F0F, so it is a capital alpha and reads "A".
  for (const Run& run : kRuns) {
    if (cp >= run.first && cp <= run.last) {
      *base = run.base;
      *upper = run.upper;
      return true;
    }
  }
  return false;
}

// Latin letters of a Greek base letter (alpha to omega).
const char* greek_latin(char32_t base) {
  static const char* const kLatin[] = {"a", "v", "g", "d", "e", "z", "i", "th", "i", "k", "l", "m",  "n",
                                       "x", "o", "p", "r", "s", "s", "t", "y", "f", "ch", "ps", "o"};
  // The table is indexed by the offset from alpha and has 25 entries through omega. The final
  // sigma slot reads "s" too. Any other base gives "".
  return base >= 0x03B1 && base <= 0x03C9 ? kLatin[base - 0x03B1] : "";
}

bool cyrillic_upper(char32_t cp) {
  // In the extended range, capitals sit at even code points, except 0x04CF. Every other Cyrillic
  // code point counts as small.
  return (cp >= 0x0400 && cp <= 0x042F) || (cp >= 0x0460 && cp <= 0x052F && cp % 2 == 0 && cp != 0x04CF);
}

const char* arabic_latin(char32_t cp) {
  static const char* const kBasic[] = {
      "'",  "a", "a", "'", "i", "'", "a", "b", "h", "t", "th", "j", "h",  "kh", "d", "dh",  // 0621-0630
      "r",  "z", "s", "sh", "s", "d", "t", "z", "'", "gh", "", "", "", "", "", "",          // 0631-0640
      "f",  "q", "k", "l", "m", "n", "h", "w", "a", "y"};                                   // 0641-064A
  // The table covers 0x0621 to 0x064A by offset. Its empty entries give "" rather than nullptr, so
  // plain_text treats them as script letters that add nothing.
  if (cp >= 0x0621 && cp <= 0x064A) return kBasic[cp - 0x0621];
  switch (cp) {
    case 0x067E: return "p";
    case 0x0686: return "ch";
    case 0x0698: return "zh";
    case 0x06A9: return "k";
    case 0x06AF: return "g";
    case 0x06CC: return "y";
    case 0x0671: return "a";
    default: return nullptr;
  }
}

const char* hebrew_latin(char32_t cp) {
  static const char* const kLetters[] = {"", "b", "g", "d", "h", "v", "z", "ch", "t", "y", "k", "k", "l", "m",
                                         "m", "n", "n", "s", "", "f", "p", "ts", "ts", "k", "r", "sh", "t"};
  // Precondition: is_hebrew(cp). The offset is then 0 to 26, within the 27 entries. An empty entry
  // adds nothing and leaves the word's capital for the next letter.
  return kLetters[cp - 0x05D0];
}

// Hiragana syllables from U+3041 (katakana lie 0x60 higher).
const char* kana_latin(char32_t cp) {
  static const char* const kSyllables[] = {
      "a",  "a",  "i",  "i",  "u",  "u",  "e",  "e",  "o",  "o",  "ka", "ga", "ki", "gi", "ku", "gu",
      "ke", "ge", "ko", "go", "sa", "za", "shi", "ji", "su", "zu", "se", "ze", "so", "zo", "ta", "da",
      "chi", "ji", "",  "tsu", "zu", "te", "de", "to", "do", "na", "ni", "nu", "ne", "no", "ha", "ba",
      "pa", "hi", "bi", "pi", "fu", "bu", "pu", "he", "be", "pe", "ho", "bo", "po", "ma", "mi", "mu",
      "me", "mo", "ya", "ya", "yu", "yu", "yo", "yo", "ra", "ri", "ru", "re", "ro", "wa", "wa", "wi",
      "we", "wo", "n",  "vu", "ka", "ke"};
  // Katakana are shifted down onto the hiragana table. Example: 0x30AB minus 0x60 is 0x304B, entry
  // 10, "ka".
  if (cp >= 0x30A1) cp -= 0x60;
  if (cp >= 0x3041 && cp <= 0x3096) return kSyllables[cp - 0x3041];
  // Past the table, adding 0x60 restores the katakana code point for the four listed syllables.
  // Anything else reads "" and adds nothing.
  switch (cp + 0x60) {
    case 0x30F7: return "va";
    case 0x30F8: return "vi";
    case 0x30F9: return "ve";
    case 0x30FA: return "vo";
    default: return "";
  }
}

bool is_small_kana(char32_t cp) {
  // The same shift is applied, so small katakana also count as small kana.
  if (cp >= 0x30A1) cp -= 0x60;
  switch (cp) {
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3083: case 0x3085:
    case 0x3087: case 0x308E: case 0x3095: case 0x3096:
      return true;
    default:
      return false;
  }
}

// strchr finds the terminator when c is '\0', so the second test keeps '\0' from counting as a
// vowel.
bool is_vowel(char c) { return std::strchr("aeiou", c) != nullptr && c != '\0'; }

// Kana into syllables, with small kana joined to the syllable before, the
// small tsu doubling the next consonant and the long mark repeating a vowel.
void append_kana(const std::vector<Unit>& units, size_t* at, std::string* out) {
  // double_next is cleared only by a full syllable, so it still applies across small kana that
  // come between.
  bool double_next = false;
  std::string word;
  // The loop consumes the whole run of escaped kana and leaves *at on the first unit after it,
  // which is why plain_text does not advance i after the call.
  for (; *at < units.size() && units[*at].escaped && is_kana(units[*at].cp); ++*at) {
    char32_t cp = units[*at].cp;
    if (cp == 0x30FC) {  // long vowel mark
      // The last letter is repeated only when it is a vowel. Example: "ko" plus the mark gives
      // "koo". At the start of a word the mark adds nothing.
      if (!word.empty() && is_vowel(word.back())) word.push_back(word.back());
      continue;
    }
    if (cp == 0x3063 || cp == 0x30C3) {  // small tsu
      double_next = true;
      continue;
    }
    std::string syllable = kana_latin(cp);
    // These code points add nothing to the word.
    if (cp == 0x309D || cp == 0x309E || cp == 0x30FD || cp == 0x30FE || cp == 0x309B || cp == 0x309C) continue;
    // A small kana with nothing before it falls through and is written as a full syllable.
    if (is_small_kana(cp) && !word.empty()) {
      // A small y-syllable after an i-syllable replaces the i: "ki" plus "ya" gives "kya". After
      // "sh", "ch" or "j" the y is dropped as well: "shi" plus "ya" gives "sha", and "ji" plus
      // "yu" gives "ju".
      if (syllable[0] == 'y' && word.back() == 'i') {
        word.pop_back();
        bool palatal = word.size() >= 2 && (word.compare(word.size() - 2, 2, "sh") == 0 ||
                                            word.compare(word.size() - 2, 2, "ch") == 0);
        if (!palatal && !word.empty() && word.back() == 'j') palatal = true;
        word += palatal ? syllable.substr(1) : syllable;
      } else if (is_vowel(syllable[0]) && syllable.size() == 1 && is_vowel(word.back())) {
        word.back() = syllable[0];
      } else {
        word += syllable;
      }
      continue;
    }
    if (double_next && !syllable.empty() && !is_vowel(syllable[0])) {
      // The first consonant is doubled, except that "ch" is preceded by "t", so a small tsu before
      // "chi" gives "tchi". A tsu before a vowel syllable adds nothing.
      word.push_back(syllable.compare(0, 2, "ch") == 0 ? 't' : syllable[0]);
    }
    double_next = false;
    word += syllable;
  }
  // The whole run counts as one word of a script without capitals, so only its first letter is
  // made a capital.
  if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  out->append(word);
}

void append_hangul(char32_t cp, std::string* out) {
  static const char* const kInitial[] = {"g", "kk", "n", "d", "tt", "r", "m", "b", "pp", "s",
                                         "ss", "",  "j", "jj", "ch", "k", "t", "p", "h"};
  static const char* const kMedial[] = {"a",  "ae", "ya", "yae", "eo", "e",  "yeo", "ye", "o",  "wa", "wae",
                                        "oe", "yo", "u",  "wo",  "we", "wi", "yu",  "eu", "ui", "i"};
  static const char* const kFinal[] = {"",  "k", "k", "k", "n", "n", "n", "t", "l", "k", "m", "l", "l", "l",
                                       "p", "l", "m", "p", "p", "t", "t", "ng", "t", "t", "k", "t", "p", "t"};
  // The index is split as initial s / 588, medial (s % 588) / 28 and final s % 28, where 588 = 21
  // * 28. Example: 0xAC01 gives s = 1, so "g", "a" and "k" make "gak".
  unsigned s = static_cast<unsigned>(cp - 0xAC00);
  out->append(kInitial[s / 588]);
  out->append(kMedial[(s % 588) / 28]);
  out->append(kFinal[s % 28]);
}

bool is_word_unit(const Unit& u) {
  // Unescaped bytes of 128 and above count as word characters. ASCII letters, digits and the
  // apostrophe also join words, so "O'Brien" is one word.
  if (!u.escaped) return u.cp >= 128 || std::isalnum(static_cast<int>(u.cp)) || u.cp == '\'';
  char32_t cp = u.cp;
  // Marks count as word characters, so a mark inside a word does not split it. The listed Latin
  // ranges count too.
  return is_greek(cp) || is_cyrillic(cp) || is_arabic(cp) || is_hebrew(cp) || is_kana(cp) || is_hangul(cp) ||
         is_mark(cp) || (cp >= 0x00C0 && cp <= 0x024F) || (cp >= 0x1E00 && cp <= 0x1EFF) ||
         (cp >= 0x0250 && cp <= 0x02AF);
}

// Upper (1), lower (-1) or neither (0) for the case rule of a word.
int letter_case(const Unit& u) {
  char32_t cp = u.cp;
  if (!u.escaped) {
    if (cp < 128 && std::isupper(static_cast<int>(cp))) return 1;
    if (cp < 128 && std::islower(static_cast<int>(cp))) return -1;
    return 0;
  }
  char32_t base;
  bool upper;
  // Only Greek and Cyrillic escaped letters have a case here. Other escaped letters, Latin ones
  // included, count as neither and do not affect the word's case.
  if (greek_base(cp, &base, &upper)) return upper ? 1 : -1;
  if (is_cyrillic(cp)) return cyrillic_upper(cp) ? 1 : -1;
  return 0;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// The plain form of a character that belongs to no script written word by word.
void append_plain_character(char32_t cp, std::string* out) {
  // ASCII control characters, DEL and "|" are dropped. Every other ASCII character is copied.
  if (cp < 128) {
    if (cp >= 32 && cp != 127 && cp != '|') out->push_back(static_cast<char>(cp));
    return;
  }
  if (is_mark(cp) || is_invisible(cp)) return;
  // Full-width forms sit 0xFEE0 above ASCII: 0xFF21 becomes 0x41, "A". 0xFF5C is excluded because
  // it would become 0x7C, "|", so it falls through to the later lookups.
  if (cp >= 0xFF01 && cp <= 0xFF5E && cp != 0xFF5C) {  // full-width ASCII
    out->push_back(static_cast<char>(cp - 0xFEE0));
    return;
  }
  if (const char* symbol = plain_symbol(cp)) {
    out->append(symbol);
    return;
  }
  // A character the code page holds keeps its byte, because this check comes before plain_letters,
  // so it is not reduced to unmarked letters.
  auto byte = code_page_bytes().find(cp);
  if (byte != code_page_bytes().end() && byte->second != 0xFF) {
    out->push_back(static_cast<char>(byte->second));
    return;
  }
  if (const char* plain = plain_letters(cp)) {
    out->append(plain);
    return;
  }
  out->push_back('?');
}

}  // namespace

void append_tree_text(char32_t cp, std::string* out) {
  // Line breaks stay raw bytes, unlike the other control characters, which are escaped below.
  if (cp == '\n' || cp == '\r') {
    out->push_back(static_cast<char>(cp));
    return;
  }
  if (cp == '{' && !out->empty() && out->back() == '\\') {
    // A literal "\" before "{" would read as the start of an escape.
    out->pop_back();
    // Example: "\" followed by "{" becomes "\{5C}{". read_escape then reads 5C and leaves the "{"
    // as a byte.
    append_escape('\\', out);
    out->push_back('{');
    return;
  }
  if (cp < 128) {
    // This function never writes control bytes, DEL or "|" as bytes; the escapes still let
    // tree_text_to_utf8 give them back.
    if (cp < 32 || cp == 127 || cp == '|') {
      append_escape(cp, out);
    } else {
      out->push_back(static_cast<char>(cp));
    }
    return;
  }
  // Greek letters are always escaped, even when the code page holds them, because plain_text
  // copies unescaped bytes as they are and writes only escapes in Latin letters.
  if (!is_greek(cp)) {
    auto byte = code_page_bytes().find(cp);
    if (byte != code_page_bytes().end() && byte->second != 0xFF) {
      out->push_back(static_cast<char>(byte->second));
      return;
    }
  }
  append_escape(cp, out);
}

std::u32string tree_text_code_points(std::string_view text) {
  std::u32string out;
  for (const Unit& u : units_of(text)) {
    // ASCII bytes are their own code points. Bytes from 128 to 255 go through cp437_glyph.
    out.push_back(u.escaped || u.cp < 128 ? u.cp : cp437_glyph(static_cast<unsigned char>(u.cp)));
  }
  return out;
}

std::string tree_text_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : tree_text_code_points(text)) append_utf8(out, cp);
  return out;
}

bool has_escapes(std::string_view text) {
  // Only a well-formed escape counts. A "\{" without hex digits or without a closing "}" does not,
  // so plain_text returns such text unchanged.
  for (size_t at = text.find("\\{"); at != std::string_view::npos; at = text.find("\\{", at + 1)) {
    char32_t cp;
    if (read_escape(text, at, &cp) != 0) return true;
  }
  return false;
}

std::string plain_text(std::string_view text) {
  // Without escapes the text is returned byte for byte, so control bytes and "|" are not removed
  // on this path.
  if (!has_escapes(text)) return std::string(text);
  std::vector<Unit> units = units_of(text);
  std::string out;
  out.reserve(text.size());
  bool all_capitals = false;     // the current word is written in capitals only
  bool word_start = true;
  bool capital_pending = false;  // a word of a script without capitals awaits its first letter
  for (size_t i = 0; i < units.size();) {
    const Unit& u = units[i];
    const bool in_word = is_word_unit(u);
    if (!in_word) {
      word_start = true;
    } else if (word_start) {
      // At each word start, the rest of the word is scanned ahead to count capitals and small
      // letters. Example: ЖУКОВ has 5 capitals and no small letters, so all_capitals is set. A
      // one-letter capital word has 1 and is not.
      int capitals = 0;
      int small = 0;
      for (size_t j = i; j < units.size() && is_word_unit(units[j]); ++j) {
        int c = letter_case(units[j]);
        capitals += c > 0;
        small += c < 0;
      }
      all_capitals = capitals >= 2 && small == 0;
    }
    // capital_pending is set at each word start and cleared by the first unit that writes letters,
    // so the scripts without case can capitalise only a word's first letter.
    if (in_word && word_start) capital_pending = true;
    if (in_word) word_start = false;
    if (!u.escaped) {
      out.push_back(static_cast<char>(u.cp));
      // An unescaped byte keeps its own case and uses up the word's capital.
      if (in_word) capital_pending = false;
      ++i;
      continue;
    }
    char32_t cp = u.cp;
    char32_t base;
    bool capital;
    if (greek_base(cp, &base, &capital)) {
      std::string latin = greek_latin(base);
      // Two letters read as one sound: ou, av, ev, ng.
      char32_t next_base = 0;
      bool next_capital = false;
      if (i + 1 < units.size() && units[i + 1].escaped) greek_base(units[i + 1].cp, &next_base, &next_capital);
      size_t used = 1;
      // Letters pair only when the next unit is an escaped Greek letter. Omicron, alpha or epsilon
      // before upsilon give "ou", "av" or "ev", and two gammas give "ng"; used = 2 consumes both
      // units.
      if (next_base == 0x03C5 && (base == 0x03BF || base == 0x03B1 || base == 0x03B5)) {
        latin = base == 0x03BF ? "ou" : base == 0x03B1 ? "av" : "ev";
        used = 2;
      } else if (base == 0x03B3 && next_base == 0x03B3) {
        latin = "ng";
        used = 2;
      }
      // In a word of capitals the whole reading is upper case ("TH"). Otherwise a capital letter
      // gets a capital first letter ("Th"). Only the first letter of a pair decides the case.
      out += all_capitals ? upper(latin) : capital ? capitalised(latin) : latin;
      capital_pending = false;
      i += used;
      continue;
    }
    if (is_cyrillic(cp)) {
      const char* latin = plain_letters(cp);
      // The plain_letters reading is used as given and is upper-cased only in a word of capitals.
      // A letter with no reading becomes "?".
      out += latin == nullptr ? "?" : all_capitals ? upper(latin) : latin;
      capital_pending = false;
      ++i;
      continue;
    }
    if (is_kana(cp)) {
      append_kana(units, &i, &out);
      capital_pending = false;
      continue;
    }
    std::string latin;
    bool script = true;
    if (is_hangul(cp)) {
      append_hangul(cp, &latin);
    } else if (is_hebrew(cp)) {
      latin = hebrew_latin(cp);
    } else if (is_arabic(cp) && arabic_latin(cp) != nullptr) {
      latin = arabic_latin(cp);
    } else if (is_arabic(cp) && ((cp >= 0x0660 && cp <= 0x0669) || (cp >= 0x06F0 && cp <= 0x06F9))) {
      // Both digit ranges map by offset: 0x0663 gives "3" and 0x06F5 gives "5".
      latin = std::string(1, static_cast<char>('0' + (cp >= 0x06F0 ? cp - 0x06F0 : cp - 0x0660)));
    } else {
      script = false;
    }
    if (script) {
      // These scripts have no case, so a word's first non-empty reading is capitalised. An empty
      // reading leaves the capital for the next letter.
      out += capital_pending ? capitalised(latin) : latin;
      if (!latin.empty()) capital_pending = false;
    } else {
      // Everything else, escaped Latin letters included, follows the per-character rules and
      // ignores the word's case.
      append_plain_character(cp, &out);
    }
    ++i;
  }
  return out;
}
