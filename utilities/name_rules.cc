// The letter-case rules of the name conversion.
//
// Only the letters A-Z and a-z change. Apart from ALL UPPER CASE, the rules
// look at a name only up to its first character below a blank or above code
// 127, which they take as its end. The surname is the run of letters found by
// stepping back from the first comma (or the end) over letters and ")": in
// "mary (jones)" it is "jones", in "o'brien" it is "brien".
//
// After every rule comes the suffix step: from each comma on the text is made
// upper case, up to a digit, from which the rest is made lower case (so
// ", 2nd" stays "2nd" while ", iii" becomes "III"); the suffixes ", Jr." and
// ", Sr." are left as they are written.
#include "utilities/name_rules.h"

#include <cstring>

namespace {

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Where the rules stop looking: the end, or the first character below a
// blank or above 127.
size_t name_end(const char* name) {
  size_t end = 0;
  while (name[end] != '\0') {
    const unsigned char c = static_cast<unsigned char>(name[end]);
    if (c < 32 || c > 127) break;
    ++end;
  }
  return end;
}

// The surname as [*start, *stop).
void find_surname(const char* name, size_t end, size_t* start, size_t* stop) {
  const char* comma = static_cast<const char*>(std::memchr(name, ',', end));
  size_t i = comma != nullptr ? static_cast<size_t>(comma - name) : end;
  while (i > 0 && (is_letter(name[i - 1]) || name[i - 1] == ')')) --i;
  *start = i;
  size_t j = i;
  while (j < end && is_letter(name[j])) ++j;
  *stop = j;
}

void mixed_case(char* name, size_t end) {
  bool in_word = false;
  for (size_t i = 0; i < end; ++i) {
    if (is_letter(name[i])) {
      name[i] = in_word ? lower(name[i]) : upper(name[i]);
      in_word = true;
    } else {
      in_word = false;
    }
  }
}

void upper_range(char* name, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) name[i] = upper(name[i]);
}

// True when `a` and `b` agree over `length` characters, letters compared
// without regard to case.
bool same_ignoring_case(const char* a, const char* b, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

void suffix_step(char* name, size_t end, int rule) {
  for (size_t comma = 0; comma < end; ++comma) {
    if (name[comma] != ',') continue;
    if (end - comma == 5 &&
        (same_ignoring_case(name + comma, ", Jr.", 5) || same_ignoring_case(name + comma, ", Sr.", 5))) {
      return;
    }
    size_t i = comma;
    for (; i < end && !is_digit(name[i]); ++i) name[i] = upper(name[i]);
    if (i < end && rule != NAME_RULE_ALL_UPPER) {
      for (; i < end; ++i) name[i] = lower(name[i]);
    }
  }
}

}  // namespace

void convert_name_case(char* name, int rule, const char* selected) {
  const size_t end = name_end(name);
  size_t surname_start = 0;
  size_t surname_stop = 0;
  find_surname(name, end, &surname_start, &surname_stop);
  switch (rule) {
    case NAME_RULE_MIXED_CASE:
      mixed_case(name, end);
      break;
    case NAME_RULE_ALL_UPPER:
      upper_range(name, 0, std::strlen(name));
      break;
    case NAME_RULE_UPPER_SURNAMES:
      mixed_case(name, end);
      upper_range(name, surname_start, surname_stop);
      break;
    case NAME_RULE_SELECTED_SURNAME: {
      const size_t length = std::strlen(selected);
      if (surname_stop - surname_start >= length &&
          same_ignoring_case(name + surname_start, selected, length)) {
        upper_range(name, surname_start, surname_stop);
      }
      break;
    }
    default:
      return;
  }
  suffix_step(name, end, rule);
}
