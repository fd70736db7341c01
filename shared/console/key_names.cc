// The key name table. Plain names are looked up in one table; F1-F12,
// CTRL-letter and ALT-letter are built from the number or the letter.
#include "shared/console/key_names.h"

#include <cctype>

namespace {

struct KeyName {
  const char* name;
  BiosKey key;
};

constexpr KeyName kKeyNames[] = {
    {"ENTER", {13, 28}},     {"ESC", {27, 1}},         {"TAB", {9, 15}},
    {"BKSP", {8, 14}},       {"SPACE", {32, 57}},      {"UP", {0, 72}},
    {"DOWN", {0, 80}},       {"LEFT", {0, 75}},        {"RIGHT", {0, 77}},
    {"HOME", {0, 71}},       {"END", {0, 79}},         {"PGUP", {0, 73}},
    {"PGDN", {0, 81}},       {"INS", {0, 82}},         {"DEL", {0, 83}},
    {"CTRL-HOME", {0, 119}}, {"CTRL-END", {0, 117}},   {"CTRL-LEFT", {0, 115}},
    {"CTRL-RIGHT", {0, 116}}, {"SHIFT-TAB", {0, 15}},
};

// PC scan codes of the letter keys A to Z.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// PC scan codes of F1-F10 run from 59; F11 and F12 have their own.
int function_key_scan(int number) {
  if (number >= 1 && number <= 10) return 58 + number;
  if (number == 11) return 133;
  if (number == 12) return 134;
  return 0;
}

}  // namespace

int letter_scan_code(int letter) {
  if (letter < 0 || letter > 127 || !std::isalpha(letter)) return SCAN_CODE_UNKNOWN;
  return kLetterScan[std::toupper(letter) - 'A'];
}

bool key_from_name(const std::string& written, BiosKey* key) {
  std::string name = written;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const KeyName& entry : kKeyNames) {
    if (name == entry.name) {
      *key = entry.key;
      return true;
    }
  }
  if ((name.size() == 2 || name.size() == 3) && name[0] == 'F' &&
      name.find_first_not_of("0123456789", 1) == std::string::npos) {
    int scan = function_key_scan(std::stoi(name.substr(1)));
    if (scan == 0) return false;
    *key = BiosKey{0, scan};
    return true;
  }
  if (name.size() == 6 && name.compare(0, 5, "CTRL-") == 0 && name[5] >= 'A' && name[5] <= 'Z') {
    *key = BiosKey{name[5] - 'A' + 1, kLetterScan[name[5] - 'A']};
    return true;
  }
  if (name.size() == 5 && name.compare(0, 4, "ALT-") == 0 && name[4] >= 'A' && name[4] <= 'Z') {
    *key = BiosKey{0, kLetterScan[name[4] - 'A']};
    return true;
  }
  return false;
}

BiosKey named_key(const char* name) {
  BiosKey key{0, SCAN_CODE_UNKNOWN};
  if (name != nullptr) key_from_name(name, &key);
  return key;
}
