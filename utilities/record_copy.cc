// The copies of the tree jobs over the record cursor.
#include "utilities/record_copy.h"

#include <string>

#include "shared/console/windows.h"

int open_if_present(const char* name, DosFile** file) {
  *file = nullptr;
  if (!dos_exists(name)) return 0;
  *file = open_or_complain(name, "r");
  return *file != nullptr ? 0 : -1;
}

void copy_chosen_lines(DosFile* in, DosFile* out, const NumberChoice& choose) {
  walk_records(in, out, DataFileKind::kAddresses, [&](RecordCursor& cursor) {
    const char* chosen = nullptr;
    // A line without fields (an empty one, or one of only a number) is no
    // address record to copy.
    if (cursor.is_record() && cursor.bytes().find('|') != std::string::npos) chosen = choose(cursor.number());
    if (chosen == nullptr) {
      cursor.drop();
    } else {
      cursor.replace_bytes(cursor.bytes_with_field(0, chosen) + (cursor.ended() ? "" : "\n"));
    }
    return 0;
  });
}

void copy_chosen_blocks(DosFile* in, DosFile* out, const NumberChoice& choose) {
  walk_records(in, out, DataFileKind::kBlocks, [&](RecordCursor& cursor) {
    const char* chosen = cursor.is_record() && cursor.number()[0] != '\0' ? choose(cursor.number()) : nullptr;
    if (chosen == nullptr) {
      cursor.drop();
    } else {
      cursor.replace_bytes("\n|" + std::string(chosen) + "\n" + cursor.block_body() + "|\n");
    }
    return 0;
  });
}
