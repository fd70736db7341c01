// Keys: the PC keyboard service's (character, scan code) pairs become the
// suite's key codes.
//
// A key that gives a character is that character; an extended key (no
// character) is looked up by its scan code in a table of pairs searched from
// the start and ended by scan code 0, whose partner 255 is what every key
// without an entry gets. The backend supplies the pairs.
#include "shared/console/backend.h"
#include "shared/console/screen.h"

namespace {

struct ScanCodeEntry {
  int scan;
  int key_code;
};

constexpr ScanCodeEntry kScanCodes[] = {
    {72, KEY_CODE_UP},         {80, KEY_CODE_DOWN},       {75, KEY_CODE_LEFT},
    {77, KEY_CODE_RIGHT},      {71, KEY_CODE_HOME},       {79, KEY_CODE_END},
    {73, KEY_CODE_PGUP},       {81, KEY_CODE_PGDN},       {119, KEY_CODE_CTRL_HOME},
    {117, KEY_CODE_CTRL_END},  {82, KEY_CODE_INS},        {83, KEY_CODE_DEL},
    {115, KEY_CODE_CTRL_LEFT}, {116, KEY_CODE_CTRL_RIGHT}, {59, KEY_CODE_F1},
    {60, KEY_CODE_F2},         {61, KEY_CODE_F3},         {62, KEY_CODE_F4},
    {63, KEY_CODE_F5},         {64, KEY_CODE_F6},         {65, KEY_CODE_F7},
    {66, KEY_CODE_F8},         {67, KEY_CODE_F9},         {68, KEY_CODE_F10},
    {0, KEY_CODE_OTHER},
};

int translate_key(BiosKey key) {
  if (key.character != 0) return key.character & 0xFF;
  const ScanCodeEntry* entry = kScanCodes;
  while (entry->scan != 0 && entry->scan != key.scan) ++entry;
  return entry->key_code;
}

}  // namespace

int read_key() {
  ConsoleBackend* backend = console_backend();
  backend->present();
  return translate_key(backend->wait_key());
}

int poll_key() {
  ConsoleBackend* backend = console_backend();
  backend->present();
  if (!backend->key_waiting()) return 0;
  return translate_key(backend->wait_key());
}
