// The parts of a person's name and the surname-first key that sorts names
// by surname: "John Henry SMITH, Jr." becomes "SMITH, John Henry, Jr.".
#pragma once

#include <string>

// A name split where the surname-first key splits it: the given names
// before the surname, the surname (the last word, or the last word before a
// comma when a suffix such as ", Jr." follows), and the rest from that
// comma on (", Jr."), each as written.
struct NameParts {
  std::string given;
  std::string surname;
  std::string rest;
};
NameParts split_person_name(const char* name);

// The surname upper-cased (a-z only; bytes above 127 are kept as they are),
// ", ", the given names and the rest, parentheses left out everywhere; a
// plain sort of lines that begin with it gives surname order.
std::string surname_first_key(const char* name);
