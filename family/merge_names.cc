// Folded names and the phonetic key (merge_names.h).
//
// A person typed twice is seldom typed the same way twice: "Susan HALE"
// and "Susan Mary HALE", "J. Henry SMITH" and "John Henry SMITH",
// "Katharina MÜLLER" and "Catherine MULLER". The surname must be the same
// once case, accents, blanks and punctuation are set aside; the given
// names must agree word by word, where a word may be the other's initial,
// its leading part, or sound the same.
#include "family/merge_names.h"

#include <algorithm>
#include <cstring>

namespace {

// Code page 437 bytes 0x80-0xA5: the plain letters of the accented ones.
const char* const kAccented[] = {
    "C", "U", "E", "A", "A", "A", "A", "C", "E", "E", "E", "I", "I", "I", "A", "A",   // 0x80
    "E", "AE", "AE", "O", "O", "O", "U", "U", "Y", "O", "U", "", "", "", "", "F",  // 0x90
    "A", "I", "O", "U", "N", "N",                                                   // 0xA0
};

void append_folded(std::string* out, unsigned char c) {
  if (c >= 'a' && c <= 'z') {
    out->push_back(static_cast<char>(c - 'a' + 'A'));
  } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
    out->push_back(static_cast<char>(c));
  } else if (c >= 0x80 && c <= 0xA5) {
    *out += kAccented[c - 0x80];
  } else if (c == 0xE1) {  // sharp s
    *out += "SS";
  }
}

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    size_t end = i;
    while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') ++end;
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

char sound_digit(char c) {
  switch (c) {
    case 'B': case 'F': case 'P': case 'V':
      return '1';
    case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z':
      return '2';
    case 'D': case 'T':
      return '3';
    case 'L':
      return '4';
    case 'M': case 'N':
      return '5';
    case 'R':
      return '6';
    case 'H': case 'W':
      return 'h';  // passed over
    default:
      return '0';  // vowels (and digits) separate
  }
}

// A word of two or more letters, none of them lower case.
bool upper_case_word(const std::string& word) {
  int letters = 0;
  for (char c : word) {
    if (c >= 'a' && c <= 'z') return false;
    if (c >= 'A' && c <= 'Z') ++letters;
  }
  return letters >= 2;
}

bool leading_part(const std::string& shorter, const std::string& longer) {
  return shorter.size() <= longer.size() && longer.compare(0, shorter.size(), shorter) == 0;
}

// An abbreviation as old records write them ("WM" for WILLIAM, "CHAS" for
// CHARLES): the same first letter, and the letters of the shorter in order
// in the longer.
bool abbreviation(const std::string& shorter, const std::string& longer) {
  if (shorter.size() < 2 || shorter.size() >= longer.size() || shorter[0] != longer[0]) return false;
  size_t at = 1;
  for (size_t i = 1; i < shorter.size(); ++i) {
    at = longer.find(shorter[i], at);
    if (at == std::string::npos) return false;
    ++at;
  }
  return true;
}

// 3: the same; 2: one the initial or leading part of the other; 1: the same
// phonetic key, or an abbreviation; 0: no agreement.
int word_agreement(const std::string& a, const std::string& b) {
  if (a == b) return 3;
  if (leading_part(a, b) || leading_part(b, a)) return 2;
  if (abbreviation(a, b) || abbreviation(b, a)) return 1;
  const std::string key = phonetic_key(a);
  return !key.empty() && key == phonetic_key(b) ? 1 : 0;
}

}  // namespace

std::string fold_name_text(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) append_folded(&out, static_cast<unsigned char>(c));
  return out;
}

MergeName merge_name(const char* name) {
  MergeName result;
  std::string text = name;
  const size_t comma = text.find(',');
  if (comma != std::string::npos) {
    result.suffix = fold_name_text(text.substr(comma + 1));
    text.erase(comma);
  }
  std::vector<std::string> words = words_of(text);
  if (words.empty()) return result;
  result.surname = fold_name_text(words.back());
  words.pop_back();
  // A surname of several words ("Mary VAN DYKE"): the upper-case words
  // before the last one belong to it, when a given name in other letters
  // stays before them. So "VAN DYKE" and "Vandyke" are one surname.
  size_t upper = words.size();
  while (upper > 0 && upper_case_word(words[upper - 1])) --upper;
  if (upper > 0 && upper < words.size()) {
    std::string joined;
    for (size_t k = upper; k < words.size(); ++k) joined += fold_name_text(words[k]);
    result.surname = joined + result.surname;
    words.resize(upper);
  }
  for (const std::string& word : words) {
    if (word[0] == '(' || word[0] == '"') continue;  // a nickname
    std::string folded = fold_name_text(word);
    if (!folded.empty()) result.given.push_back(folded);
  }
  return result;
}

std::string phonetic_key(const std::string& word) {
  std::string key;
  char last = 0;
  for (char c : word) {
    const char digit = sound_digit(c);
    if (digit == 'h') continue;
    if (digit != '0' && digit != last) {
      key.push_back(digit);
      if (key.size() == 4) break;
    }
    last = digit;
  }
  return key;
}

GivenAgreement given_names_agree(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.empty() || b.empty()) return a.empty() && b.empty() ? GivenAgreement::kEqual : GivenAgreement::kNone;
  const size_t common = std::min(a.size(), b.size());
  int worst = 3;
  for (size_t i = 0; i < common; ++i) worst = std::min(worst, word_agreement(a[i], b[i]));
  if (worst == 0) return GivenAgreement::kNone;
  if (worst == 3 && a.size() != b.size()) worst = 2;  // one the leading part of the other
  return static_cast<GivenAgreement>(worst);
}
