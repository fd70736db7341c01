// The record pass of whole-file genealogy rewrites, over the record cursor.
#include "utilities/genealogy_pass.h"

#include <cstring>

#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/record_cursor.h"

RewriteStep genealogy_pass_step(const char* temporary_name, GenealogyChange change) {
  return cursor_step(genealogy_file, temporary_name, DataFileKind::kGenealogy,
                     [change](RecordCursor& cursor) {
                       // A blank line returns 0 with no replace, so the cursor keeps it as it
                       // stands.
                       if (!cursor.is_record()) return 0;
                       if (!cursor.whole()) {
                         alert_box("RECORD CUT SHORT IN:", genealogy_file, "NOTHING WAS CHANGED",
                                   "PRESS ENTER TO CONTINUE ", 1);
                         return -1;
                       }
                       GenealogyRecord record = cursor.genealogy();
                       // The change works on a copy read from the cursor; only replace puts it
                       // into the output.
                       change(&record);
                       // Tidying follows the job's change, so whatever the change left is
                       // normalised the same way before the record is written back.
                       tidy_genealogy_record(&record);
                       cursor.replace(record);
                       return 0;
                     });
}
