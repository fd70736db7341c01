// The progress indicator: drawn into the screen array beside the cursor,
// where the program that started the sort left it.
//
// The screen reaches the terminal only when a program waits for a key, and a
// sort waits for none, so the indicator asks for the screen to be shown
// itself: at most five times a second, which keeps a sort of millions of
// lines from spending its time on the terminal.
#include "sort/progress.h"

#include <chrono>
#include <cstring>

#include "shared/console/backend.h"
#include "shared/console/screen.h"
#include "shared/data/number_reader.h"

bool progress_on = false;
unsigned long progress_interval = 0;
unsigned long progress_counter = 1;

namespace {

constexpr auto kShowEvery = std::chrono::milliseconds(200);
std::chrono::steady_clock::time_point last_shown;  // when the screen was last shown

void show_now_and_then() {
  auto now = std::chrono::steady_clock::now();
  if (now - last_shown < kShowEvery) return;
  last_shown = now;
  console_backend()->present();
}

}  // namespace

int start_progress(const char* interval_text) {
  stop_progress();
  if (interval_text == nullptr || *interval_text == '\0') return -1;
  // Ten digits at most: more is far beyond any line length. A large
  // interval stops growing at the number reader's limit.
  if (!only_digits(interval_text) || std::strlen(interval_text) > 10) return -1;
  const unsigned long value = static_cast<unsigned long>(read_digits(interval_text));
  if (value == 0) return -1;
  progress_on = true;
  progress_interval = value;
  return 0;
}

void stop_progress() {
  progress_on = false;
  progress_interval = 0;
  progress_counter = 1;
}

void progress_line_read(unsigned long length) {
  if (!progress_on) return;
  if (length % progress_interval == 0) {
    int left = where_x() - 8;
    int row = where_y();
    for (int i = 0; i < 16; ++i) {
      int column = left + i;
      if (column < 1 || column > SCREEN_COLUMNS) continue;
      bool one = (progress_counter >> (15 - i)) & 1u;
      put_cell(column, row, one ? 2 : 1, text_attribute);
    }
    show_now_and_then();
  }
  ++progress_counter;
}
