// The surname-first key: "John Henry SMITH, Jr." becomes
// "SMITH, John Henry, Jr.", so that a plain sort of lines that begin with
// the key puts them in surname order (the name list's sort by surname, the
// address labels, the web site's index).
//
// The surname is the last word, or the last word before a comma when the
// name ends in a suffix such as ", Jr.". It is upper-cased (a-z only; bytes
// above 127 are kept as they are and count as part of a word). Parentheses
// are left out everywhere in the key, so a nickname "(Polly)" sorts as a
// plain given name; the name itself keeps them.
#include "shared/data/surname_key.h"

#include <cstring>

namespace {

// Where the surname of `s` (n bytes, blanks at its end already cut) starts
// and ends, and where the rest (", Jr.") begins.
struct Split {
  int given_end;     // the given names are s[0, given_end)
  int surname_from;  // the surname is s[surname_from, surname_to)
  int surname_to;
  int rest_from;     // the rest is s[rest_from, n)
};

Split find_split(const unsigned char* s, int n) {
  int split = n - 1;  // the blank before the surname, -1 when there is none
  while (split >= 0 && s[split] > ' ') --split;
  if (split > 0 && s[split - 1] == ',') {
    // The last word is a suffix after ", ": the surname is the word before.
    split -= 1;
    while (split >= 0 && s[split] > ' ') --split;
  }
  Split parts;
  parts.given_end = split < 0 ? 0 : split;
  parts.surname_from = split + 1;
  parts.surname_to = parts.surname_from;
  while (parts.surname_to < n && s[parts.surname_to] != ',') ++parts.surname_to;
  // The surname holds no comma and the blank at `split` is none, so the
  // rest starts at the comma that ended the surname (or is empty).
  parts.rest_from = parts.surname_to;
  return parts;
}

// The length of `name` without the blanks (and control bytes) at its end:
// they would otherwise make an empty surname and sort the name ahead of
// everyone; they carry no meaning in a name.
int trimmed_length(const unsigned char* s) {
  int n = static_cast<int>(std::strlen(reinterpret_cast<const char*>(s)));
  while (n > 0 && s[n - 1] <= ' ') --n;
  return n;
}

void append_kept(std::string* key, unsigned char c) {
  if (c == '(' || c == ')') return;
  key->push_back(static_cast<char>(c));
}

}  // namespace

NameParts split_person_name(const char* name) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(name);
  const int n = trimmed_length(s);
  const Split split = find_split(s, n);
  NameParts parts;
  parts.given.assign(name, static_cast<size_t>(split.given_end));
  parts.surname.assign(name + split.surname_from,
                       static_cast<size_t>(split.surname_to - split.surname_from));
  parts.rest.assign(name + split.rest_from, static_cast<size_t>(n - split.rest_from));
  return parts;
}

std::string surname_first_key(const char* name) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(name);
  const int n = trimmed_length(s);
  const Split split = find_split(s, n);
  std::string key;
  key.reserve(static_cast<size_t>(n) + 2);
  for (int i = split.surname_from; i < split.surname_to; ++i) {
    unsigned char c = s[i];
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    append_kept(&key, c);
  }
  key += ", ";
  for (int i = 0; i < split.given_end; ++i) append_kept(&key, s[i]);
  for (int i = split.rest_from; i < n; ++i) append_kept(&key, s[i]);
  return key;
}
