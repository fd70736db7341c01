// The record loop of whole-file genealogy rewrites. Records are read with
// the family-links store's strict reader and written with its writer, which
// empties zero person numbers and upper-cases the sex.
#include "utilities/genealogy_pass.h"

#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/field_reader.h"
#include "shared/data/records.h"

int rewrite_genealogy_records(DosFile* in, DosFile* out, GenealogyChange change) {
  char number[NUMBER_SIZE];
  for (;;) {
    const int end = read_field(number, NUMBER_SIZE, in);
    if (end == DOS_EOF && number[0] == '\0') return 0;
    if (end != '|' || read_genealogy_record(in) == DOS_EOF) {
      alert_box("RECORD CUT SHORT IN:", genealogy_file, "NOTHING WAS CHANGED",
                "PRESS ENTER TO CONTINUE ", 1);
      return -1;
    }
    change(number);
    dos_printf(out, "%s|", number);
    write_genealogy_record(out);
  }
}
