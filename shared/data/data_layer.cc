// The data layer's reset: one call that puts back every owner's state, so
// that the tests of every layer start from the same place.
#include "shared/data/data_layer.h"

#include <cstdlib>

#include "shared/data/configuration.h"
#include "shared/data/console_output.h"
#include "shared/data/disk_guard.h"
#include "shared/data/dos_file.h"
#include "shared/data/family_links.h"
#include "shared/data/name_lookup.h"
#include "shared/data/temp_files.h"
#include "shared/data/tree_change.h"
#include "shared/data/tree_lock.h"
#include "shared/data/written_folder.h"

void reset_data_layer() {
  unsetenv("KINFOLIO_FREE_MEMORY");
  unsetenv("KINFOLIO_FREE_DISK");
  dos_fail_write_after(0);
  clear_disk_space_for_test();
  release_name_cache();
  release_family_links();
  reset_configuration();
  reset_temporary_files();
  set_console_writer(nullptr);
  set_file_alert(nullptr);
  set_console_notice(nullptr);
  reset_tree_change();
  reset_tree_lock();
  written_folder_exchange_for_test(true);
}
