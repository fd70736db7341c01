// The console layer's reset: every owner's state in this layer and the
// layer beneath, in one call.
#include "shared/console/console_layer.h"

#include "shared/console/backend.h"
#include "shared/console/line_editor.h"
#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/data_layer.h"

void reset_console_layer() {
  reset_data_layer();
  set_console_backend(nullptr);
  reset_screen();
  reset_line_editor();
  reset_window_positions();
}
