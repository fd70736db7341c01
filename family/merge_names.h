// Names as MERGE PERSONS compares them: the surname, the given names and
// the suffix of a name-list name, folded so that case, accents and blanks
// do not count, and a phonetic key for given names that sound alike.
#pragma once

#include <string>
#include <vector>

struct MergeName {
  std::string surname;             // folded: letters and digits, upper case, no accents
  std::vector<std::string> given;  // folded given names, in order
  std::string suffix;              // folded, after the comma ("JR")
};

// Splits `name` ("John Henry SMITH, Jr.") the way the suite finds a
// surname: the last word before the first comma, or the last word, with the
// upper-case words before it when a given name in mixed case precedes them
// ("Mary VAN DYKE": VANDYKE). Words in parentheses or quotes (nicknames)
// are left out of the given names.
MergeName merge_name(const char* name);

// Upper case, accented letters of code page 437 as their plain letters
// ("Müller" -> "MULLER", "Æ" -> "AE"), and everything but letters and
// digits left out.
std::string fold_name_text(const std::string& text);

// A phonetic key of a folded word: letters that sound alike share a digit
// (B F P V, C G J K Q S X Z, D T, L, M N, R), vowels separate, H and W
// are passed over, a repeated digit counts once; at most four digits, the
// first letter coded like the others (so CATHERINE and KATHARINA agree).
// Empty for a word without such letters.
std::string phonetic_key(const std::string& word);

// How well two lists of given names agree.
enum class GivenAgreement {
  kNone = 0,
  kPhonetic = 1,  // word by word, some words only by the phonetic key or
                  // as an abbreviation ("WM" for WILLIAM)
  kLeading = 2,   // word by word, a word an initial or leading part of the
                  // other, or one list the leading part of the other
  kEqual = 3,     // the same words
};
GivenAgreement given_names_agree(const std::vector<std::string>& a, const std::vector<std::string>& b);
