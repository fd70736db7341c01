// Run file names: "srt" and two or more letters counting the run number.
#include "sort/run_names.h"

#include <cctype>

std::string run_file_name(long k) {
  long index = k - 1;
  int letters = 2;
  long names_of_this_length = 26 * 26;
  // Each pass skips every name of the current length: run 678 gives index 677, which passes the
  // 676 two-letter names and leaves index 1 among the three-letter ones.
  while (index >= names_of_this_length) {
    index -= names_of_this_length;
    ++letters;
    names_of_this_length *= 26;
  }
  std::string name = "srt";
  name.append(static_cast<size_t>(letters), 'a');
  // Writes the index in base 26 from the last letter back, so index 1 becomes "aab".
  for (int i = letters - 1; i >= 0; --i) {
    name[3 + static_cast<size_t>(i)] = static_cast<char>('a' + index % 26);
    index /= 26;
  }
  return name;
}

bool looks_like_run_file_name(const std::string& base_name) {
  if (base_name.size() < 5) return false;
  for (size_t i = 0; i < base_name.size(); ++i) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(base_name[i])));
    if (i < 3 ? c != "srt"[i] : (c < 'a' || c > 'z')) return false;
  }
  return true;
}
