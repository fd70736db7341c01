// The fuzz targets' shared set-up (fuzz_support.h).
#include "fuzz/fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <deque>
#include <filesystem>

#include "shared/console/backend.h"
#include "shared/console/key_names.h"
#include "shared/data/dos_file.h"
#include "shared/report/output_device.h"

namespace {

// Plays its keys, then ESC for ever (ESC leaves every screen of the suite);
// draws nothing and never waits.
class FuzzKeys : public ConsoleBackend {
 public:
  // The script is split on spaces. A quoted run gives one key per character with scan code 0, and
  // an unclosed quote takes the rest of the script. Any other token starts as ESC {27,1} and is
  // handed to key_from_name.
  explicit FuzzKeys(const char* script) {
    std::string text = script;
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == ' ') {
        ++i;
      } else if (text[i] == '"') {
        for (++i; i < text.size() && text[i] != '"'; ++i) {
          keys_.push_back({static_cast<unsigned char>(text[i]), 0});
        }
        ++i;
      } else {
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        BiosKey key{27, 1};
        key_from_name(text.substr(i, end - i), &key);
        keys_.push_back(key);
        i = end;
      }
    }
  }
  void present() override {}
  bool key_waiting() override { return false; }
  // Once the script is used up, every wait gets ESC, so no screen waits for ever.
  BiosKey wait_key() override {
    if (keys_.empty()) return {27, 1};
    BiosKey key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void bell() override {}
  void sleep_seconds(int) override {}
  void suspend() override {}
  void resume() override {}
  void finish() override {}

 private:
  std::deque<BiosKey> keys_;
};

}  // namespace

// Only the first call in a process makes the directory. Later calls just reset the report layer
// and install a new key source.
void fuzz_begin(const char* keys) {
  static bool entered = false;
  if (!entered) {
    entered = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "knffuzz.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) abort();
    // Static, so that the capture-free atexit lambda can reach it.
    static std::string directory = pattern;
    atexit([] { std::filesystem::remove_all(directory); });
  }
  reset_report_layer();
  set_console_backend(new FuzzKeys(keys));  // the console layer owns it
}

void fuzz_put(const char* name, const std::string& bytes) {
  DosFile* file = dos_open(name, "wb");
  if (file == nullptr) return;  // a name the file layer refuses
  dos_write(file, bytes.data(), bytes.size());
  dos_close(file);
}

void fuzz_clear_directory() {
  // Subdirectories go too; the error_code keeps a failed removal from throwing.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

void fuzz_split(const uint8_t* data, size_t size, std::string* first, std::string* second) {
  if (size == 0) {
    first->clear();
    second->clear();
    return;
  }
  // The first byte is in neither half. For example, size 11 and data[0] = 128 give cut 1 + 10 *
  // 128 / 255 = 6, so each half gets 5 bytes. data[0] = 0 leaves the first half empty, and 255
  // leaves the second empty.
  size_t cut = 1 + (size - 1) * data[0] / 255;
  first->assign(reinterpret_cast<const char*>(data) + 1, cut - 1);
  second->assign(reinterpret_cast<const char*>(data) + cut, size - cut);
}
