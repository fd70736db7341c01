// CONVERT NAMES. The user picks a rule (and for "Selected Surnames UPPER" the
// surname); every record of the name list file is written to NAME.TMP with
// its name converted and the rest as read, and NAME.TMP replaces the file.
// A tree without a name list file has nothing to convert, and the job says
// nothing then.
#include "utilities/name_conversion.h"

#include <cstring>
#include <vector>

#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/dos_file.h"
#include "shared/data/name_lookup.h"
#include "shared/data/record_cursor.h"
#include "shared/data/records.h"
#include "shared/data/safe_rewrite.h"
#include "shared/data/tree_change.h"
#include "utilities/format_choice.h"
#include "utilities/name_rules.h"

namespace {

int chosen_rule = NAME_RULE_MIXED_CASE;
char selected_surname[NAME_SIZE] = "";

// The name list job: every record written anew with its name converted, a
// blank line kept as it is.
int convert_record_name(RecordCursor& cursor) {
  if (!cursor.is_record()) return 0;
  NameRecord record = cursor.name();
  convert_name_case(record.name, chosen_rule, selected_surname);
  console_printf("        %-31s\r", record.name);
  cursor.replace(record);
  return 0;
}

}  // namespace

void convert_names() {
  clear_screen();
  show_text("\n\n        CONVERT FORMAT FOR NAMES TO...\n\n");
  console_printf("                 Mixed Case                 (1)\n");
  console_printf("                 ALL UPPER CASE             (2)\n");
  console_printf("                 Upper Case All SURNAMES    (3)\n");
  console_printf("                 Selected Surnames UPPER    (4)\n\n");
  chosen_rule = ask_format_type("        ENTER FORMAT TYPE (1, 2, 3 or 4) ", 4);
  if (chosen_rule == 0) return;
  selected_surname[0] = '\0';
  if (chosen_rule == NAME_RULE_SELECTED_SURNAME) {
    console_printf("\n\n\n\tConvert to upper case all persons with\n");
    show_text("\n        SURNAME: ");
    if (edit_upper_case_field(selected_surname, NAME_SIZE) == KEY_CODE_ESC ||
        selected_surname[0] == '\0') {
      clear_screen();
      return;
    }
  }
  if (!dos_exists(name_file)) return;
  RewriteStep step = cursor_step(name_file, "NAME.TMP", DataFileKind::kNames, convert_record_name);
  step.filter = [rewrite = step.filter](DosFile* in, DosFile* out) {
    console_printf("\n\n\tConverting names...\n\n");
    return rewrite(in, out);
  };
  std::vector<RewriteStep> steps{step};
  static const char* const kRules[] = {"", "MIXED CASE", "ALL UPPER CASE", "UPPER CASE SURNAMES",
                                       "UPPER CASE SURNAME "};
  TreeChange change(std::string("CONVERT NAMES TO ") + kRules[chosen_rule] +
                    (chosen_rule == NAME_RULE_SELECTED_SURNAME ? selected_surname : ""));
  if (rewrite_data_files(steps) != 0) pause_for_enter();
  release_name_cache();
  clear_screen();
}
