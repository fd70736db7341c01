// The surname-first key: "John Henry SMITH, Jr." becomes
// "SMITH, John Henry, Jr.", so that a plain sort of lines that begin with
// the key puts them in surname order.
//
// The surname is the last word, or the last word before a comma when the
// name ends in a suffix such as ", Jr.". It is upper-cased (a-z only; bytes
// above 127 are kept as they are and count as part of a word). Parentheses
// are left out everywhere in the key, so a nickname "(Polly)" sorts as a
// plain given name; the label itself keeps them.
#include "shared/names/surname_key.h"

#include <cstring>

namespace {

void append_kept(std::string* key, unsigned char c) {
  if (c == '(' || c == ')') return;
  key->push_back(static_cast<char>(c));
}

}  // namespace

std::string surname_first_key(const char* name) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(name);
  int n = static_cast<int>(std::strlen(name));
  // Blanks at the end would otherwise make an empty surname and sort the
  // name ahead of everyone; they carry no meaning in a name.
  while (n > 0 && s[n - 1] <= ' ') --n;

  int split = n - 1;  // the blank before the surname, -1 when there is none
  while (split >= 0 && s[split] > ' ') --split;
  if (split > 0 && s[split - 1] == ',') {
    // The last word is a suffix after ", ": the surname is the word before.
    split -= 1;
    while (split >= 0 && s[split] > ' ') --split;
  }

  std::string key;
  key.reserve(static_cast<size_t>(n) + 2);
  int i = split + 1;
  for (; i < n && s[i] != ','; ++i) {
    unsigned char c = s[i];
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    append_kept(&key, c);
  }
  key += ", ";
  for (int g = 0; g < split; ++g) append_kept(&key, s[g]);
  int comma = split < 0 ? 0 : split;
  while (comma < n && s[comma] != ',') ++comma;
  for (; comma < n; ++comma) append_kept(&key, s[comma]);
  return key;
}

void write_surname_first_key(DosFile* file, const char* name) {
  std::string key = surname_first_key(name);
  dos_write(file, key.data(), key.size());
}
